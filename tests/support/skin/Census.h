#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skin/Skin.h"

namespace skintest {

// One use of a window for the census of its elements: how to open it fresh in the state the
// use is about, and what besides the window's picture a click may change.
struct CensusUse {
    std::string name;
    // Opens a fresh window of the use; its skin (null fails the census).
    std::function<skin::TSkin*()> open;
    // Ends what `open` made, after each element's click.
    std::function<void()> close;
    // Everything else a click may change, as text: questions asked, files, the keyboard...
    std::function<std::string()> state = {};
    // Elements whose click changes nothing in this state, by name or "prefix*", with the
    // reason (each must still be in the skin).
    std::vector<std::pair<std::string, std::string>> noEffect = {};
};

// Clicks each element the use's skin file gives that is visible and enabled when the window
// opens, once, on a fresh window, through real mouse events, and reports (as a test failure)
// every one whose click changed neither the window's picture nor its visibility nor `state`,
// unless it is listed; also every listed name the skin does not have. Returns the names
// clicked.
std::vector<std::string> RunCensus(const CensusUse& use);

}  // namespace skintest
