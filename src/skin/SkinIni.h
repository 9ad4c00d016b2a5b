#pragma once

#include <string>
#include <string_view>

namespace skin {

// One "BUTTONPOS" value, "name,kind-text x,y,w,h[,e1,e2[,e3,e4]]", as the scan
// "%[^,],%[^0-9]%d,%d,%d,%d,%d,%d,%d,%d" reads it. Fields the scan does not reach keep their
// defaults. The kind-text may be empty; the scan then goes on with x.
struct ElementLine {
    static constexpr int kNoExtra = -32768;
    static constexpr size_t kMaxText = 259;

    std::string name;
    std::string kindText;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int e1 = kNoExtra;
    int e2 = kNoExtra;
    int e3 = -1;
    int e4 = -1;
    // False when the name or the kind-text is longer than kMaxText: such a line is dropped
    // instead of being cut, so a long name never turns into another element's name.
    bool fits = true;

    // The line makes an element (the image checks are the loader's).
    [[nodiscard]] bool usable() const { return fits && !name.empty() && w > 0 && h > 0; }
};

[[nodiscard]] ElementLine ScanElementLine(std::string_view value);

}  // namespace skin
