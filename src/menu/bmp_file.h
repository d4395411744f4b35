// The BMP form the per-slot pictures are written in: uncompressed 24 bits per pixel, bottom-up rows.
#pragma once

#include <string>

#include "platform/picture.h"

namespace vellora::menu {

// The whole BMP file of `picture`.
std::string EncodeBmp24(const platform::Picture& picture);

}  // namespace vellora::menu
