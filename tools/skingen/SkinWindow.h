// One description per window: from it come the INI lines, every state picture and the preview,
// so coordinates and art cannot drift apart.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "skingen/Painter.h"

namespace skingen {

// How the program styles a caption at run time; the generator only uses it for the preview.
struct CaptionStyle {
    int points = 0;  // 0: the element carries no caption
    bool bold = true;
    int align = 0;  // <0 left, 0 centred, >0 right (4-px indent)
    bool wrap = false;
    std::array<QRgb, 4> colours{};  // normal, over, down, disabled
};

struct Element {
    std::string name{};
    std::string kind{};  // kind text of the INI line, "BUTTON," and the like; "ONCE," arms once
    QRect rect{};
    Look look = Look::Plain;
    Glyph glyph = Glyph::None;
    CaptionStyle caption{};
    QRect captionRect{};       // optional, skin coordinates, inside rect
    bool hiddenAtRun = false;  // the program hides it (an area others draw into)
    bool danger = false;       // close buttons: red when hot
    std::string picture{};     // file the program pastes in (relative to the skin folder)
    // Where the look is drawn when it reaches past rect: Enter's cap also covers the second
    // rectangle the program links to it.
    QRect art{};
    std::string legend{};  // key caps: the text on the cap; buttons: a word under the glyph
    // Preview only: a caption of typical length instead of the name, a colour for a chip.
    std::string sample{};
    QRgb sampleFill = 0;
};

// Where the program lays a panel skin: over an element of another window, whose size the
// panel must have.
struct PanelHost {
    std::string iniName{};  // the other window's INI, "" for a window of its own
    std::string element{};
};

// An element of `kind` at `r`; what else it needs is set on the result.
[[nodiscard]] Element makeElement(const char* name, const char* kind, QRect r,
                                  Look look = Look::Plain, CaptionStyle caption = {});

struct WindowSkin {
    std::string folder;     // below the skin folder, "" or "M412"; pictures sit beside the INI
    std::string iniName;    // "skin_main.ini"
    std::string imageStem;  // "main" gives main_normal.bmp, main_over.bmp ...
    QSize size;
    int cornerRadius = 0;                        // > 0: rounded window, shaped by a Mask picture
    std::function<void(QPainter&, QSize)> face;  // the window without its elements
    std::vector<Element> elements;
    // A ColorMask picture: near-black where the program may tint (key caps, lamps).
    bool colourMask = false;
    PanelHost host{};
};

// Where the window's INI and pictures go, relative to the skin folder: "M412/" or "".
[[nodiscard]] QString windowFolder(const WindowSkin& skin);

// Which state pictures a window has, in the INI's key order.
inline constexpr std::array<State, 5> kStates = {State::Normal, State::Over, State::Down,
                                                 State::Disable, State::Hide};
[[nodiscard]] const char* stateKey(State s);  // "Normal", "Over" ...

// The whole-window picture of one state (every element drawn in that state).
[[nodiscard]] QImage renderState(const WindowSkin& skin, State state);

// Black where the window is, white where it is cut away.
[[nodiscard]] QImage renderMask(const WindowSkin& skin);

// Near-black on every tinted part (shown key caps, lamps), white elsewhere.
[[nodiscard]] QImage renderColourMask(const WindowSkin& skin);

// The INI text: SCREEN with the picture names, BUTTONPOS with one line per element.
[[nodiscard]] std::string iniText(const WindowSkin& skin);

[[nodiscard]] const Element* findElement(const WindowSkin& skin, const std::string& name);

// Writes one picture as a 24-bit BMP; prints a line and returns false when it cannot.
[[nodiscard]] bool writeBmp(const QImage& image, const QString& path);

// Writes the INI and every picture of a window into dir; false on the first failure.
[[nodiscard]] bool writeWindow(const WindowSkin& skin, const QString& dir);

// Where the device pages go in the main window; page skins are made to this size.
inline constexpr QRect kMainPageArea{226, 124, 660, 420};

// Where the keyboard picture lies on every keyboard page (the backlight page's "Keyboard Pos");
// the pages keep it free and the picture is made to its size.
inline constexpr QRect kKeyboardPos{10, 226, 640, 188};

// The windows this tool makes, and the loose pictures that go with them.
[[nodiscard]] WindowSkin mainSkin();
[[nodiscard]] WindowSkin performancePageSkin();
[[nodiscard]] WindowSkin backlightPageSkin();
[[nodiscard]] WindowSkin assignmentPageSkin();
[[nodiscard]] WindowSkin keyboardSkin();
[[nodiscard]] WindowSkin messageSkin();
[[nodiscard]] WindowSkin messageHintSkin();
[[nodiscard]] WindowSkin launchProgramSkin();  // the edit dialog's text uses
[[nodiscard]] WindowSkin sendStringSkin();
// The macro window's faces, and the two panels laid over the manager's playback area.
[[nodiscard]] WindowSkin shortcutSkin();
[[nodiscard]] WindowSkin fireButtonSkin();
[[nodiscard]] WindowSkin fireKeyboardSkin();
[[nodiscard]] WindowSkin selectMacroSkin();
[[nodiscard]] WindowSkin macroManagerSkin();
[[nodiscard]] WindowSkin macroInsertSkin();
[[nodiscard]] WindowSkin macroInsertDelaySkin();
[[nodiscard]] WindowSkin profileManagerSkin();
// The light sync dialog.
[[nodiscard]] WindowSkin synchronizeSkin();
// The firmware update window's two pages: which keyboards to update, and the update's progress.
[[nodiscard]] WindowSkin updateHintSkin();
[[nodiscard]] WindowSkin updateExeSkin();
// The edit wells' pictures the program pastes over the repeat count and delay edits.
[[nodiscard]] bool writeMacroEditPictures(const QString& dir);
[[nodiscard]] bool writeMainExtras(const WindowSkin& main, const QString& dir);
[[nodiscard]] bool writeArrows(const QString& dir);
[[nodiscard]] bool writeScrollBar(const QString& dir);
// Icon.ico and IconUnplug.ico (the tray icons), written beside the program.
[[nodiscard]] bool writeTrayIcons(const QString& dir);
// The application icon (the connected tray icon) for the desktop's icon theme, drawn at each
// size: DIR/<N>x<N>/apps/vextrion-m412.png.
[[nodiscard]] bool writeHicolorIcons(const QString& dir);

// Re-reads what was written: every element inside its window and named once, every picture
// present and of the window's size; the keyboard pages of the main window's page size with
// kKeyboardPos free, the keyboard picture of its size; each panel of the size of the element
// it is laid over, each pasted picture of its element's. Prints each fault; true when none.
[[nodiscard]] bool checkWritten(const QString& dir, const std::vector<WindowSkin>& skins);

// Renders each window in its Normal, Over, Down and Disable looks to PNG files.
[[nodiscard]] bool writePreviews(const QString& skinDir, const std::vector<WindowSkin>& skins,
                                 const QString& pngDir);

}  // namespace skingen
