// SPDX-License-Identifier: GPL-3.0-or-later

// Reading Windows BMP files into top-down RGB pixels, and the one 24-bit form every picture is saved in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vellora::platform {

struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, top row first

    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Decodes an uncompressed (BI_RGB) BMP of 24 or 32 bits per pixel, or 1, 4 or 8 bits with a palette;
// 32-bit BI_BITFIELDS with the usual byte masks is read as well. Rows bottom-up (positive height) or
// top-down (negative height). nullopt when the file is missing, truncated or of another kind.
std::optional<BmpImage> ReadBmp(const std::string& path);

// Only the size, for pictures that keep no pixels. Reads just the header, and refuses every file that ReadBmp
// refuses by its header or its length; a file that cannot be read past the header, or that changes length
// while it is read, may still give a size here.
std::optional<BmpImage> ReadBmpSize(const std::string& path);

// The colour at (x, y) of the picture being encoded, y counted from the top.
using PixelSource = std::function<Rgb(int x, int y)>;

// The whole file of a 24-bit BI_RGB BMP: a 14-byte file header and a 40-byte BITMAPINFOHEADER (biSizeImage
// filled in, 2835 pixels per metre, no palette), then the rows bottom-up, each padded to 4 bytes. Empty when
// width or height is not positive: no reader takes a BMP without pixels.
std::string EncodeBmp24(int width, int height, const PixelSource& pixel);
std::string EncodeBmp24(const Picture& picture);

// Writes EncodeBmp24(picture) to `path` with WriteFileAtomically, so a failed write never leaves a partial
// file there. Returns false when the file could not be written whole, or the picture has no pixels.
bool WriteBmp24(const std::string& path, const Picture& picture);

}  // namespace vellora::platform
