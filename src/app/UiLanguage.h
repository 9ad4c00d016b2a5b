#pragma once

#include <QString>
#include <functional>
#include <string>

#include "lang/StringTable.h"

class QMenu;

namespace app {

// The language the user interface speaks: the three tables, the choice kept in
// config_main.ini ([Setting] Language), the language menu and the UI font.
class UiLanguage {
public:
    // `dataFolder` holds lang/ and font/; `configPath` holds config_main.ini.
    UiLanguage(std::string dataFolder, std::string configPath, std::string systemLocale);

    // Loads the tables, reads the saved choice and picks the table. False when not even the
    // English table could be read (the program has no texts then).
    bool Init();
    // The system's language table and the current one for `LanguageIndex`.
    void ChooseTable();

    [[nodiscard]] QString GetText(int id) const;
    [[nodiscard]] std::u16string GetText16(int id) const { return languages_.GetText(id); }
    [[nodiscard]] int LanguageIndex() const { return languages_.LanguageIndex(); }
    [[nodiscard]] int CurrentTable() const { return languages_.CurrentTableIndex(); }
    [[nodiscard]] std::string LanguageCode(bool englishOnly) const {
        return languages_.LanguageCode(englishOnly);
    }
    [[nodiscard]] int UiCharset(const QString& uiFontName) const;

    // Makes a new choice current and saves it; false (and nothing written) when `index` is the
    // choice already. The caller then installs the font and applies the texts.
    bool SetLanguage(int index);

    // Picks the UI face (adding the language's font file from font/ when the face is missing)
    // and answers it.
    QString InstallUiFont();
    // Forgets the font file added earlier (the end of the program).
    void RemoveUiFont();
    [[nodiscard]] const QString& UiFace() const { return face_; }

    // The three language items (tag = data = table index, caption = the language's own name).
    void FillMenu(QMenu& menu) const;

    [[nodiscard]] std::string ConfigFile() const { return configPath_ + "config_main.ini"; }

private:
    std::string dataFolder_;
    std::string configPath_;
    std::string systemLocale_;
    lang::Languages languages_;
    int savedIndex_ = lang::kFollowSystem;
    int addedFont_ = -1;  // QFontDatabase id of the font file we added
    QString face_;
};

}  // namespace app
