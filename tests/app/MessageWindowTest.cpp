// The skinned message window with the generated skins, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/MessageWindow.h"
#include "lang/TextIds.h"
#include "skin/Census.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "skin/TestProbe.h"
#include "util/Files.h"

namespace {

// Stands in for the language table: three real texts, and for other ids the number in brackets, so
// a wrong id can be read off a failed check.
QString Text(int id) {
    switch (id) {
        case text::Ok:
            return "OK";
        case text::Cancel:
            return "CANCEL";
        case text::Warning:
            return "Warning!";
        default:
            return QString("[%1]").arg(id);
    }
}

struct Message : ::testing::Test {
    // QApplication keeps a reference to argc and must exist before any widget does, so argc and
    // argv are declared ahead of it and the window after it.
    Message() : application(argc, argv) {
        // Offscreen no window really comes to the front, so the probe says that it has.
        probe.foreground = [](const QWidget*) { return true; };
    }
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
    skintest::TestProbe probe;
    skin::SkinContext context{probe};
    app::MessageWindow window{context, util::GetProgramFolder() + "skins/", Text};
};

TEST_F(Message, CaptionsButtonsAndResults) {
    ASSERT_TRUE(window.Open("skin_message.ini", "Reset the profile?", "", "note"));
    skin::TSkin* s = window.Skin();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->FindButton("Caption Title")->Caption, "Warning!");  // an empty title
    EXPECT_EQ(s->FindButton("Ok")->Caption, "OK");
    ASSERT_NE(s->FindButton("Cancel"), nullptr);
    // Open only shows the window; it is closed here so that the message box below starts afresh.
    window.close();

    // The notice skin has no Cancel; a click on Ok gives 1.
    QTimer::singleShot(50, &window,
                       [this] { (void)skintest::SkinDriver(*window.Skin()).Click("Ok"); });
    // ShowMessageBox does not return until it is answered, so the click has to be queued
    // beforehand and runs from inside its event loop.
    EXPECT_EQ(window.ShowMessageBox("skin_message_hint.ini", "Firmware file error!", "M412", ""),
              1);
    EXPECT_FALSE(context.IsSkinDialogOpen());
    QTimer::singleShot(50, &window,
                       [this] { (void)skintest::SkinDriver(*window.Skin()).Click("Exit"); });
    // Leaving by "Exit" counts as a refusal, the same 2 that a declined question gives.
    EXPECT_EQ(window.ShowMessageBox("skin_message.ini", "Sure?", "M412", ""), 2);

    // A skin that cannot be loaded shows nothing and declines.
    EXPECT_EQ(window.ShowMessageBox("no_such_skin.ini", "x", "y", ""), 2);
    EXPECT_FALSE(context.IsSkinDialogOpen());
}

// Every element of both message skins, clicked once on a fresh window.
TEST_F(Message, CensusOfBothSkins) {
    for (const char* skinFile : {"skin_message.ini", "skin_message_hint.ini"}) {
        // The census gets its own way to open and close the window, so one click cannot influence
        // the next. The window's result serves as the visible state by which the effect of a click
        // is recognised.
        skintest::RunCensus({.name = skinFile,
                             .open = [&]() -> skin::TSkin* {
                                 return window.Open(skinFile, "Sure?", "M412", "note")
                                            ? window.Skin()
                                            : nullptr;
                             },
                             .close = [&] { window.close(); },
                             .state = [&] { return std::to_string(window.result()); },
                             .noEffect = {}});
    }
}

}  // namespace
