// A second look at what was written, read back from disk the way the program will read it.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "skingen/SkinWindow.h"

namespace skingen {

namespace {

// Compares the ini files and pictures on disk with the WindowSkin descriptions they were made
// from. checkWritten first has Checker::window read back each skin, storing the result at the
// skin's own index; keyboardPlace and panelPlaces then use that shared index to compare windows
// with one another. Loose pictures, the scroll bar and the arrows follow. A fault is printed and
// remembered but does not end the run, so one run can report several, and the result is false if
// there was at least one.
struct IniLines {
    std::map<std::string, std::string> screen;
    // Kept as a list of values in file order, so that an element written twice is still seen
    // twice; a repeated key in `screen` keeps its last value.
    std::vector<std::string> buttons;
};

// Fails only when the file cannot be opened. Results are added to `out`, so the caller passes an
// empty one.
bool readIni(const QString& path, IniLines& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    std::string section;
    while (!file.atEnd()) {
        // readLine keeps the line ending, and the file is not opened in text mode, so
        // "[SCREEN]\r\n" must lose both characters before the test for a closing bracket can
        // match.
        std::string line = file.readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first '=' divides key from value, so a value may hold more of them. Nothing is
        // trimmed: a space before the '=' would belong to the key.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (section == "SCREEN")
            out.screen[line.substr(0, eq)] = line.substr(eq + 1);
        else if (section == "BUTTONPOS")
            out.buttons.push_back(line.substr(eq + 1));
    }
    return true;
}

// "name,kind x,y,w,h[,e1,e2,e3,e4]": the name up to the first comma, then the numbers after
// the first digit.
bool parseButton(const std::string& value, std::string& name, std::vector<int>& numbers) {
    const size_t comma = value.find(',');
    if (comma == std::string::npos || comma == 0) return false;
    name = value.substr(0, comma);
    // Skips the kind: "OK,Button 10,20,30,40" gives the name "OK" and starts the numbers at "10".
    // A digit within the kind would be taken for the first number.
    const size_t first = value.find_first_of("0123456789", comma + 1);
    if (first == std::string::npos) return false;
    numbers.clear();
    const char* p = value.c_str() + first;
    for (;;) {
        char* end = nullptr;
        numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        // strtol leaves `end` at `p` when it finds no number, which rejects a doubled or trailing
        // comma. The name and numbers are already changed by then, so they count only when the
        // result is true.
        if (end == p) return false;
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    // Four numbers are the element's rectangle; eight add the rectangle of its caption.
    return numbers.size() == 4 || numbers.size() == 8;
}

// What was read back of one window.
struct WrittenWindow {
    // Stays invalid when the window could not be read, so later comparisons of size fail as well.
    QSize size;
    std::map<std::string, QRect> elements;
};

class Checker {
public:
    void fault(const QString& what) {
        std::fprintf(stderr, "m412_skingen: check failed: %s\n", qPrintable(what));
        ok_ = false;
    }
    [[nodiscard]] bool ok() const { return ok_; }

    // A QImage is null both for an absent file and for one it cannot decode, hence the shared
    // message.
    void picture(const QString& path, QSize expected) {
        const QImage image(path);
        if (image.isNull())
            fault(path + " is missing or unreadable");
        else if (image.size() != expected)
            fault(QString("%1 is %2x%3, expected %4x%5")
                      .arg(path)
                      .arg(image.width())
                      .arg(image.height())
                      .arg(expected.width())
                      .arg(expected.height()));
    }

    WrittenWindow window(const QString& dir, const WindowSkin& skin) {
        WrittenWindow written;
        const QString ini = dir + "/" + windowFolder(skin) + QString::fromStdString(skin.iniName);
        IniLines lines;
        if (!readIni(ini, lines)) {
            fault(ini + " cannot be read");
            return written;
        }
        // Without a readable Normal picture there is no size to measure the rest against, so the
        // check of this window ends early with no elements.
        const auto normal = lines.screen.find("Normal");
        if (normal == lines.screen.end()) {
            fault(ini + " names no Normal picture");
            return written;
        }
        const QString folder = QFileInfo(ini).absolutePath() + "/";
        const QSize size = QImage(folder + QString::fromStdString(normal->second)).size();
        if (size.isEmpty()) {
            fault(ini + ": the Normal picture cannot be read");
            return written;
        }
        written.size = size;
        if (size != skin.size) fault(ini + ": the pictures are not of the window's size");
        if (skin.colourMask && lines.screen.count("ColorMask") == 0)
            fault(ini + " names no ColorMask picture");
        // These pictures are optional and checked only when named, except that a skin with
        // colourMask must name ColorMask, as tested above. Each must have the size of the Normal
        // picture.
        for (const char* key : {"Over", "Down", "Disable", "Hide", "ColorMask", "Mask"}) {
            const auto it = lines.screen.find(key);
            if (it != lines.screen.end())
                picture(folder + QString::fromStdString(it->second).replace('\\', '/'), size);
        }
        // Taken from the picture on disk, not from the description, so the elements are tested
        // against what was really written.
        const QRect window(QPoint(0, 0), size);
        std::string name;
        std::vector<int> n;
        for (const std::string& value : lines.buttons) {
            if (!parseButton(value, name, n)) {
                fault(ini + ": unreadable element line " + QString::fromStdString(value));
                continue;
            }
            const QRect r(n[0], n[1], n[2], n[3]);
            // emplace keeps the first rectangle of a repeated name; the later checks in other
            // methods see that one.
            if (!written.elements.emplace(name, r).second)
                fault(ini + ": " + QString::fromStdString(name) + " is there twice");
            // In a window 200 wide, an element at x 190 with width 20 reaches column 209 and is
            // reported, as the last column is 199.
            if (r.isEmpty() || !window.contains(r))
                fault(ini + ": " + QString::fromStdString(name) + " lies outside the window");
            // Caption numbers are window coordinates like the element's: for 10,20,100,30 a
            // caption of 15,22,90,20 fits, while one starting at 0,0 does not.
            if (n.size() == 8 && !r.contains(QRect(n[4], n[5], n[6], n[7])))
                fault(ini + ": the caption of " + QString::fromStdString(name) +
                      " lies outside the element");
        }
        // Counts lines, not names, so unreadable and repeated ones are included.
        if (lines.buttons.size() != skin.elements.size())
            fault(ini + ": element lines do not match the description");
        return written;
    }

    // The keyboard picture covers kKeyboardPos on every page of its folder: no page element
    // may lie under it, and the picture must be exactly its size.
    void keyboardPlace(const std::vector<WindowSkin>& skins,
                       const std::vector<WrittenWindow>& written) {
        for (size_t i = 0; i < skins.size(); ++i) {
            if (skins[i].folder.empty()) continue;
            const QString ini = QString::fromStdString(skins[i].iniName);
            if (skins[i].colourMask) {  // the picture itself
                if (written[i].size != kKeyboardPos.size())
                    fault(ini + " is not of the size of its place on the pages");
                continue;
            }
            // Element positions can be compared with kKeyboardPos only on a page of the right
            // size, so a page of another size is not examined further.
            if (written[i].size != kMainPageArea.size()) {
                fault(ini + " is not of the main window's page size");
                continue;
            }
            // "Keyboard Pos" marks the picture's own place and has to overlap it. Rectangles that
            // merely touch do not intersect.
            for (const auto& [name, r] : written[i].elements)
                if (name != "Keyboard Pos" && r.intersects(kKeyboardPos))
                    fault(ini + ": " + QString::fromStdString(name) +
                          " lies under the keyboard picture");
        }
    }

    // A panel is laid over an element of another window and must be exactly of its size, or
    // the window's face shows around it or is cut off.
    void panelPlaces(const std::vector<WindowSkin>& skins,
                     const std::vector<WrittenWindow>& written) {
        for (size_t i = 0; i < skins.size(); ++i) {
            const PanelHost& host = skins[i].host;
            if (host.iniName.empty()) continue;
            const QString ini = QString::fromStdString(skins[i].iniName);
            // The host is looked up by ini name, and its position in `skins` then finds its
            // read-back elements in `written`.
            const auto under = std::ranges::find(skins, host.iniName, &WindowSkin::iniName);
            if (under == skins.end()) {
                fault(ini + ": the window it is laid over, " +
                      QString::fromStdString(host.iniName) + ", is not made");
                continue;
            }
            const auto& places = written[static_cast<size_t>(under - skins.begin())].elements;
            const auto place = places.find(host.element);
            if (place == places.end()) {
                fault(ini + ": " + QString::fromStdString(host.iniName) + " has no " +
                      QString::fromStdString(host.element));
                continue;
            }
            const QSize size = place->second.size();
            // Only the sizes are compared; where the place lies in its host does not matter here.
            if (size != written[i].size)
                fault(QString("%1 is %2x%3, its place %4 is %5x%6")
                          .arg(ini)
                          .arg(written[i].size.width())
                          .arg(written[i].size.height())
                          .arg(QString::fromStdString(host.element))
                          .arg(size.width())
                          .arg(size.height()));
        }
    }

private:
    bool ok_ = true;
};

}  // namespace

// `dir` is the folder the skin was written to. All windows are read before the checks between
// them, because a panel may come before its host in `skins`.
bool checkWritten(const QString& dir, const std::vector<WindowSkin>& skins) {
    Checker check;
    std::vector<WrittenWindow> written;
    for (const WindowSkin& skin : skins) {
        written.push_back(check.window(dir, skin));
        // This tests the description; keyboardPlace uses the constant itself, so the two must
        // agree.
        if (const Element* place = findElement(skin, "Keyboard Pos");
            place && place->rect != kKeyboardPos)
            check.fault("the keyboard picture's place is not kKeyboardPos");
        // Pictures the program pastes into an element must fit it exactly.
        for (const Element& e : skin.elements)
            if (!e.picture.empty())
                check.picture(dir + "/" + QString::fromStdString(e.picture), e.rect.size());
        // Six more pictures belong to this element, and each must have exactly its size.
        if (const Element* update = findElement(skin, "Update Tool"))
            for (const char* file :
                 {"Main_UpdateToolButton_normal", "Main_UpdateToolButton_over",
                  "Main_UpdateToolButton_down", "Main_UpdateToolButton-1_normal",
                  "Main_UpdateToolButton-1_over", "Main_UpdateToolButton-1_down"})
                check.picture(dir + "/" + file + ".bmp", update->rect.size());
    }
    check.keyboardPlace(skins, written);
    check.panelPlaces(skins, written);
    const QImage bar(dir + "/ScrollBar.bmp");
    // An unreadable picture has size 0x0 and fails here too; a larger one is accepted.
    if (bar.width() < 144 || bar.height() < 54)
        check.fault("ScrollBar.bmp is missing or too small");
    // The see-through colour of each thumb is read from one background pixel.
    for (const char* stem : {"up", "down", "left", "right"})
        for (const char* variant : {"", "_dis"}) {
            const QString path = dir + "/scroll_arrow_" + stem + variant + ".bmp";
            const QImage arrow(path);
            if (arrow.isNull()) {
                check.fault(path + " is missing");
                continue;
            }
            const int w = arrow.width(), h = arrow.height();
            // The probe is the middle of the side that the triangle leaves free. For the 13x12 up
            // arrow it is (0,6), left of the slanted edge, which is near x 3 in that row.
            const QPoint probe = stem[0] == 'u'   ? QPoint(0, h / 2)
                                 : stem[0] == 'd' ? QPoint(w - 1, h / 2)
                                 : stem[0] == 'l' ? QPoint(w / 2, 0)
                                                  : QPoint(w / 2, h - 1);
            // The match is exact, so even a slightly blended pixel is reported.
            if (arrow.pixel(probe) != qRgb(255, 0, 255))
                check.fault(path + ": the colour probe falls on the arrow");
        }
    return check.ok();
}

}  // namespace skingen
