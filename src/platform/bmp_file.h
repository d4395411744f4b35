// Reading and writing Windows BMP files in memory-independent form: a top-down array of RGB pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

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

// Only the size from the header of a file ReadBmp would accept (for pictures that keep no pixels).
std::optional<BmpImage> ReadBmpSize(const std::string& path);

// Writes a 24-bit BI_RGB BMP, rows bottom-up, each padded to 4 bytes. The file is written under a
// temporary name and renamed into place, so a failed write never leaves a partial file at `path`.
// Returns false when the file could not be written whole.
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<Rgb>& topDownPixels);

}  // namespace vellora::platform
