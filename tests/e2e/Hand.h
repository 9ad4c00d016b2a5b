// A user's hand on the X display: real pointer and key events sent through XTest from an X
// connection of its own, on the thread that runs a journey. What it needs to know of the program
// (where a window is, what a menu holds, the keyboard's state) it asks the user-interface thread
// with a bounded wait, so a modal window's nested event loop cannot stall it.
#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

struct _XDisplay;
class QWidget;

namespace e2e {

// Runs `work` on the user-interface thread and waits at most `ms` for it; false (and `work`
// never runs) when the thread's event loop did not get to it in time.
bool OnUi(std::function<void()> work, int ms = 5000);

template <class T>
std::optional<T> Read(const std::function<T()>& get, int ms = 5000) {
    std::optional<T> out;
    if (!OnUi([&out, &get] { out = get(); }, ms)) return std::nullopt;
    return out;
}

class Hand {
public:
    Hand(std::string skinFolder, std::string shotFolder);
    ~Hand();
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    // The display is open and has XTest.
    [[nodiscard]] bool usable() const { return usable_; }

    // ---- raw input
    void MoveTo(QPoint screen);
    void Click(QPoint screen, unsigned button = 1);
    void Key(unsigned keycode, bool down);
    void Tap(unsigned keycode);
    [[nodiscard]] unsigned Code(unsigned long keysym) const;
    // Printable ASCII, with Shift where the layout needs it.
    void Type(const std::string& text);
    // Holds Control while `work` runs.
    void WithCtrl(const std::function<void()>& work);

    // ---- the program's windows
    // The screen point at (fx, fy) of the rectangle the skin file `ini` gives `element`, on the
    // shown view of that skin (the one in the modal or active window first); none when no shown
    // view has the element.
    [[nodiscard]] std::optional<QPoint> Element(const std::string& ini, const std::string& element,
                                                double fx = 0.5, double fy = 0.5,
                                                bool* active = nullptr);
    // Waits (bounded) for the element to be shown and clicks it; false with a failure noted.
    bool ClickElement(const std::string& ini, const std::string& element, unsigned button = 1,
                      double fx = 0.5);
    // Chooses the item `path` in the open popup menu, one submenu a step (captions without
    // their '&'); false with the captions it found noted.
    bool ChooseMenu(const QStringList& path);
    // The screen point of `inWindow` in X window `window` (another program's too).
    [[nodiscard]] QPoint OnWindow(unsigned long window, QPoint inWindow) const {
        return ToScreen(window, inWindow);
    }
    // The screen point of a widget's centre (from X: the window manager's frame included).
    [[nodiscard]] std::optional<QPoint> CentreOf(const std::function<QWidget*()>& widget);

    // Polls `done` on the user-interface thread every 20 ms for at most `ms`; on a timeout notes
    // a failure naming `what` with a screenshot of the display.
    bool WaitFor(const std::function<bool()>& done, int ms, const std::string& what);
    // The same for a condition the hand's own thread can see.
    static bool WaitHere(const std::function<bool()>& done, int ms);
    // Lets `ms` pass (for what no state tells, such as another program's window being framed).
    static void Rest(int ms);
    // Saves the whole X screen under the shot folder; the path, or empty.
    std::string Screenshot(const std::string& name);

private:
    [[nodiscard]] QPoint ToScreen(unsigned long window, QPoint inWindow) const;

    _XDisplay* display_ = nullptr;
    bool usable_ = false;
    std::string skinFolder_;
    std::string shotFolder_;
    int shots_ = 0;
};

}  // namespace e2e
