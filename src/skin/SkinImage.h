#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

namespace skin {

// folder + file, with the skin files' backslashes turned into this system's separators.
[[nodiscard]] std::string JoinSkinPath(const std::string& folder, const std::string& file);
// The folder part of a path, with its trailing separator ("" when there is none).
[[nodiscard]] std::string DirectoryOf(const std::string& path);

// A skin picture as a Format_RGB32 image: names ending in ".jpg"/".jpeg" (any case) are
// decoded as JPEG, every other name as a Windows bitmap. A missing, undecodable or empty
// file gives a null image. maxWidth / maxHeight above 0 cut the picture (left / top part
// kept).
[[nodiscard]] QImage LoadSkinImage(const std::string& path, int maxWidth = 0, int maxHeight = 0);

// JPEG bytes in the fastest decoding mode; null on any decoding error.
[[nodiscard]] QImage DecodeJpeg(const uint8_t* data, size_t size);

}  // namespace skin
