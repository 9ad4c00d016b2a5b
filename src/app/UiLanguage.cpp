/*
 * Turns a saved language number into a string table, a UI font face and the language menu. Init
 * comes first, since the texts, charset, font candidates and menu are all read from the tables it
 * loads into languages_. ChooseTable is the one step that passes savedIndex_ and the system locale
 * on, both at start and after SetLanguage.
 */
#include "app/UiLanguage.h"

#include <QAction>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QSet>

#include "lang/TextIds.h"
#include "util/IniFile.h"
#include "util/Text.h"

namespace app {

UiLanguage::UiLanguage(std::string dataFolder, std::string configPath, std::string systemLocale)
    : dataFolder_(std::move(dataFolder)),
      configPath_(std::move(configPath)),
      systemLocale_(std::move(systemLocale)) {}

bool UiLanguage::Init() {
    const bool english = languages_.LoadAll(dataFolder_ + "lang/");
    const util::IniFile ini(ConfigFile());
    savedIndex_ = util::ReadIniNumber(ini, "Setting", "Language", lang::kFollowSystem, false);
    ChooseTable();
    // A failed load still leaves a choice made; only this result tells the caller.
    return english;
}

void UiLanguage::ChooseTable() {
    languages_.ChooseTable(savedIndex_, systemLocale_);
}

QString UiLanguage::GetText(int id) const {
    return QString::fromStdU16String(languages_.GetText(id));
}

int UiLanguage::UiCharset(const QString& uiFontName) const {
    return languages_.UiCharset(uiFontName.toStdU16String());
}

bool UiLanguage::SetLanguage(int index) {
    if (index == languages_.LanguageIndex()) return false;
    savedIndex_ = index;
    ChooseTable();
    util::IniFile ini(ConfigFile());
    util::WriteIniNumber(ini, "Setting", "Language", index, false);
    return true;
}

QString UiLanguage::InstallUiFont() {
    // Dropping the earlier file first keeps addedFont_ to one id and its families out of the list
    // read below.
    RemoveUiFont();
    const lang::FontCandidates candidates = languages_.UiFontCandidates();
    const QStringList families = QFontDatabase::families();
    const QSet<QString> installed(families.begin(), families.end());
    const std::u16string face = lang::PickUiFace(
        candidates,
        [&installed](const std::u16string& name) {
            return installed.contains(QString::fromStdU16String(name));
        },
        [this](const std::u16string& file) {
            // Only a plain file name inside font/: a table must not point elsewhere.
            const QString name = QString::fromStdU16String(file);
            // "a.ttf" passes, "../a.ttf" is refused.
            if (name.contains('/') || name.contains('\\') || name == ".." || name == ".")
                return false;
            const QString path = QString::fromStdString(dataFolder_) + "font/" + name;
            if (!QFileInfo(path).isFile()) return false;
            // Qt answers -1 on failure, the same value that means no font was added.
            addedFont_ = QFontDatabase::addApplicationFont(path);
            return addedFont_ >= 0;
        });
    face_ = QString::fromStdU16String(face);
    return face_;
}

// Id 0 is valid, hence the test against -1's side; the reset makes a second call do nothing.
void UiLanguage::RemoveUiFont() {
    if (addedFont_ >= 0) QFontDatabase::removeApplicationFont(addedFont_);
    addedFont_ = -1;
}

void UiLanguage::FillMenu(QMenu& menu) const {
    menu.clear();
    for (int i = 0; i < lang::kTableCount; ++i) {
        if (!languages_.IsAvailable(i)) continue;
        const QString caption = QString::fromStdU16String(
            util::EscapeMenuCaption(languages_.Table(i).Text(text::LanguageName)));
        QAction* action = menu.addAction(caption);
        // Rows can differ from table indexes: with table 1 unavailable, table 2 sits in the second
        // row but carries 2.
        action->setData(i);
        action->setCheckable(true);
        // The tick follows the table in use, so following the system also marks a language.
        action->setChecked(i == languages_.CurrentTableIndex());
    }
}

}  // namespace app
