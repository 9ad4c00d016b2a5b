#include "skin/SkinImage.h"

#include <bit>

#include "skin/Bmp.h"
#include "util/Fields.h"
#include "util/Files.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cctype>

namespace skin {

namespace {

// Far beyond any window picture; a forged header must not make us allocate gigabytes.
constexpr JDIMENSION kMaxJpegSide = 16384;

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<long>(tail.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Only plain data lives across setjmp here: the image is allocated before the jump point
// can be reached again and freed by its owner on every path.
bool DecodeInto(jpeg_decompress_struct& info, const uint8_t* data, size_t size, QImage& out) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.do_block_smoothing = FALSE;
    info.out_color_space = JCS_EXT_BGRA;  // the byte order of Format_RGB32 in memory
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxJpegSide ||
        info.image_height > kMaxJpegSide)
        return false;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) return false;
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB32);
    if (out.isNull()) return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::string JoinSkinPath(const std::string& folder, const std::string& file) {
    std::string path = folder + file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

QImage DecodeJpeg(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return {};
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = IgnoreJpegMessage;
    QImage image;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    const bool ok = DecodeInto(info, data, size, image);
    jpeg_destroy_decompress(&info);
    return ok ? image : QImage();
}

// Uncompressed 24-bit BMPs (what skins are made of) straight into a 32-bit surface, without
// Qt's general reader and a second conversion. Anything else: a null image.
QImage DecodeBmp24(const uint8_t* data, size_t size) {
    const std::optional<bmp::Header> header = bmp::ReadHeader(data, size);
    if (!header || header->bitCount != 24 || header->compression != bmp::kRgb) return {};
    const bmp::Header& h = *header;
    if (h.width > 16384 || h.height > 16384 || !bmp::PixelsInside(h, size)) return {};
    const uint64_t stride = bmp::Stride(h);
    QImage image(h.width, h.height, QImage::Format_RGB32);
    for (int y = 0; y < h.height; ++y) {
        const int row = h.topDown ? y : h.height - 1 - y;  // bottom-up unless said otherwise
        const uint8_t* in = data + h.pixelOffset + stride * static_cast<uint64_t>(row);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < h.width; ++x, in += 3)
            out[x] = 0xFF000000u | in[2] << 16 | in[1] << 8 | in[0];
    }
    return image;
}

namespace {

// A channel of `mask` widened to 8 bits by repeating its high bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return value >> (bits - 8);
    uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits) wide = wide << bits | value;
    return wide >> (((8 + bits - 1) / bits) * bits - 8);
}

// The palette as 0xAARRGGBB, missing entries black.
std::vector<QRgb> Palette(const uint8_t* data, size_t size, const bmp::Header& h) {
    const uint32_t entries =
        h.colorsUsed == 0 || h.colorsUsed > 256 ? 1u << h.bitCount : h.colorsUsed;
    std::vector<QRgb> palette(256, 0xFF000000u);
    const uint64_t start = 14 + uint64_t{h.infoSize};
    for (uint32_t i = 0; i < entries && i < 256; ++i) {
        const uint64_t at = start + uint64_t{i} * h.paletteEntryBytes;
        if (at + h.paletteEntryBytes > size) break;
        palette[i] =
            0xFF000000u | uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 1]} << 8 | data[at];
    }
    return palette;
}

}  // namespace

