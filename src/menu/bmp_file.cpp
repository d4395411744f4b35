/*
 * Builds a complete BMP file in memory and returns it as a string of bytes. The row and image
 * sizes are worked out first, because the headers state them before any pixel is written. The
 * header numbers then go out through PutLe, which fixes their byte order whatever the host uses,
 * and the pixel rows follow, each padded to a multiple of four bytes.
 */
#include "menu/bmp_file.h"

#include <cstdint>

namespace vellora::menu {

namespace {

// Appends the low `bytes` bytes of value, lowest first: 2835 is 0x0B13 and goes out in four bytes
// as 13 0B 00 00. More than 4 bytes would shift past the width of the value.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp24(const platform::Picture& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    // Rounds the row up to a multiple of four, as BMP requires: 5 pixels take 15 bytes and give
    // 16, 4 pixels take 12 and stay at 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;

    std::string out;
    out.reserve(kHeaderBytes + imageBytes);
    out += "BM";
    PutLe(out, kHeaderBytes + imageBytes, 4);
    PutLe(out, 0, 4);
    // Offset of the pixel data from the start of the file; it follows the two headers directly
    // because a 24-bit picture has no palette.
    PutLe(out, kHeaderBytes, 4);
    PutLe(out, 40, 4);  // BITMAPINFOHEADER
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    // A positive height tells readers that the bottom row comes first, so the loop below has to
    // run from the last row up.
    PutLe(out, static_cast<std::uint32_t>(height), 4);
    PutLe(out, 1, 2);   // planes
    PutLe(out, 24, 2);  // bits per pixel
    PutLe(out, 0, 4);   // no compression
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4);  // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const platform::Rgb c = picture.Pixel(x, y);
            // BMP stores a pixel as blue, green, red.
            out.push_back(static_cast<char>(c.b));
            out.push_back(static_cast<char>(c.g));
            out.push_back(static_cast<char>(c.r));
        }
        // Fills the row up to rowBytes, measured from where the row began; a row of 5 pixels gets
        // one zero byte.
        out.append(rowStart + rowBytes - out.size(), '\0');
    }
    return out;
}

}  // namespace vellora::menu
