#include "platform/bmp_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vellora::platform {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::int64_t kMaxPixels = 1 << 26;  // refuses absurd headers before allocating

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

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

std::optional<Header> ParseHeader(const std::vector<std::uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    Header h;
    h.dataOffset = U32(b, 10);
    h.infoSize = U32(b, 14);
    if (h.infoSize < 40 || 14 + h.infoSize > b.size()) return std::nullopt;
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
        if (at + 12 > b.size()) return std::nullopt;
        for (int i = 0; i < 3; ++i) h.masks[i] = U32(b, at + 4 * i);
    } else {
        return std::nullopt;
    }
    if (palettised) {
        const std::uint32_t full = 1u << h.bpp;
        if (h.colours == 0 || h.colours > full) h.colours = full;
    }
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bpp + 31) / 32) * 4;
    if (h.dataOffset < 14 + h.infoSize || h.dataOffset + stride * h.height > b.size()) return std::nullopt;
    return h;
}

std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    return static_cast<std::uint8_t>((value & mask) >> shift);
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<BmpImage> ReadBmpSize(const std::string& path) {
    const auto bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    const auto h = ParseHeader(*bytes);
    if (!h) return std::nullopt;
    BmpImage image;
    image.width = h->width;
    image.height = h->height;
    return image;
}

std::optional<BmpImage> ReadBmp(const std::string& path) {
    const auto bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    const auto header = ParseHeader(*bytes);
    if (!header) return std::nullopt;
    const Header& h = *header;
    const std::vector<std::uint8_t>& b = *bytes;

    std::vector<Rgb> palette;
    if (h.bpp <= 8) {
        const std::size_t at = 14 + h.infoSize;
        if (at + 4 * h.colours > h.dataOffset) return std::nullopt;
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
        const std::uint8_t* src = b.data() + h.dataOffset + stride * row;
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

bool WriteBmp24(const std::string& path, int width, int height, const std::vector<Rgb>& topDownPixels) {
    if (width <= 0 || height <= 0 ||
        topDownPixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    const std::size_t stride = ((static_cast<std::size_t>(width) * 3 + 3) / 4) * 4;
    const std::size_t dataSize = stride * height;
    std::vector<std::uint8_t> out(54 + dataSize, 0);
    auto put16 = [&out](std::size_t at, std::uint32_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(30, kBiRgb);
    put32(34, static_cast<std::uint32_t>(dataSize));
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + 54 + stride * (height - 1 - y);
        const Rgb* src = topDownPixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = src[x].b;
            row[3 * x + 1] = src[x].g;
            row[3 * x + 2] = src[x].r;
        }
    }

    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        file.flush();
        if (!file) {
            file.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace vellora::platform