// OS/2 palette pictures, 16-bit (5-5-5, or any bit fields) and RLE-compressed pictures, with
// 16-bit channels widened by repeating their high bits (31 of 5 bits is 255, so white stays
// white and a colour key matches). A file shorter than its pixel data says is refused. A null
// image for anything else, which the caller may hand to a general reader.
QImage DecodeBmpOther(const uint8_t* data, size_t size) {
    using namespace bmp;
    const std::optional<Header> header = ReadHeader(data, size);
    if (!header) return {};
    const Header& h = *header;
    QImage image(h.width, h.height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto rowOf = [&](int y) { return h.topDown ? y : h.height - 1 - y; };

    if (h.compression == kRle8 || h.compression == kRle4) {
        const auto indices = DecodeRle(data, size, h);
        if (!indices) return {};
        const std::vector<QRgb> palette = Palette(data, size, h);
        for (int y = 0; y < h.height; ++y) {
            const uint8_t* in = indices->data() + static_cast<size_t>(rowOf(y)) * h.width;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < h.width; ++x) out[x] = palette[in[x]];
        }
        return image;
    }

    if (h.paletteEntryBytes == 3 && h.bitCount <= 8) {
        // OS/2 files often carry a shorter palette than their depth allows, which Qt's reader
        // refuses; the indices are read here (a missing entry is black).
        if (!PixelsInside(h, size)) return {};
        const std::vector<QRgb> palette = Palette(data, size, h);
        const uint64_t stride = Stride(h);
        const uint32_t bits = h.bitCount;
        const uint32_t mask = (1u << bits) - 1;
        for (int y = 0; y < h.height; ++y) {
            const uint8_t* in = data + h.pixelOffset + stride * static_cast<uint64_t>(rowOf(y));
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < h.width; ++x) {
                const uint64_t bit = uint64_t{static_cast<uint32_t>(x)} * bits;
                const uint32_t shift = 8 - bits - static_cast<uint32_t>(bit % 8);
                out[x] = palette[(in[bit / 8] >> shift) & mask];
            }
        }
        return image;
    }

    if (h.bitCount != 16 || (h.compression != kRgb && h.compression != kBitfields)) return {};
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 5-5-5 unless the file names its fields
    if (h.compression == kBitfields) {
        // Right after the 40-byte header, where the later headers keep them too.
        if (14 + 40 + 12 > size) return {};
        const uint8_t* at = data + 14 + 40;
        for (int i = 0; i < 3; ++i) masks[i] = util::ReadU32(at + 4 * i) & 0xFFFF;
    }
    if (!PixelsInside(h, size)) return {};  // truncated: refused, never read past the end
    const uint64_t stride = Stride(h);
    for (int y = 0; y < h.height; ++y) {
        const uint8_t* in = data + h.pixelOffset + stride * static_cast<uint64_t>(rowOf(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < h.width; ++x) {
            const uint32_t pixel = util::ReadU16(in + 2 * x);
            out[x] = 0xFF000000u | Channel(pixel, masks[0]) << 16 | Channel(pixel, masks[1]) << 8 |
                     Channel(pixel, masks[2]);
        }
    }
    return image;
}

QImage LoadSkinImage(const std::string& path, int maxWidth, int maxHeight) {
    if (path.empty()) return {};
    // Opened without blocking, a regular file only, and never read beyond a generous cap.
    const util::FileRead file = util::ReadFile(path, util::kMaxPictureBytes);
    if (file.status != util::ReadStatus::Ok) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.bytes.data());
    const size_t size = file.bytes.size();
    QImage image;
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) {
        image = DecodeJpeg(bytes, size);
    } else {
        image = DecodeBmp24(bytes, size);
        if (image.isNull()) image = DecodeBmpOther(bytes, size);
        // Other depths go to Qt's reader, but only whole files: a short one would come back
        // with pixels from memory nobody wrote.
        const std::optional<bmp::Header> header = bmp::ReadHeader(bytes, size);
        if (image.isNull() && header && header->compression != bmp::kRle8 &&
            header->compression != bmp::kRle4 && bmp::PixelsInside(*header, size))
            image.loadFromData(bytes, static_cast<int>(size), "BMP");
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const int width = maxWidth > 0 && maxWidth < image.width() ? maxWidth : image.width();
    const int height = maxHeight > 0 && maxHeight < image.height() ? maxHeight : image.height();
    if (width != image.width() || height != image.height()) image = image.copy(0, 0, width, height);
    return image;
}

}  // namespace skin
