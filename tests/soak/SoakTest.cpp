// Random use of every window for a while, from a fixed seed: clicks on the elements the open
// window has, keys, menu choices, unplugs and re-plugs, the main form in virtual time against
// the simulated keyboard. Nothing may crash or hang, memory must settle, and after a last
// Apply or Cancel the keyboard, the shown profile and its file agree.
//
// M412_SOAK_SECONDS sets the wall-clock duration (default 120), M412_SOAK_SEED replays a seed.
// On a failure the seed and the last actions are printed.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "../app/FormRig.h"
#include "app/MessageWindow.h"
#include "device/Keyboard7341.h"
#include "device/LightSyncRecord.h"
#include "protocol/Protocol.h"
#include "skin/SkinButton.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/macro/MacroWindow.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/update/UpdateWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

// What the C heap has handed out and not had back, to tell a leak from fragmentation and caches.
double HeapInUseMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Resident memory of our own: mapped files (fonts, the code of libraries) come in the first time
// a path uses them and say nothing of a leak, so they are left out.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0, fileBacked = 0;
    statm >> size >> resident >> fileBacked;
    return static_cast<double>(resident - fileBacked) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The last actions, for a replay; printed on a failure, a crash or a hang.
class ActionLog {
public:
    void Add(std::string action) {
        const std::lock_guard lock(mutex_);
        actions_.push_back(std::to_string(++count_) + " " + std::move(action));
        if (actions_.size() > 50) actions_.pop_front();
    }
    [[nodiscard]] uint64_t Count() const { return count_; }
    void Print(uint64_t seed) {
        const std::lock_guard lock(mutex_);
        std::fprintf(stderr, "soak seed %llu (replay: M412_SOAK_SEED=%llu), last actions:\n",
                     static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
        for (const std::string& action : actions_) std::fprintf(stderr, "  %s\n", action.c_str());
        std::fflush(stderr);
    }

private:
    std::mutex mutex_;
    std::deque<std::string> actions_;
    std::atomic<uint64_t> count_ = 0;
};

constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
std::array<struct sigaction, kFatalSignals.size()> gEarlierActions{};
ActionLog* gLog = nullptr;
uint64_t gSeed = 0;

// Prints the trail, then gives the signal back to whoever handled it before (the default or a
// sanitizer): a fault happens again on return, abort() raises again.
extern "C" void OnFatalSignal(int number) {
    if (gLog != nullptr) gLog->Print(gSeed);
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == number) sigaction(number, &gEarlierActions[i], nullptr);
}

void CatchFatalSignals(bool on) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (!on) {
            sigaction(kFatalSignals[i], &gEarlierActions[i], nullptr);
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        sigaction(kFatalSignals[i], &action, &gEarlierActions[i]);
    }
}

// A sanitizer keeps freed memory in quarantine: resident memory says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeaningful = false;
#else
constexpr bool kMemoryMeaningful = true;
#endif

// The element that opens the real program chooser, a modal file dialog outside the prompter
// that nothing here would close.
constexpr std::string_view kRealChooser = "browser";

// Every question of the form answered by working the real window at random.
class RandomPrompter final : public app::Prompter {
public:
    RandomPrompter(std::mt19937_64& random, ActionLog& log, const std::string& folder)
        : random_(random), log_(log), folder_(folder) {}

