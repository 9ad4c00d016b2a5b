#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "skin/Skin.h"
#include "skin/TestProbe.h"

namespace skintest {

// One QApplication per test process (offscreen), and a temporary skin folder per test.
class SkinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_skin";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives for the whole process
        }
    }

    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    std::string PathOf(const std::string& file) const { return Folder() + file; }

    void WriteText(const std::string& file, const std::string& text) const {
        QFile f(QString::fromStdString(PathOf(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    void WriteImage(const std::string& file, int w, int h, QRgb colour,
                    const char* format = "BMP") const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(PathOf(file)), format));
    }
    // A 200 x 100 skin with one flat colour per state picture.
    void WriteStates() const {
        WriteImage("n.bmp", 200, 100, kNormal);
        WriteImage("o.bmp", 200, 100, kOver);
        WriteImage("d.bmp", 200, 100, kDown);
        WriteImage("x.bmp", 200, 100, kDisable);
        WriteImage("h.bmp", 200, 100, kHide);
    }
    // A skin on `form`, or on a window of the fixture's own, so the driver's mouse events have
    // a view to go to.
    std::unique_ptr<skin::TSkin> Make(const std::string& buttons, QWidget* form = nullptr,
                                      const std::string& extraScreen = "") {
        if (form == nullptr && windowed_) {
            if (!window_) window_ = std::make_unique<QWidget>();
            form = window_.get();
        }
        if (!probe_.foreground) probe_.foreground = [](const QWidget*) { return true; };
        WriteStates();
        WriteText("s.ini",
                  "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\n"
                  "Hide=h.bmp\n" +
                      extraScreen + "[BUTTONPOS]\n" + buttons);
        return skin::TSkin::CreateSkin(context_, Folder(), "s.ini", form, OnClickRecorder(), 0, 0,
                                       0, 0);
    }
    skin::TSkinClickHandler OnClickRecorder() {
        return [this](skin::TSkin* s, const skin::TSkinButton* b) {
            clicks_.push_back(b != nullptr ? b->Name : std::string("<band>"));
            if (duringClick_) duringClick_(*s, b);
        };
    }
    static QRgb SurfaceAt(const skin::TSkin& s, const skin::TSkinButton& b) {
        return s.surface().pixel(b.Rect.left + 1, b.Rect.top + 1) | 0xFF000000u;
    }

    static constexpr QRgb kNormal = 0xFF404040, kOver = 0xFF808080, kDown = 0xFFC00000,
                          kDisable = 0xFF0000C0, kHide = 0xFF00C000;
    QTemporaryDir dir_;
    skintest::TestProbe probe_;
    skin::SkinContext context_{probe_};
    std::unique_ptr<QWidget> window_;
    bool windowed_ = true;  // false: Make without a form gives a skin with no window
    std::vector<std::string> clicks_;
    std::function<void(skin::TSkin&, const skin::TSkinButton*)> duringClick_;
};

}  // namespace skintest
