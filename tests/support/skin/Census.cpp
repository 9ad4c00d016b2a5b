/*
 * Clicks through a window's elements one at a time and fails the test for each click without a
 * visible or reported effect. A first opening collects the names and checks the exemption list;
 * then each name gets its own open, click and close, so no click sees the results of another. The
 * effect is judged by comparing two snapshots, both taken with the pointer away from the view.
 */
#include "Census.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SkinDriver.h"
#include "skin/SkinButton.h"
#include "skin/SkinView.h"

namespace skintest {

namespace {

struct Look {
    QImage picture;
    bool visible = false;
    Qt::WindowStates windowState;
    std::string state;
    bool operator==(const Look&) const = default;
};

// Pending events run first, so the picture includes repaints and changes a click has queued. A
// null window gives an empty, invisible look, so a click that destroys its window counts as a
// change.
Look LookOf(QWidget* window, const CensusUse& use) {
    QCoreApplication::processEvents();
    Look look;
    if (window != nullptr) {
        look.visible = window->isVisible();
        look.windowState = window->windowState();
        look.picture = window->grab().toImage();
    }
    if (use.state) look.state = use.state();
    return look;
}

// "Tab*" matches "Tab1" and also "Tab" itself; a star anywhere but at the end is an ordinary
// character.
bool Matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == name;
}

}  // namespace

std::vector<std::string> RunCensus(const CensusUse& use) {
    SCOPED_TRACE(use.name);
    // Names are copied as text, because the skin they come from ends with close and each round
    // looks them up in a new one.
    std::vector<std::string> names;
    {
        skin::TSkin* skin = use.open();
        if (skin == nullptr) {
            ADD_FAILURE() << use.name << ": the window did not open";
            return {};
        }
        for (const skin::TSkinButton& b : skin->elements())
            if (b.Visible && b.Enabled && !b.Main.rect().isEmpty()) names.push_back(b.Name);
        for (const auto& [pattern, why] : use.noEffect) {
            const bool known = std::ranges::any_of(
                skin->elements(), [&](const auto& b) { return Matches(pattern, b.Name); });
            EXPECT_TRUE(known) << "listed as without effect, but not in the skin: " << pattern;
        }
        use.close();
    }
    EXPECT_FALSE(names.empty()) << use.name << ": nothing to click";
    if (std::getenv("M412_CENSUS_LIST") != nullptr)
        for (const std::string& n : names)
            std::fprintf(stderr, "%s: %s\n", use.name.c_str(), n.c_str());
    for (const std::string& name : names) {
        // An exempt element is still clicked and must still be found; just the comparison is
        // skipped.
        const bool exempt = std::any_of(use.noEffect.begin(), use.noEffect.end(),
                                        [&](const auto& e) { return Matches(e.first, name); });
        skin::TSkin* skin = use.open();
        if (skin == nullptr || skin->view() == nullptr) {
            ADD_FAILURE() << use.name << ": the window did not open again";
            return names;
        }
        SkinDriver driver(*skin);
        // The click may delete the view or its window; these pointers then turn null instead of
        // dangling.
        QPointer<QWidget> view = skin->view();
        QPointer<QWidget> window = view->window();
        driver.Leave();
        const Look before = LookOf(window, use);
        const bool clicked = driver.Click(name);
        EXPECT_TRUE(clicked) << name;
        // The pointer goes away again, so a hover look is not taken for an effect.
        if (view && view->isVisible()) driver.Leave();
        const Look after = LookOf(window, use);
        if (!exempt) {
            EXPECT_FALSE(before == after) << "a click on \"" << name << "\" changed nothing";
        }
        use.close();
    }
    return names;
}

}  // namespace skintest
