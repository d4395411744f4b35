// SPDX-License-Identifier: GPL-3.0-or-later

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

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const Rect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Calls copy(x, y, sx, sy) for every target pixel (x, y) of `clip` (a part of `dst`) whose nearest source
// pixel, sx = src.left + (x - dst.left) * sw / dw and likewise sy, lies inside the source picture.
template <typename Copy>
void ForEachCopiedPixel(const Rect& dst, const Rect& src, const Rect& clip, int fromW, int fromH,
                        const Copy& copy) {
    const std::int64_t dw = dst.width(), dh = dst.height(), sw = src.width(), sh = src.height();
    const std::int64_t firstX = static_cast<std::int64_t>(clip.left - dst.left) * sw;  // never negative
    for (int y = clip.top; y < clip.bottom; ++y) {
        const int sy = src.top + static_cast<int>(static_cast<std::int64_t>(y - dst.top) * sh / dh);
        if (sy < 0 || sy >= fromH) continue;
        // The quotient and remainder of (x - dst.left) * sw / dw, stepped along the row without dividing.
        std::int64_t q = firstX / dw, r = firstX % dw;
        for (int x = clip.left; x < clip.right; ++x) {
            const int sx = src.left + static_cast<int>(q);
            if (sx >= 0 && sx < fromW) copy(x, y, sx, sy);
            q += sw / dw;
            r += sw % dw;
            if (r >= dw) {
                r -= dw;
                ++q;
            }
        }
    }
}

}  // namespace

void MemoryPicture::CopyRect(const Rect& dst, const Picture& from, const Rect& src) {
    if (dst.width() <= 0 || dst.height() <= 0 || src.width() <= 0 || src.height() <= 0) return;
    const Rect whole{0, 0, width_, height_};
    const Rect clip = Intersect(dst, whole);
    if (Empty(clip)) return;
    const int fromW = from.Width(), fromH = from.Height();

    if (&from == this) {
        // Pixels both read and written are saved first, so that every pixel copies its old colour whatever
        // the overlap; the others are read in place, as nothing writes them.
        const Rect both = Intersect(clip, Intersect(src, whole));
        if (!Empty(both)) {
            MemoryPicture saved(both.width(), both.height());
            saved.CopyRect(Rect{0, 0, both.width(), both.height()}, *this, both);
            ForEachCopiedPixel(dst, src, clip, fromW, fromH, [&](int x, int y, int sx, int sy) {
                const bool isSaved = sx >= both.left && sx < both.right && sy >= both.top && sy < both.bottom;
                At(x, y) = isSaved ? saved.At(sx - both.left, sy - both.top) : At(sx, sy);
            });
            return;
        }
    }
    if (const auto* memory = dynamic_cast<const MemoryPicture*>(&from)) {
        ForEachCopiedPixel(dst, src, clip, fromW, fromH,
                           [&](int x, int y, int sx, int sy) { At(x, y) = memory->At(sx, sy); });
    } else {
        ForEachCopiedPixel(dst, src, clip, fromW, fromH,
                           [&](int x, int y, int sx, int sy) { At(x, y) = from.Pixel(sx, sy); });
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

void MemoryPicture::Assign(const Picture& from) {
    if (&from == this) return;
    if (const auto* memory = dynamic_cast<const MemoryPicture*>(&from)) {
        width_ = memory->width_;
        height_ = memory->height_;
        pixels_ = memory->pixels_;
        return;
    }
    width_ = std::max(from.Width(), 0);
    height_ = std::max(from.Height(), 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Rgb{});
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) At(x, y) = from.Pixel(x, y);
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
