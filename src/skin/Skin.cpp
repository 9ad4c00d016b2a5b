/*
 * Builds a window's skin from its INI file and keeps the window, the view and the composed surface
 * in step. Loading reads the state pictures first, then attaches the view, makes the elements from
 * their position lines and finally shows a copy of the Normal picture. Later changes draw on that
 * surface, and Refresh brings it to the screen through the view. Elements are owned here and
 * handed out read-only; the skin's own operations get them back as changeable through find and
 * own.
 */
#include "skin/Skin.h"

#include <QFile>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>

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
    // Points outside the picture give 0, so callers may pass positions taken from a skin file
    // unchecked.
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

TSkin::TSkin(SkinContext& skinContext) : context_(skinContext) {}

TSkin::~TSkin() {
    // The timer's callback holds a bare pointer to this skin, so it goes before anything else is
    // taken down.
    if (leaveTimer_) leaveTimer_->stop();
    leaveTimer_.reset();
    if (view_ != nullptr) {
        view_->detachSkin(this);
        // A view handed in by the caller only loses its skin here; one made by load is freed.
        if (!externalView_) delete view_;
    }
    if (balloon_.showing && view_ == nullptr) balloon_.showing = false;
}

std::unique_ptr<TSkin> TSkin::CreateSkin(SkinContext& context, const std::string& folder,
                                         const std::string& iniFile, QWidget* form, SkinView* image,
                                         TSkinClickHandler onClick, int left, int top, int maxWidth,
                                         int maxHeight) {
    std::unique_ptr<TSkin> skin(new TSkin(context));
    skin->form_ = form;
    // The form must be set before load runs, which reads the colour key and makes a view only when
    // there is one. When load fails, the half-built skin is destroyed on return.
    skin->onClick_ = std::move(onClick);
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
    // The error-code form keeps a file system error from throwing. Without the file every key
    // reads as empty, so the Normal picture stays null and load returns false.
    const bool haveIni = !iniPath.empty() && std::filesystem::is_regular_file(iniPath, ec);
    const util::IniFile ini(iniPath);
    auto read = [&](const char* key) {
        return haveIni ? ini.readString("SCREEN", key, "") : std::string();
    };
    auto load = [&](const char* key) {
        const std::string name = read(key);
        return name.empty() ? QImage() : LoadSkinImage(imageFolder + name, maxWidth, maxHeight);
    };

    // Both failure exits come before the timer and the view are made, so a skin that cannot load
    // leaves the form as it was. The other pictures are optional and stay null when their key is
    // absent.
    normalImage_ = load("Normal");
    if (normalImage_.isNull()) return false;
    surface_ = QImage(normalImage_.size(), QImage::Format_RGB32);
    if (surface_.isNull()) return false;

    if (form_ != nullptr) {
        const std::string key = read("TransparentColor");
        if (!key.empty()) {
            // Starting at -1 makes a component that sscanf could not fill fail the range test, so
            // an incomplete colour sets no key.
            int r = -1, g = -1, b = -1;
            if (std::sscanf(key.c_str(), "%d,%d,%d", &r, &g, &b) >= 0 && r >= 0 && r <= 255 &&
                g >= 0 && g <= 255 && b >= 0 && b <= 255) {
                // Red goes in the lowest byte: 255,0,128 becomes 0x8000FF.
                colorKey_ = static_cast<TColor>(r) | static_cast<TColor>(g) << 8 |
                            static_cast<TColor>(b) << 16;
            }
        }
    }
    maskFile_ = JoinSkinPath(imageFolder, read("Mask"));
    overImage_ = load("Over");
    downImage_ = load("Down");
    disableImage_ = load("Disable");
    hideImage_ = load("Hide");
    colorMaskImage_ = load("ColorMask");
    auto readInt = [&](const char* key) {
        int value = 0;
        const std::string text = read(key);
        return std::sscanf(text.c_str(), "%d", &value) == 1 ? value : 0;
    };
    offsetX_ = readInt("OffsetX");
    offsetY_ = readInt("OffsetY");

    for (size_t i = 0; i < kArrowCount; ++i) {
        arrowImages_[i] = LoadSkinImage(JoinSkinPath(folder, kArrowFiles[i]));
        const QImage& arrow = arrowImages_[i];
        // The pictures come in pairs, normal then disabled, so halving the index gives the
        // direction: 4 and 5 both give 2.
        const auto direction = static_cast<ArrowDirection>(i / 2);
        arrowKeyColors_[i] = arrow.isNull() ? 0 : ArrowKeyColor(arrow, direction);
    }

    // Without a loop there is no leave timer, so leaveTimer_ can be null in a working skin. It is
    // only set up here, not started.
    if (context_.loop() != nullptr) {
        leaveTimer_ = context_.loop()->createTimer();
        if (leaveTimer_) {
            leaveTimer_->setInterval(kMouseTimerMs);
            leaveTimer_->setCallback([this] { MouseTimer(); });
        }
    }

    if (image != nullptr) {
        view_ = image;
        externalView_ = true;
    } else if (form_ != nullptr) {
        view_ = new SkinView(form_);
    }
    if (view_ != nullptr) {
        view_->attachSkin(this);
        view_->setVisible(true);
    }

    if (haveIni) {
        for (const std::string& key : ini.keys("BUTTONPOS")) {
            const std::string value = ini.readString("BUTTONPOS", key, "");
            if (!value.empty()) addElement(value);
        }
    }

    // The deep copy lets elements be drawn on the surface while normalImage_ keeps the clean
    // background. No element is drawn by this step; RedrawButtons does that.
    surface_ = normalImage_.copy();
    surfaceFont_ = QFont();
    if (!context_.fontFace().isEmpty()) surfaceFont_.setFamily(context_.fontFace());
    fontCharset_ = context_.fontCharset();
    // 8 points at 96 dots per inch, rounded: (768 + 36) / 72 = 11 pixels.
    surfaceFont_.setPixelSize((8 * 96 + 36) / 72);

    if (view_ != nullptr) {
        view_->setGeometry(left, top, surface_.width(), surface_.height());
        Refresh(true);
    }
    return true;
}

