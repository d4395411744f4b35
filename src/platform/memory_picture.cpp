#include "platform/memory_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/bmp_file.h"

namespace vellora::platform {

MemoryPicture::MemoryPicture(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Rgb MemoryPicture::Pixel(int x, int y) const {
    return Inside(x, y) ? At(x, y) : Rgb{};
}

void MemoryPicture::SetPixel(int x, int y, Rgb colour) {
    if (Inside(x, y)) At(x, y) = colour;
}

Rgb MemoryPicture::TransparentColour() const {
    if (transparentColour_) return *transparentColour_;
    return Pixel(0, height_ - 1);
}

void MemoryPicture::CopyRect(const Rect& dst, const Picture& from, const Rect& src) {
    const int dw = dst.width(), dh = dst.height(), sw = src.width(), sh = src.height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (&from == this) {
        const MemoryPicture copy = *this;  // overlapping parts copy as if through a temporary
        CopyRect(dst, copy, src);
        return;
    }
    const auto* memory = dynamic_cast<const MemoryPicture*>(&from);
    const int fromW = from.Width(), fromH = from.Height();

    const int x0 = std::max(dst.left, 0), x1 = std::min(dst.right, width_);
    const int y0 = std::max(dst.top, 0), y1 = std::min(dst.bottom, height_);
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<int> sourceX(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        sourceX[x - x0] = src.left + static_cast<int>(static_cast<std::int64_t>(x - dst.left) * sw / dw);

    for (int y = y0; y < y1; ++y) {
        const int sy = src.top + static_cast<int>(static_cast<std::int64_t>(y - dst.top) * sh / dh);
        if (sy < 0 || sy >= fromH) continue;
        for (int x = x0; x < x1; ++x) {
            const int sx = sourceX[x - x0];
            if (sx < 0 || sx >= fromW) continue;
            At(x, y) = memory != nullptr ? memory->At(sx, sy) : from.Pixel(sx, sy);
        }
    }
}

void MemoryPicture::Draw(int x, int y, const Picture& from) {
    if (&from == this) {
        const MemoryPicture copy = *this;
        Draw(x, y, copy);
        return;
    }
    const auto* memory = dynamic_cast<const MemoryPicture*>(&from);
    const bool transparent = from.Transparent();
    const Rgb key = memory != nullptr ? memory->TransparentColour() : from.Pixel(0, from.Height() - 1);
    const int fromW = from.Width(), fromH = from.Height();
    for (int fy = std::max(0, -y); fy < fromH && y + fy < height_; ++fy) {
        for (int fx = std::max(0, -x); fx < fromW && x + fx < width_; ++fx) {
            const Rgb p = memory != nullptr ? memory->At(fx, fy) : from.Pixel(fx, fy);
            if (transparent && p == key) continue;
            At(x + fx, y + fy) = p;
        }
    }
}

void MemoryPicture::DrawLine(Point from, Point to, Rgb colour) {
    // Bresenham along the major axis; the minor coordinate steps when the error passes half a pixel, so
    // ties keep the earlier row or column. The end point is the first pixel not drawn.
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int x = from.x, y = from.y;
    if (dx >= dy) {
        int err = dx / 2;
        for (int i = 0; i < dx; ++i) {
            SetPixel(x, y, colour);
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < dy; ++i) {
            SetPixel(x, y, colour);
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

void MemoryPicture::Fill(const Rect& area, Rgb colour) {
    const int x0 = std::max(area.left, 0), x1 = std::min(area.right, width_);
    const int y0 = std::max(area.top, 0), y1 = std::min(area.bottom, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) At(x, y) = colour;
}

bool MemoryPicture::SaveBmp(const std::string& path) const {
    return WriteBmp24(path, *this);
}

std::unique_ptr<Picture> VirtualPictureFactory::Create(int width, int height) {
    if (kind_ == PictureKind::Null) return std::make_unique<NullPicture>(width, height);
    return std::make_unique<MemoryPicture>(width, height);
}

std::unique_ptr<Picture> VirtualPictureFactory::LoadBmp(const std::string& path) {
    if (kind_ == PictureKind::Null) {
        const auto size = ReadBmpSize(path);
        if (!size) return nullptr;
        return std::make_unique<NullPicture>(size->width, size->height);
    }
    const auto image = ReadBmp(path);
    if (!image) return nullptr;
    auto picture = std::make_unique<MemoryPicture>(image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) picture->SetPixel(x, y, image->At(x, y));
    return picture;
}

}  // namespace vellora::platform
