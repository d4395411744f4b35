// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures: 24-bit pixel images that code draws into, and the canvas of a window is one of them.
#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"

namespace vellora::platform {

class Picture {
  public:
    virtual ~Picture() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Copies the part src of `from` into the part dst of this picture, scaling when the two sizes differ.
    // `from` may be this picture itself (overlapping parts are copied as if through a temporary).
    // Parts reaching outside either picture are clipped. Transparency is not applied.
    virtual void CopyRect(const Rect& dst, const Picture& from, const Rect& src) = 0;

    // Draws the whole of `from` with its top-left corner at (x, y). When `from` is marked transparent,
    // its pixels of the transparent colour are left out.
    virtual void Draw(int x, int y, const Picture& from) = 0;

    // Draws a one-pixel line like a pen's line-to: from `from` up to, but not including, `to`.
    virtual void DrawLine(Point from, Point to, Rgb colour) = 0;

    virtual void Fill(const Rect& area, Rgb colour) = 0;

    // Becomes a copy of `from`: its size and its pixels. The transparency settings stay as they were.
    virtual void Assign(const Picture& from) = 0;

    // Marks the picture as drawn with transparency. The transparent colour is the bottom-left pixel at the
    // time of drawing unless one is set explicitly.
    virtual void SetTransparent(bool transparent) = 0;
    virtual bool Transparent() const = 0;
    virtual void SetTransparentColour(Rgb colour) = 0;

    // The colour at (x, y); black outside the picture. Meant for tests and for reading back pictures.
    virtual Rgb Pixel(int x, int y) const = 0;

    // Writes the picture as a 24-bit BMP file. Returns false when the file could not be written whole.
    virtual bool SaveBmp(const std::string& path) const = 0;
};

// Creates pictures. The virtual platform may hand out pictures that draw nothing, for speed.
class PictureFactory {
  public:
    virtual ~PictureFactory() = default;

    // A new picture of the given size, filled white.
    virtual std::unique_ptr<Picture> Create(int width, int height) = 0;

    // Loads a BMP file; nullptr when it is missing or cannot be decoded.
    virtual std::unique_ptr<Picture> LoadBmp(const std::string& path) = 0;
};

}  // namespace vellora::platform
