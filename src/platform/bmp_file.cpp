// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/file_io.h"

namespace vellora::platform {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::int64_t kMaxPixels = 1 << 26;  // refuses absurd headers before allocating

std::uint32_t U16(const std::uint8_t* b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::uint8_t* b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The most of a file the header is read from: the 14-byte file header, a 40-byte info header and the three
// colour masks after it.
constexpr std::size_t kHeaderBytes = 14 + 40 + 12;
// The most of a file that is read: the largest picture accepted at 32 bits with room for headers (a longer
// file is decoded from its beginning, as if it ended there).
constexpr std::size_t kMaxFileBytes = 4 * static_cast<std::size_t>(kMaxPixels) + (1 << 20);

struct Header {
    int width = 0;
    int height = 0;  // positive
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = 0;
    std::size_t infoSize = 0;
    std::size_t dataOffset = 0;
    std::uint32_t colours = 0;
    std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
};

// The header of a file of `fileSize` bytes whose first bytes are `b` (at least its first kHeaderBytes, or
// all of it when shorter). nullopt when the header is of a kind not read, or places the palette or the
// pixels beyond the end of the file.
std::optional<Header> ParseHeader(std::string_view bytes, std::size_t fileSize) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (bytes.size() < 54 || fileSize < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    Header h;
    h.dataOffset = U32(b, 10);
    h.infoSize = U32(b, 14);
    if (h.infoSize < 40 || 14 + h.infoSize > fileSize) return std::nullopt;
    const auto w = static_cast<std::int32_t>(U32(b, 18));
    const auto hh = static_cast<std::int32_t>(U32(b, 22));
    h.bpp = static_cast<int>(U16(b, 28));
    h.compression = U32(b, 30);
    h.colours = U32(b, 46);
    if (w <= 0 || hh == 0 || hh == INT32_MIN) return std::nullopt;
    h.width = w;
    h.topDown = hh < 0;
    h.height = hh < 0 ? -hh : hh;
    if (static_cast<std::int64_t>(h.width) * h.height > kMaxPixels) return std::nullopt;
    const bool palettised = h.bpp == 1 || h.bpp == 4 || h.bpp == 8;
    if (h.compression == kBiRgb) {
        if (!palettised && h.bpp != 24 && h.bpp != 32) return std::nullopt;
    } else if (h.compression == kBiBitfields && h.bpp == 32) {
        const std::size_t at = 14 + 40;  // masks follow a 40-byte header, or sit inside a longer one
        if (at + 12 > bytes.size() || at + 12 > fileSize) return std::nullopt;
        for (int i = 0; i < 3; ++i) h.masks[i] = U32(b, at + 4 * i);
    } else {
        return std::nullopt;
    }
    if (palettised) {
        const std::uint32_t full = 1u << h.bpp;
        if (h.colours == 0 || h.colours > full) h.colours = full;
        // The palette sits between the info header and the pixels.
        if (14 + h.infoSize + 4 * static_cast<std::size_t>(h.colours) > h.dataOffset) return std::nullopt;
    }
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bpp + 31) / 32) * 4;
    if (h.dataOffset < 14 + h.infoSize || h.dataOffset + stride * h.height > fileSize) return std::nullopt;
    return h;
}

std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    return static_cast<std::uint8_t>((value & mask) >> shift);
}

}  // namespace

std::optional<BmpImage> ReadBmpSize(const std::string& path) {
    const FileRead read = ReadFileLimited(path, kHeaderBytes);
    if (read.status != FileRead::Status::Ok) return std::nullopt;
    const std::size_t fileSize = static_cast<std::size_t>(std::min<std::uint64_t>(read.size, kMaxFileBytes));
    const auto h = ParseHeader(read.bytes, fileSize);
    if (!h) return std::nullopt;
    BmpImage image;
    image.width = h->width;
    image.height = h->height;
    return image;
}

std::optional<BmpImage> ReadBmp(const std::string& path) {
    // A pipe or other non-regular file is refused by the read, so it cannot hang the reader.
    const FileRead read = ReadFileLimited(path, kMaxFileBytes);
    if (read.status != FileRead::Status::Ok) return std::nullopt;
    const auto header = ParseHeader(read.bytes, read.bytes.size());
    if (!header) return std::nullopt;
    const Header& h = *header;
    const auto* b = reinterpret_cast<const std::uint8_t*>(read.bytes.data());

    std::vector<Rgb> palette;
    if (h.bpp <= 8) {
        const std::size_t at = 14 + h.infoSize;
        for (std::uint32_t i = 0; i < h.colours; ++i)
            palette.push_back(Rgb{b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i]});
    }

    BmpImage image;
    image.width = h.width;
    image.height = h.height;
    image.pixels.resize(static_cast<std::size_t>(h.width) * h.height);
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bpp + 31) / 32) * 4;
    for (int row = 0; row < h.height; ++row) {
        const int y = h.topDown ? row : h.height - 1 - row;
        const std::uint8_t* src = b + h.dataOffset + stride * row;
        Rgb* dst = image.pixels.data() + static_cast<std::size_t>(y) * h.width;
        for (int x = 0; x < h.width; ++x) {
            switch (h.bpp) {
                case 24:
                    dst[x] = Rgb{src[3 * x + 2], src[3 * x + 1], src[3 * x]};
                    break;
                case 32: {
                    std::uint32_t v;
                    std::memcpy(&v, src + 4 * x, 4);  // little-endian host
                    dst[x] = h.compression == kBiBitfields
                                 ? Rgb{Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2])}
                                 : Rgb{src[4 * x + 2], src[4 * x + 1], src[4 * x]};
                    break;
                }
                default: {
                    const int bit = x * h.bpp;
                    const int shift = 8 - h.bpp - (bit % 8);
                    const std::uint32_t index = (src[bit / 8] >> shift) & ((1u << h.bpp) - 1u);
                    dst[x] = index < palette.size() ? palette[index] : Rgb{};
                }
            }
        }
    }
    return image;
}

std::string EncodeBmp24(int width, int height, const PixelSource& pixel) {
    if (width <= 0 || height <= 0) return {};
    constexpr std::size_t kWrittenHeaderBytes = 14 + 40;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t dataSize = stride * static_cast<std::size_t>(height);
    std::string out(kWrittenHeaderBytes + dataSize, '\0');
    auto put = [&out](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, static_cast<std::uint32_t>(out.size()), 4);
    put(10, kWrittenHeaderBytes, 4);
    put(14, 40, 4);  // BITMAPINFOHEADER
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);  // positive: rows bottom-up
    put(26, 1, 2);                                   // planes
    put(28, 24, 2);                                  // bits per pixel
    put(30, kBiRgb, 4);
    put(34, static_cast<std::uint32_t>(dataSize), 4);
    put(38, 2835, 4);  // 72 dpi
    put(42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        char* row = out.data() + kWrittenHeaderBytes + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            row[3 * x] = static_cast<char>(c.b);
            row[3 * x + 1] = static_cast<char>(c.g);
            row[3 * x + 2] = static_cast<char>(c.r);
        }
    }
    return out;
}

std::string EncodeBmp24(const Picture& picture) {
    return EncodeBmp24(picture.Width(), picture.Height(),
                       [&picture](int x, int y) { return picture.Pixel(x, y); });
}

bool WriteBmp24(const std::string& path, const Picture& picture) {
    const std::string bytes = EncodeBmp24(picture);
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

}  // namespace vellora::platform
