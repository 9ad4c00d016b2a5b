// The whole program as a user meets it: on the X display with a window manager (openbox) and a
// tray (trayer), put together as src/app/main.cpp does with a simulated keyboard, in real time.
// A journey runs on a thread of its own (a Hand) while this thread runs the program's event
// loop; the journey then checks the keyboard and the configuration folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Hand.h"
#include "app/Assemble.h"
#include "app/MainForm.h"
#include "device/ClassDevice.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/X11Desktop.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"
#include "skin/SkinContext.h"

namespace e2e {

struct StartOptions {
    int firmware = -1;  // --sim-firmware; -1: the simulated keyboard's own
};

class JourneyRig : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; false with a failure noted.
    bool Start(const StartOptions& options = {});
    // Runs `journey` on a hand's thread while the program's event loop runs here; returns when
    // the journey is over (or the program ended and the journey with it).
    void Run(const std::function<void(Hand&)>& journey);

    // Waits until the keyboard is read and the main window is up and in front.
    bool WaitReady(Hand& hand);
    [[nodiscard]] device::TClassDevice& Keyboard() const { return *form->Devices().At(0); }
    // A file in the configuration folder, whole; empty when missing.
    [[nodiscard]] std::string ConfigFile(const std::string& name) const;

    std::string config;  // the configuration folder (--config), ending in '/'
    std::string shots;   // where screenshots of failures go
    std::string skinFolder;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QProcess> windowManager, trayHost;

    // The program, as main.cpp wires it.
    std::unique_ptr<platform::QtLoop> loop;
    std::unique_ptr<sim::SimHidBus> bus;
    std::unique_ptr<platform::LinuxSystem> system;
    std::unique_ptr<platform::X11Desktop> desktop;
    std::unique_ptr<app::Program> program;
    app::TForm1* form = nullptr;
    sim::SimKeyboard* keyboard = nullptr;

    std::atomic<bool> programEnded{false};  // the event loop returned before the journey ended
    int exitCode = -1;

private:
    int argc_ = 1;
    char name_[16] = "vextrion-m412";
    char* argv_[2] = {name_, nullptr};
};

}  // namespace e2e
