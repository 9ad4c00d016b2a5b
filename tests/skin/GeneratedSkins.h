// What the tests of the generated dialog skins share: loading a skin from the build's skins
// folder, rectangle relations, the language files, and the check that captions fit.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "SkinTestFixture.h"
#include "skin/Skin.h"
#include "util/Files.h"

namespace generated {

using skin::SkinRect;

inline bool Overlap(const SkinRect& a, const SkinRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const SkinRect& inner, const SkinRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The texts of one language file; line n holds text id n - 1.
inline QStringList LanguageTexts(const char* language) {
    QFile file(QString(M412_LANG_DIR) + "/" + language + ".txt");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

// How a caption must fit its element: one line within the width (left captions are indented
// 4 px, edits keep 4 px of frame and margin each side) or, wrapping, within the height.
enum Fit { kLeft, kCentre, kWrap, kEdit };

struct Caption {
    const char* ini;
    const char* name;
    int firstId;
    int lastId;  // a range of texts, as the mouse buttons
    // Without a text (ids 0): what the element must show, as an edit's longest entry; after
    // a text: what the program appends to it, as a number.
    const char* literal;
    int points;
    bool bold;
    Fit fit;
};

// Whether `area` holds `other`, which may then lie on it.
using Holds = std::function<bool(const skin::TSkinButton& area, const skin::TSkinButton& other)>;

class GeneratedSkinTest : public skintest::SkinTest {
protected:
    skin::TSkin& Skin(const char* ini) {
        auto& loaded = skins_[ini];
        if (!loaded)
            loaded = skin::TSkin::CreateSkin(context_, util::GetProgramFolder() + "skins/", ini,
                                             nullptr, nullptr, 0, 0, 0, 0);
        EXPECT_NE(loaded, nullptr) << ini;
        if (!loaded) throw std::runtime_error(std::string(ini) + " does not load");
        return *loaded;
    }

    SkinRect RectOf(const char* ini, const char* name) {
        const skin::TSkinButton* b = Skin(ini).FindButton(name);
        EXPECT_NE(b, nullptr) << ini << ": " << name;
        return b != nullptr ? b->Rect : SkinRect{};
    }

    // The window has exactly the named elements, and none lies on another but for the ones an
    // area holds. Those come after their area: a redraw of the whole window goes in element
    // order, so they are painted over the area's face.
    void ExpectElementsWithoutOverlaps(const char* ini, const std::vector<std::string>& names,
                                       const Holds& holds) {
        SCOPED_TRACE(ini);
        skin::TSkin& s = Skin(ini);
        for (const std::string& name : names) EXPECT_NE(s.FindButton(name), nullptr) << name;
        const auto elements = s.elements();
        EXPECT_EQ(elements.size(), names.size());
        for (size_t i = 0; i < elements.size(); ++i)
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const skin::TSkinButton& first = elements[i];
                const skin::TSkinButton& later = elements[j];
                if (!Overlap(first.Rect, later.Rect) || holds(first, later)) continue;
                if (holds(later, first)) {
                    ADD_FAILURE() << first.Name << " comes before " << later.Name
                                  << ", which holds it";
                } else {
                    ADD_FAILURE() << first.Name << " and " << later.Name << " overlap";
                }
            }
    }

    // Every caption fits its element in English, Simplified and Traditional Chinese, at the
    // size the program gives it, and is at least 18 px high for the taller Chinese glyphs.
    void ExpectCaptionsFit(std::span<const Caption> captions) {
        int lastId = 0;
        for (const Caption& c : captions) lastId = std::max(lastId, c.lastId);
        for (const char* language : {"en", "zh-CN", "zh-TW"}) {
            const QStringList texts = LanguageTexts(language);
            ASSERT_GT(texts.size(), lastId) << language;
            for (const Caption& c : captions) {
                const skin::TSkinButton* b = Skin(c.ini).FindButton(c.name);
                ASSERT_NE(b, nullptr) << c.ini << ": " << c.name;
                QFont font;
                font.setPixelSize((c.points * 96 + 36) / 72);
                font.setBold(c.bold);
                const QFontMetrics metrics(font);
                const SkinRect box = b->CaptionRect;
                const int room = box.width() - (c.fit == kEdit ? 8 : c.fit == kCentre ? 0 : 4);
                EXPECT_GE(box.height(), 18) << c.name;
                for (int id = c.firstId; id <= c.lastId; ++id) {
                    QString text = c.lastId > 0 ? texts[id].trimmed() : QString();
                    if (c.literal != nullptr) text += QString::fromUtf8(c.literal);
                    if (c.fit == kWrap) {
                        const QRect laid = metrics.boundingRect(QRect(0, 0, room, INT_MAX),
                                                                Qt::TextWordWrap, text);
                        EXPECT_LE(laid.width(), room) << language << ": " << c.name;
                        EXPECT_LE(laid.height(), box.height())
                            << language << ": " << c.name << " cuts \"" << text.toStdString()
                            << '"';
                    } else {
                        EXPECT_LE(metrics.horizontalAdvance(text), room)
                            << language << ": " << c.name << " cuts \"" << text.toStdString()
                            << '"';
                        EXPECT_LE(metrics.height(), box.height()) << language << ": " << c.name;
                    }
                }
            }
        }
    }

    std::map<std::string, std::unique_ptr<skin::TSkin>> skins_;
};

}  // namespace generated