    app::TForm1* form = nullptr;
    sim::SimKeyboard** keyboard = nullptr;
    sim::SimHidBus* bus = nullptr;
    std::map<std::string, int> opened;  // how often each window was worked, for the report

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // Clicks `count` elements of `skin` that are shown and enabled; false when it has none.
    bool ClickSome(skin::TSkin& view, int count, const char* where) {
        for (int i = 0; i < count; ++i) {
            std::vector<const skin::TSkinButton*> shown;
            for (const skin::TSkinButton& b : view.elements())
                if (b.Visible && b.Enabled && !b.Name.empty() && b.Name != kRealChooser)
                    shown.push_back(&b);
            if (shown.empty()) return false;
            const skin::TSkinButton& b =
                *shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
            log_.Add(std::string(where) + " click " + b.Name);
            skintest::SkinDriver(view).Click(b.Name);
        }
        return true;
    }
    // Drags from one point to another over `skin` (sliders, colour fields, frames).
    void DragSome(skin::TSkin& view, const char* where) {
        const QSize size = view.form() != nullptr ? view.form()->size() : QSize(600, 400);
        const int x1 = Pick(std::max(1, size.width())), y1 = Pick(std::max(1, size.height()));
        const int x2 = Pick(std::max(1, size.width())), y2 = Pick(std::max(1, size.height()));
        log_.Add(std::string(where) + " drag " + std::to_string(x1) + "," + std::to_string(y1) +
                 " to " + std::to_string(x2) + "," + std::to_string(y2));
        skintest::SkinDriver driver(view);
        driver.MoveTo(x1, y1);
        driver.MoveTo(x1, y1, true);
        driver.MoveTo(x2, y2, true);
        driver.MoveTo(x2, y2, false);
        driver.Leave();
    }
    // A left, right or double click, or a wheel turn, at a random point of a random shown
    // widget inside `root` (lists, edits, spin boxes).
    void Poke(QWidget& root, const char* where) {
        std::vector<QWidget*> shown;
        for (QWidget* child : root.findChildren<QWidget*>())
            // Skins get their clicks by element, where the real chooser is left out.
            if (child->isVisibleTo(&root) && child->isEnabled() && !child->size().isEmpty() &&
                !child->inherits("skin::SkinView"))
                shown.push_back(child);
        if (shown.empty()) return;
        QWidget* target = shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
        const QPointF at(Pick(target->width()), Pick(target->height()));
        const QPointF global = target->mapToGlobal(at);
        const QPointer<QWidget> alive(target);
        const int how = Pick(10);
        log_.Add(std::string(where) + " poke " + target->metaObject()->className() + " " +
                 std::to_string(how) + " at " + std::to_string(static_cast<int>(at.x())) + "," +
                 std::to_string(static_cast<int>(at.y())));
        if (how == 0) {
            QWheelEvent wheel(at, global, {}, {0, Pick(2) == 0 ? 120 : -120}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &wheel);
            return;
        }
        const Qt::MouseButton button = how <= 3 ? Qt::RightButton : Qt::LeftButton;
        std::vector<QEvent::Type> types = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        if (how == 4)
            types.insert(types.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
        for (const QEvent::Type type : types) {
            if (alive.isNull()) return;
            QMouseEvent event(type, at, global, button,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(alive.data(), &event);
        }
    }
    // Types a few characters or keys into a line edit.
    void TypeInto(QWidget* widget, const char* where) {
        if (widget == nullptr || !widget->isEnabled()) return;
        static constexpr std::array kTexts = {"a",
                                              "Zq",
                                              "Burst",
                                              "x/y",
                                              "\xe5\xae\x8f",
                                              "12345",
                                              "                         long name over twenty"};
        static constexpr std::array kKeys = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace,
                                             Qt::Key_Tab, Qt::Key_Left};
        if (Chance(70)) {
            const char* text = kTexts[static_cast<size_t>(Pick(static_cast<int>(kTexts.size())))];
            log_.Add(std::string(where) + " type \"" + text + "\"");
            skintest::Type(widget, QString::fromUtf8(text));
        } else {
            const int key = kKeys[static_cast<size_t>(Pick(static_cast<int>(kKeys.size())))];
            log_.Add(std::string(where) + " key " + std::to_string(key));
            skintest::Key(widget, key);
        }
    }
    // Unplugs the keyboard while a window is open, or plugs it back.
    void MaybeReplug(const char* where) {
        if (bus == nullptr || keyboard == nullptr || *keyboard == nullptr || !Chance(3)) return;
        if (bus->isPlugged(**keyboard)) {
            log_.Add(std::string(where) + " unplug");
            bus->unplug(**keyboard);
        } else {
            log_.Add(std::string(where) + " plug");
            bus->plug(**keyboard);
        }
    }

    int Ask(const std::string& skinFile, const QString& message, const QString& title,
            const QString& note) override {
        log_.Add("ask " + skinFile + ": " + message.left(40).toStdString());
        ++opened["message"];
        app::MessageWindow& hint = form->FormHint();
        if (!hint.Open(skinFile, message, title, note)) return 2;
        if (Chance(60) && hint.Skin() != nullptr) ClickSome(*hint.Skin(), 1, "message");
        if (hint.isVisible() || hint.result() == 0) hint.done(Chance(50) ? 1 : 2);
        return hint.result() == 1 ? 1 : 2;
    }
    void Notice(const QString& text) override { log_.Add("notice " + text.left(40).toStdString()); }
    QString ChooseSaveFile(const QString& filter, const QString& suffix, const QString&) override {
        if (Chance(30)) return {};
        const QString file =
            QString::fromStdString(folder_) + "saved" + QString::number(Pick(3)) + "." + suffix;
        log_.Add("save file " + file.toStdString() + " (" + filter.toStdString() + ")");
        saved_.push_back(file);
        return file;
    }
    QString ChooseOpenFile(const QString&, const QString& suffix) override {
        const int choice = Pick(4);
        if (choice == 0) return {};
        if (choice == 1) {  // a damaged file of the asked kind
            const QString file = QString::fromStdString(folder_) + "damaged." + suffix;
            QFile out(file);
            if (out.open(QIODevice::WriteOnly)) {
                QByteArray junk(Pick(20000), '\0');
                for (auto& c : junk) c = static_cast<char>(Pick(256));
                out.write(junk);
            }
            log_.Add("open damaged file of " + std::to_string(QFile(file).size()) + " bytes");
            return file;
        }
        if (saved_.empty()) return {};
        const QString file = saved_[static_cast<size_t>(Pick(static_cast<int>(saved_.size())))];
        log_.Add("open file " + file.toStdString());
        return file;
    }
    QAction* Popup(QMenu& menu, const QPoint&) override {
        ++opened["menu"];
        // Item by item down the submenus, so a short list beside a long submenu gets its turn.
        QMenu* level = &menu;
        while (level != nullptr) {
            std::vector<QAction*> items;
            for (QAction* action : level->actions())
                if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                    items.push_back(action);
            if (items.empty() || Chance(10)) break;
            QAction* chosen = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
            if (chosen->menu() == nullptr) {
                log_.Add("menu " + chosen->text().toStdString());
                return chosen;
            }
            level = chosen->menu();
        }
        log_.Add("menu closed");
        return nullptr;
    }
    int EditText(const std::string& skinFile, const QString& title, const QString& hint,
                 const QString& hint2, QString& text) override {
        log_.Add("text dialog " + skinFile);
        ++opened["text"];
        ui::TFormEdit& edit = form->FormEdit();
        if (!edit.OpenTextDialog(
                {.skinFile = skinFile, .path = text, .title = title, .hint = hint, .hint2 = hint2}))
            return 2;
        WorkEdit(edit, "text dialog");
        const int result = edit.CloseDialog();
        if (result == 1) text = edit.ExeNameText();
        return result;
    }
    int EditMacro(const std::string& skinFile, macro::EditorUse use,
                  macro::KeyRecord& record) override {
        log_.Add("macro window " + skinFile + " use " + std::to_string(static_cast<int>(use)));
        ++opened[skinFile];
        ui::TFormSetup* window = form->FormSetup();
        if (window == nullptr || !window->OpenMacroWindow(skinFile, use, record)) return 2;
        const int steps = 5 + Pick(40);
        uint32_t time = 1000;
        for (int i = 0; i < steps; ++i) {
            switch (Pick(10)) {
                case 0:
                    TypeInto(window->NameEdit(), "macro name");
                    break;
                case 1:
                case 2: {  // a key down and up, as the key filter hands them over
                    const uint32_t scan = 0x02 + static_cast<uint32_t>(Pick(0x50));
                    log_.Add("macro key " + std::to_string(scan));
                    window->KeyCallback({0, scan, 0, time});
                    time += static_cast<uint32_t>(Pick(800));
                    window->KeyCallback({0, scan, 0x80, time});
                    time += static_cast<uint32_t>(Pick(800));
                    break;
                }
                case 3:
                    for (skin::TSkin* panel : {window->InsertSkin(), window->InsertDelaySkin()})
                        if (panel != nullptr && panel->form() != nullptr &&
                            !panel->form()->isHidden())
                            ClickSome(*panel, 1, "macro panel");
                    break;
                case 4:
                    if (window->Skin() != nullptr) DragSome(*window->Skin(), "macro");
                    break;
                case 5:
                    Poke(*window, "macro");
                    break;
                default:
                    if (window->Skin() != nullptr) ClickSome(*window->Skin(), 1, "macro");
            }
            MaybeReplug("macro");
        }
        const int answer = window->Close();
        log_.Add("macro window closed " + std::to_string(answer));
        if (answer == 1) record = window->WorkingRecord();
        return answer;
    }
    int ManageProfiles(ui::ProfileManagerData& block, const QRect& place) override {
        log_.Add("profile manager");
        ++opened["profiles"];
        ui::TFormEdit& edit = form->FormEdit();
        if (!edit.OpenProfileManager("skin_profile_manager.ini", &block, place)) return 2;
        WorkEdit(edit, "profiles");
        return edit.CloseDialog();
    }
    int EditLightSync(device::LightSyncRecord& record) override {
        log_.Add("light sync");
        ++opened["light sync"];
        ui::TFormEdit& edit = form->FormEdit();
        if (!edit.OpenLightSyncDialog("skin_synchronize.ini", record)) return 2;
        WorkEdit(edit, "light sync");
        return edit.CloseDialog();
    }
    int ShowUpdates(ui::UpdateStart start) override {
        log_.Add("update window");
        ++opened["update"];
        ui::TFormUpdate* window = form->FormUpdate();
        if (window == nullptr || !window->OpenUpdateWindow(start)) return 2;
        const int steps = 1 + Pick(6);
        for (int i = 0; i < steps; ++i) {
            skin::TSkin* shown =
                window->ProgressShown() ? window->ProgressSkin() : window->ListSkin();
            if (shown != nullptr) ClickSome(*shown, 1, "update");
        }
        return window->CloseWindow();
    }

private:
    // Clicks, drags and typing on the edit dialog in whichever use it is open.
    void WorkEdit(ui::TFormEdit& edit, const char* where) {
        const int steps = 1 + Pick(25);
        for (int i = 0; i < steps && edit.Skin() != nullptr; ++i) {
            const int what = Pick(10);
            if (what == 0) {
                const auto edits = edit.findChildren<QLineEdit*>();
                std::vector<QLineEdit*> shown;
                for (QLineEdit* line : edits)
                    if (!line->isHidden()) shown.push_back(line);
                if (!shown.empty())
                    TypeInto(shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))],
                             where);
            } else if (what == 1) {
                DragSome(*edit.Skin(), where);
            } else if (what == 2) {
                Poke(edit, where);
            } else {
                ClickSome(*edit.Skin(), 1, where);
            }
            MaybeReplug(where);
        }
    }

    std::mt19937_64& random_;
    ActionLog& log_;
    const std::string& folder_;  // where files are saved and damaged files made
    std::vector<QString> saved_;
};

