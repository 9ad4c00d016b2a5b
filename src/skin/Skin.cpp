#include "skin/Skin.h"

#include <QFile>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/Loop.h"
#include "skin/SkinImage.h"
#include "skin/SkinIni.h"
#include "skin/SkinRegion.h"
#include "skin/SkinView.h"
#include "util/Files.h"
#include "util/IniFile.h"

namespace skin {

namespace {

// By ArrowIndex.
constexpr const char* kArrowFiles[kArrowCount] = {
    "scroll_arrow_up.bmp",       "scroll_arrow_up_dis.bmp",   "scroll_arrow_down.bmp",
    "scroll_arrow_down_dis.bmp", "scroll_arrow_left.bmp",     "scroll_arrow_left_dis.bmp",
    "scroll_arrow_right.bmp",    "scroll_arrow_right_dis.bmp"};

constexpr uint32_t kMouseTimerMs = 100;

TColor PixelColor(const QImage& image, int x, int y) {
    if (!image.valid(x, y)) return 0;
    return ToTColor(image.pixel(x, y));
}

// The see-through colour of an arrow: a pixel on the side the arrow does not point to.
TColor ArrowKeyColor(const QImage& image, ArrowDirection direction) {
    const int w = image.width();
    const int h = image.height();
    switch (direction) {
        case ArrowDirection::Up:
            return PixelColor(image, 0, h / 2);
        case ArrowDirection::Down:
            return PixelColor(image, w - 1, h / 2);
        case ArrowDirection::Left:
            return PixelColor(image, w / 2, 0);
        case ArrowDirection::Right:
            break;
    }
    return PixelColor(image, w / 2, h - 1);
}

}  // namespace

int IndexOfName(std::string_view text, const char* const* names, int count) {
    if (names == nullptr) return -1;
    for (int i = 0; i < count; ++i) {
        if (names[i] != nullptr && text == names[i]) return i;
    }
    return -1;
}

TSkin::TSkin(SkinContext& skinContext) : context(skinContext) {}

TSkin::~TSkin() {
    if (leaveTimer) leaveTimer->stop();
    leaveTimer.reset();
    if (Image != nullptr) {
        Image->detachSkin(this);
        if (!ExternalImage) delete Image;
    }
    if (balloonShowing && Image == nullptr) balloonShowing = false;
}

std::unique_ptr<TSkin> TSkin::CreateSkin(SkinContext& context, const std::string& folder,
                                         const std::string& iniFile, QWidget* form, SkinView* image,
                                         TSkinClickHandler onClick, int left, int top, int maxWidth,
                                         int maxHeight) {
    std::unique_ptr<TSkin> skin(new TSkin(context));
    skin->Form = form;
    skin->OnClick = std::move(onClick);
    if (!skin->load(folder, iniFile, image, left, top, maxWidth, maxHeight)) return nullptr;
    return skin;
}

std::unique_ptr<TSkin> TSkin::CreateSkin(SkinContext& context, const std::string& folder,
                                         const std::string& iniFile, QWidget* form,
                                         TSkinClickHandler onClick, int left, int top, int maxWidth,
                                         int maxHeight) {
    return CreateSkin(context, folder, iniFile, form, nullptr, std::move(onClick), left, top,
                      maxWidth, maxHeight);
}

bool TSkin::load(const std::string& folder, const std::string& iniFile, SkinView* image, int left,
                 int top, int maxWidth, int maxHeight) {
    const std::string iniPath = JoinSkinPath(folder, iniFile);
    const std::string imageFolder = DirectoryOf(iniPath);
    std::error_code ec;
    const bool haveIni = !iniPath.empty() && std::filesystem::is_regular_file(iniPath, ec);
    const util::IniFile ini(iniPath);
    auto read = [&](const char* key) {
        return haveIni ? ini.readString("SCREEN", key, "") : std::string();
    };
    auto load = [&](const char* key) {
        const std::string name = read(key);
        return name.empty() ? QImage() : LoadSkinImage(imageFolder + name, maxWidth, maxHeight);
    };

    NormalImage = load("Normal");
    if (NormalImage.isNull()) return false;
    Surface = QImage(NormalImage.size(), QImage::Format_RGB32);
    if (Surface.isNull()) return false;

    if (Form != nullptr) {
        const std::string key = read("TransparentColor");
        if (!key.empty()) {
            int r = -1, g = -1, b = -1;
            if (std::sscanf(key.c_str(), "%d,%d,%d", &r, &g, &b) >= 0 && r >= 0 && r <= 255 &&
                g >= 0 && g <= 255 && b >= 0 && b <= 255) {
                hasColorKey = true;
                colorKey = static_cast<TColor>(r) | static_cast<TColor>(g) << 8 |
                           static_cast<TColor>(b) << 16;
            }
        }
    }
    MaskFile = JoinSkinPath(imageFolder, read("Mask"));
    OverImage = load("Over");
    DownImage = load("Down");
    DisableImage = load("Disable");
    HideImage = load("Hide");
    ColorMaskImage = load("ColorMask");
    auto readInt = [&](const char* key) {
        int value = 0;
        const std::string text = read(key);
        return std::sscanf(text.c_str(), "%d", &value) == 1 ? value : 0;
    };
    offsetX = readInt("OffsetX");
    offsetY = readInt("OffsetY");

    for (size_t i = 0; i < kArrowCount; ++i) {
        ArrowImages[i] = LoadSkinImage(JoinSkinPath(folder, kArrowFiles[i]));
        const QImage& arrow = ArrowImages[i];
        const auto direction = static_cast<ArrowDirection>(i / 2);
        ArrowKeyColors[i] = arrow.isNull() ? 0 : ArrowKeyColor(arrow, direction);
    }

    if (context.loop() != nullptr) {
        leaveTimer = context.loop()->createTimer();
        if (leaveTimer) {
            leaveTimer->setInterval(kMouseTimerMs);
            leaveTimer->setCallback([this] { MouseTimer(); });
        }
    }

    if (image != nullptr) {
        Image = image;
        ExternalImage = true;
    } else if (Form != nullptr) {
        Image = new SkinView(Form);
    }
    if (Image != nullptr) {
        Image->attachSkin(this);
        Image->setVisible(true);
    }

    if (haveIni) {
        for (const std::string& key : ini.keys("BUTTONPOS")) {
            const std::string value = ini.readString("BUTTONPOS", key, "");
            if (!value.empty()) addElement(value);
        }
    }

    Surface = NormalImage.copy();
    surfaceFont = QFont();
    if (!context.fontFace().isEmpty()) surfaceFont.setFamily(context.fontFace());
    fontCharset = context.fontCharset();
    surfaceFont.setPixelSize((8 * 96 + 36) / 72);

    if (Image != nullptr) {
        Image->setGeometry(left, top, Surface.width(), Surface.height());
        Refresh(true);
    }
    return true;
}

TSkinButton* TSkin::addElement(const std::string& value) {
    ElementLine line = ScanElementLine(value);
    if (!line.usable() || NormalImage.isNull()) return nullptr;
    SkinRect r;
    // Sums of scanned numbers may overflow; do them wide and saturate.
    auto add = [](int a, int b) {
        const int64_t s = int64_t{a} + b;
        return static_cast<int>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
    };
    r.left = add(line.x, offsetX);
    r.top = add(line.y, offsetY);
    r.right = add(r.left, line.w);
    r.bottom = add(r.top, line.h);
    if (r.right >= NormalImage.width()) r.right = NormalImage.width() - 1;
    if (r.bottom >= NormalImage.height()) r.bottom = NormalImage.height() - 1;

    auto b = std::make_unique<TSkinButton>(line.name, r);
    b->BackColor =
        PixelColor(NormalImage, r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    const TColor inverse = b->BackColor ^ 0xFFFFFF;
    b->TextColor = inverse;
    b->FontNormal.Color = b->FontOver.Color = b->FontDown.Color = b->FontDisabled.Color = inverse;

    int e1 = line.e1, e2 = line.e2;
    if (e1 != ElementLine::kNoExtra) {
        if (line.e3 < 0 && line.e4 < 0) {
            if (e2 == ElementLine::kNoExtra) e2 = e1;
            b->SlantLeft = e1;
            b->SlantRight = e2;
            if (e1 > 0) b->CaptionRect.left += e1;
            if (e2 < 0) b->CaptionRect.right += e2;
        } else {
            const int64_t capRight = int64_t{e1} + line.e3;
            const int64_t capBottom = int64_t{e2} + line.e4;
            if (line.e3 > 0 && e1 >= r.left && capRight <= r.right) {
                b->CaptionRect.left = e1;
                b->CaptionRect.right = static_cast<int>(capRight);
            }
            if (line.e4 > 0 && e2 >= r.top && capBottom <= r.bottom) {
                b->CaptionRect.top = e2;
                b->CaptionRect.bottom = static_cast<int>(capBottom);
            }
        }
    }
    if (line.kindText.find("ONCE,") != std::string::npos) b->Once = true;
    Buttons.push_back(std::move(b));
    return Buttons.back().get();
}

bool TSkin::PlaceWindow(int left, int top, int right, int bottom, bool centre,
                        TColor maskKeyColor) {
    if (Form == nullptr) return false;
    if (Image != nullptr && right - left > 0 && bottom - top > 0) {
        const int w = Image->width();
        const int h = Image->height();
        int x = left;
        int y = top;
        if (centre) {
            x += (right - left - w) / 2;
            y += (bottom - top - h) / 2;
        }
        const QSize screen = context.screenSize();
        if (x + w > screen.width()) x = screen.width() - w;
        if (x < 0) x = 0;
        if (y + h > screen.height()) y = screen.height() - h;
        if (y < 0) y = 0;
        Form->setGeometry(x, y, w, h);
    }
    std::optional<std::vector<RegionRect>> rects;
    if (!MaskFile.empty()) {
        const util::FileRead file = util::ReadFile(MaskFile, util::kMaxPictureBytes);
        if (file.status == util::ReadStatus::Ok)
            rects = MaskRegion(reinterpret_cast<const uint8_t*>(file.bytes.data()),
                               file.bytes.size(), maskKeyColor);
    }
    if (!rects) {
        Form->clearMask();
        return true;
    }
    QRegion region;
    for (const RegionRect& r : *rects)
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // An empty QRegion would mean "no mask" to Qt; a window whose mask is all key colour
    // must show nothing, so give it a region outside itself.
    Form->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    return true;
}

bool TSkin::Refresh(bool force) {
    if ((force || Dirty) && Image != nullptr) {
        rubberBand = {};
        Image->showSurface();
        Dirty = false;
        return true;
    }
    return false;
}

void TSkin::SetSkinFont(const QString& faceName, int charset, bool relayout) {
    bool changed = false;
    if (!faceName.isEmpty() && faceName != surfaceFont.family()) {
        surfaceFont.setFamily(faceName);
        changed = true;
    }
    if (charset != fontCharset) {
        fontCharset = charset;
        changed = true;
    }
    if (relayout && changed) RedrawButtons({}, true);
}

void TSkin::BringToFront() {
    if (Image != nullptr) Image->raise();
}

TSkinButton* TSkin::FindButton(std::string_view name) const {
    for (const auto& b : Buttons) {
        if (b->Name == name) return b.get();
    }
    return nullptr;
}

void TSkin::RedrawButtons(std::string_view name, bool relayout) {
    auto redraw = [&](TSkinButton& b) {
        if (relayout && b.AutoHitArea) layoutCaption(b, b.Caption);
        DrawButton(b);
    };
    if (!name.empty()) {
        if (TSkinButton* b = FindButton(name)) redraw(*b);
    } else {
        for (const auto& b : Buttons) redraw(*b);
    }
    Refresh(true);
}

void TSkin::ResetMouse() {
    HandleMouse(0, 0, false, false);
}

}  // namespace skin
