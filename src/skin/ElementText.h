#pragma once

namespace skin {

// An element of a skin and the id of the text a window puts on it: the rows of the windows'
// element tables.
struct ElementText {
    const char* element;
    int text;
};

}  // namespace skin