struct Soak : FormRig {
    Soak() {
        seed = EnvNumber("M412_SOAK_SEED", 0x4d412);
        seconds = static_cast<double>(EnvNumber("M412_SOAK_SECONDS", 120));
        random.seed(seed);
        // Soaks of other seeds may run beside this one.
        config.insert(config.size() - 1, "-" + std::to_string(getpid()));
        otherPrompter = &answers;
        probe.ctrl = [this] { return ctrl; };
        gLog = &log;
        gSeed = seed;
        CatchFatalSignals(true);
    }
    ~Soak() override {
        if (HasFailure()) log.Print(seed);
        CatchFatalSignals(false);
        gLog = nullptr;
    }

    int Pick(int n) { return answers.Pick(n); }
    device::TClassDevice7341* Model() {
        if (form->Devices().At(0) == nullptr) return nullptr;
        return dynamic_cast<device::TClassDevice7341*>(form->Devices().At(0));
    }
    ui::pages::KeyboardPages* Pages() {
        device::TClassDevice7341* model = Model();
        return model != nullptr ? dynamic_cast<ui::pages::KeyboardPages*>(model->pageSet())
                                : nullptr;
    }
    // The skins the main window shows now: its own, the page shown and the keyboard picture.
    std::vector<std::pair<skin::TSkin*, const char*>> ShownSkins() {
        std::vector<std::pair<skin::TSkin*, const char*>> shown{
            {form->Window().MainSkin(), "main"}};
        if (ui::pages::KeyboardPages* pages = Pages()) {
            static constexpr std::array kNames = {"page 1", "page 2", "page 3"};
            for (int n = 0; n < 3; ++n) {
                skin::TSkin* page = pages->PageSkin(n);
                if (page != nullptr && page->form() != nullptr && !page->form()->isHidden())
                    shown.emplace_back(page, kNames[static_cast<size_t>(n)]);
            }
            if (pages->Picture() != nullptr) shown.emplace_back(pages->Picture(), "picture");
        }
        return shown;
    }
    // One random action on the main window.
    void Act() {
        const int what = Pick(100);
        if (what < 52) {
            const auto shown = ShownSkins();
            const auto& [view, where] =
                shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
            ctrl = Pick(5) == 0;
            answers.ClickSome(*view, 1, where);
            ctrl = false;
        } else if (what < 59) {
            if (QWidget* main = form->Window().MainSkin()->form())
                answers.Poke(*main->window(), "main");
        } else if (what < 63) {
            const auto shown = ShownSkins();
            const auto& [view, where] =
                shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
            answers.DragSome(*view, where);
        } else if (what < 70) {
            QWidget* focus = QApplication::focusWidget();
            if (auto* line = qobject_cast<QLineEdit*>(focus)) answers.TypeInto(line, "focus");
        } else if (what < 74) {
            if (bus.isPlugged(*keyboard)) {
                log.Add("unplug");
                bus.unplug(*keyboard);
            } else {
                // Now and then an older keyboard, which is offered the carried firmware.
                const uint16_t version = Pick(4) == 0 ? 0x0004 : 0x0005;
                if (version != keyboard->firmwareVersion()) keyboard->setFirmwareVersion(version);
                log.Add("plug firmware " + std::to_string(version));
                bus.plug(*keyboard);
            }
        } else if (what < 77) {
            log.Add("tray Config");
            form->TrayIcon().Config().trigger();
        } else {
            const int ms = Pick(3) == 0 ? Pick(3000) : Pick(200);
            log.Add("wait " + std::to_string(ms) + " ms");
            Run(static_cast<uint32_t>(ms));
        }
        QCoreApplication::processEvents();
    }
    void Run(uint32_t ms) {
        RunUntil([] { return false; }, ms);
    }
    // The shown profile's file.
    std::optional<device::ProfileRecord> StoredProfile(const device::TClassDevice7341& model) {
        std::array<uint8_t, device::kProfileSize> bytes{};
        QFile file(QString::fromStdString(model.ProfileFilePath(model.shownProfile())));
        if (!file.open(QIODevice::ReadOnly) ||
            file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()) !=
                static_cast<qint64>(bytes.size()))
            return std::nullopt;
        device::ProfileRecord record;
        record.fromBytes(bytes);
        return record;
    }

    uint64_t seed = 0;
    double seconds = 120;
    std::mt19937_64 random;
    ActionLog log;
    RandomPrompter answers{random, log, config};
    bool ctrl = false;
};

