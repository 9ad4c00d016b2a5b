/*
 * Looks up one element's rectangle by scanning a skin INI file from the top; the first complete
 * match wins. The file is read again on each call, and nothing is kept in between.
 */
#include "SkinIni.h"

#include <QFile>
#include <QStringList>

namespace e2e {

std::optional<QRect> SkinElementRect(const std::string& skinFolder, const std::string& iniFile,
                                     const std::string& name) {
    QFile file(QString::fromStdString(skinFolder + iniFile));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool inElements = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            inElements = line.compare("[BUTTONPOS]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inElements || equals < 0) continue;
        const QStringList fields = line.mid(equals + 1).split(',');
        if (fields.size() < 6 || fields[0].trimmed() != QString::fromStdString(name)) continue;
        int numbers[4];
        int found = 0;
        // Fields that aren't whole numbers are passed over, so "name,kind,ONCE,10,20,30,40" gives
        // x 10, y 20, width 30 and height 40. With fewer than four numbers the search goes on to
        // the next line.
        for (qsizetype i = 2; i < fields.size() && found < 4; ++i) {
            bool ok = false;
            const int value = fields[i].trimmed().toInt(&ok);
            if (ok) numbers[found++] = value;
        }
        if (found == 4) return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    return std::nullopt;
}

}  // namespace e2e
