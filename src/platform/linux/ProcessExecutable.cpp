#include "platform/linux/ProcessExecutable.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <climits>

namespace platform {

std::u16string ProcessExecutable(uint32_t pid, const std::string& procRoot) {
    const std::string link = procRoot + "/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    // A full buffer may be a cut-off path: not one to compare with anything.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return {};
    return QFile::decodeName(QByteArray(target, static_cast<qsizetype>(length))).toStdU16String();
}

}  // namespace platform