TEST_F(Soak, RandomUseKeepsKeyboardProfileAndFileInStep) {
    std::fprintf(stderr, "soak: seed %llu for %.0f s\n", static_cast<unsigned long long>(seed),
                 seconds);
    fs::create_directories(config);
    Start();
    answers.form = form;
    answers.keyboard = &keyboard;
    answers.bus = &bus;
    ASSERT_TRUE(Plug());

    // A hang shows as no action for a minute: print the trail and stop.
    std::atomic<bool> finished = false;
    std::thread watchdog([&] {
        uint64_t last = log.Count();
        auto since = Clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (log.Count() != last) {
                last = log.Count();
                since = Clock::now();
            } else if (Clock::now() - since > std::chrono::seconds(60)) {
                std::fprintf(stderr, "soak: no progress for 60 s\n");
                std::abort();  // the handler prints the trail
            }
        }
    });

    // Memory is measured once the caches have filled: after a minute, or a fifth of a short run.
    const double settle = seconds >= 120 ? 60 : seconds / 5;
    const auto start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double settledMb = 0, settledHeapMb = 0;
    while (elapsed() < seconds && !HasFatalFailure()) {
        Act();
        // The simulator logs every transfer for tests that look at them; that log is not the
        // program's memory.
        keyboard->clearTransfers();
        if (settledMb == 0 && elapsed() >= settle) {
            settledMb = ResidentMb();
            settledHeapMb = HeapInUseMb();
        }
    }
    const double endMb = ResidentMb();
    const double endHeapMb = HeapInUseMb();

    // The end: the keyboard plugged and read, the window shown, a last Apply or Cancel.
    if (keyboard->firmwareVersion() != 0x0005) {  // the supported firmware, flashed or not
        if (bus.isPlugged(*keyboard)) bus.unplug(*keyboard);
        Run(2000);
        keyboard->setFirmwareVersion(0x0005);
    }
    if (!bus.isPlugged(*keyboard)) bus.plug(*keyboard);
    form->TrayIcon().Config().trigger();
    EXPECT_TRUE(RunUntil([this] { return form->Devices().AnyReady(); }, 20000));
    Run(3000);
    const bool apply = Pick(2) == 0;
    log.Add(apply ? "final Apply" : "final Cancel");
    EXPECT_TRUE(Click(apply ? "Apply" : "Cancel"));
    Run(3000);
    finished = true;
    watchdog.join();

    std::fprintf(stderr,
                 "soak: %llu actions, own resident %.1f MB after %.0f s, %.1f MB at the end\n",
                 static_cast<unsigned long long>(log.Count()), settledMb, settle, endMb);
    std::fprintf(stderr, "soak: heap in use %.1f MB after %.0f s, %.1f MB at the end\n",
                 settledHeapMb, settle, endHeapMb);
    for (const auto& [window, times] : answers.opened)
        std::fprintf(stderr, "soak: %s %d times\n", window.c_str(), times);
    if (kMemoryMeaningful) {
        EXPECT_LE(endMb - settledMb, 5.0) << "resident memory grew after it settled";
    }

    device::TClassDevice7341* model = Model();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(keyboard->previewing());
    const device::ProfileRecord& shown = model->shown();
    const std::optional<device::ProfileRecord> stored = StoredProfile(*model);
    ASSERT_TRUE(stored.has_value());
    std::array<uint8_t, device::kProfileSize> shownBytes{}, storedBytes{};
    shown.toBytes(shownBytes);
    stored->toBytes(storedBytes);
    const auto [differs, unused] =
        std::mismatch(shownBytes.begin(), shownBytes.end(), storedBytes.begin());
    EXPECT_EQ(differs, shownBytes.end())
        << "profile " << model->shownProfile() << " and its file differ from byte "
        << (differs - shownBytes.begin());
    EXPECT_TRUE(std::equal(shown.settings.begin(), shown.settings.end(), keyboard->memory(0, 24)));
    EXPECT_TRUE(std::equal(shown.colourMap.begin(), shown.colourMap.end(),
                           keyboard->memory(protocol::kColourMapAddress, shown.colourMap.size())));
    for (size_t key = 0; key < shown.keyBlocks.size(); ++key)
        EXPECT_TRUE(std::equal(
            shown.keyBlocks[key].begin(), shown.keyBlocks[key].end(),
            keyboard->memory(static_cast<uint16_t>(protocol::kKeyAreaAddress + 256 * key), 256)))
            << "key " << key;
}

}  // namespace