TSkinButton* TSkin::addElement(const std::string& value) {
    ElementLine line = ScanElementLine(value);
    if (!line.usable() || normalImage_.isNull()) return nullptr;
    SkinRect r;
    // Sums of scanned numbers may overflow; do them wide and saturate.
    auto add = [](int a, int b) {
        const int64_t s = int64_t{a} + b;
        return static_cast<int>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
    };
    r.left = add(line.x, offsetX_);
    r.top = add(line.y, offsetY_);
    r.right = add(r.left, line.w);
    r.bottom = add(r.top, line.h);
    // Right and bottom are held to the last pixel of the picture: on one 200 wide, a right edge of
    // 250 becomes 199. Left and top are not limited.
    if (r.right >= normalImage_.width()) r.right = normalImage_.width() - 1;
    if (r.bottom >= normalImage_.height()) r.bottom = normalImage_.height() - 1;

    auto b = std::make_unique<TSkinButton>(line.name, r);
    b->BackColor =
        PixelColor(normalImage_, r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    // Text starts in the inverse of the element's middle pixel so that it stands out: 0x204060
    // gives 0xDFBF9F.
    const TColor inverse = b->BackColor ^ 0xFFFFFF;
    b->TextColor = inverse;
    b->FontNormal.Color = b->FontOver.Color = b->FontDown.Color = b->FontDisabled.Color = inverse;

    int e1 = line.e1, e2 = line.e2;
    if (e1 != ElementLine::kNoExtra) {
        // With neither e3 nor e4 given, the extras are slants, and a single one serves both sides.
        // A positive left slant and a negative right slant also narrow the caption: 6 and -6 take
        // 6 pixels off each end.
        if (line.e3 < 0 && line.e4 < 0) {
            if (e2 == ElementLine::kNoExtra) e2 = e1;
            b->SlantLeft = e1;
            b->SlantRight = e2;
            if (e1 > 0) b->CaptionRect.left += e1;
            if (e2 < 0) b->CaptionRect.right += e2;
        } else {
            // Otherwise the extras are a caption rectangle as left, top, width and height, in
            // picture coordinates without the skin's offset. Each direction is taken only if it
            // fits the element, independently of the other: in an element from 10 to 110, left 20
            // and width 50 give a caption from 20 to 70.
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
    // The vector holds pointers, so an element's address stays valid while later lines add more.
    elements_.push_back(std::move(b));
    return elements_.back().get();
}

bool TSkin::PlaceWindow(int left, int top, int right, int bottom, bool centre,
                        TColor maskKeyColor) {
    if (form_ == nullptr) return false;
    // An empty target area leaves the window where it is, but the mask below is still applied.
    if (view_ != nullptr && right - left > 0 && bottom - top > 0) {
        const int w = view_->width();
        const int h = view_->height();
        int x = left;
        int y = top;
        if (centre) {
            x += (right - left - w) / 2;
            y += (bottom - top - h) / 2;
        }
        const QSize screen = context_.screenSize();
        // The far edge is corrected before the near one, so a window larger than the screen keeps
        // its top left corner visible. On a screen 1920 wide, a 300-pixel window asked to stand at
        // 1800 moves to 1620.
        if (x + w > screen.width()) x = screen.width() - w;
        if (x < 0) x = 0;
        if (y + h > screen.height()) y = screen.height() - h;
        if (y < 0) y = 0;
        form_->setGeometry(x, y, w, h);
    }
    std::optional<std::vector<RegionRect>> rects;
    if (!maskFile_.empty()) {
        const util::FileRead file = util::ReadFile(maskFile_, util::kMaxPictureBytes);
        if (file.status == util::ReadStatus::Ok)
            rects = MaskRegion(reinterpret_cast<const uint8_t*>(file.bytes.data()),
                               file.bytes.size(), maskKeyColor);
    }
    // With no mask file, or one that gives no region, a mask set earlier is removed and the window
    // is a full rectangle again.
    if (!rects) {
        form_->clearMask();
        return true;
    }
    QRegion region;
    for (const RegionRect& r : *rects)
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // An empty QRegion would mean "no mask" to Qt; a window whose mask is all key colour
    // must show nothing, so give it a region outside itself.
    form_->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    return true;
}

bool TSkin::Refresh(bool force) {
    // Without a view nothing is shown and dirty_ keeps its value, even with force. The rubber band
    // is dropped first, so the view shows the surface without it.
    if ((force || dirty_) && view_ != nullptr) {
        rubberBand_ = {};
        view_->showSurface();
        dirty_ = false;
        return true;
    }
    return false;
}

void TSkin::SetSkinFont(const QString& faceName, int charset, bool relayout) {
    bool changed = false;
    if (!faceName.isEmpty() && faceName != surfaceFont_.family()) {
        surfaceFont_.setFamily(faceName);
        changed = true;
    }
    if (charset != fontCharset_) {
        fontCharset_ = charset;
        changed = true;
    }
    // The empty name stands for all elements. Without relayout the new font is only stored and
    // shows up as captions are next drawn.
    if (relayout && changed) RedrawButtons({}, true);
}

void TSkin::BringToFront() {
    if (view_ != nullptr) view_->raise();
}

const TSkinButton* TSkin::FindButton(std::string_view name) const {
    for (const auto& b : elements_) {
        // Elements taken out are passed over, so with two of the same name the first one still
        // present is found.
        if (b->present && b->Name == name) return b.get();
    }
    return nullptr;
}

TSkinButton* TSkin::find(std::string_view name) {
    return const_cast<TSkinButton*>(std::as_const(*this).FindButton(name));
}

TSkinButton& TSkin::own(const TSkinButton& element) {
    // Every element is made by its skin and handed out read-only; changing it is the skin's.
    Q_ASSERT(std::ranges::any_of(elements_, [&](const auto& b) { return b.get() == &element; }));
    return const_cast<TSkinButton&>(element);
}

void TSkin::RedrawButtons(std::string_view name, bool relayout) {
    auto redraw = [&](TSkinButton& b) {
        // Only an element whose hit area follows its text is laid out again, and before it is
        // drawn, because the new font can change that area.
        if (relayout && b.AutoHitArea) layoutCaption(b, b.Caption);
        DrawButton(b);
    };
    if (!name.empty()) {
        if (TSkinButton* b = find(name)) redraw(*b);
    } else {
        for (const auto& b : elements_) redraw(*b);
    }
    // One forced refresh after the loop shows all the redrawn elements together, and it runs even
    // when the name was not found.
    Refresh(true);
}

void TSkin::ResetMouse() {
    // Reports a released button in an inactive window, so the mouse routine itself settles the
    // state.
    HandleMouse(0, 0, false, false);
}

}  // namespace skin
