// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the virtual platform: MemoryPicture keeps its pixels in memory (tests read them back),
// NullPicture keeps only its size and draws nothing (the headless tool, for speed).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vellora::platform {

// A 24-bit RGB picture in memory. Copies between two MemoryPictures of equal part sizes map pixels one to
// one; scaled copies take the nearest source pixel (source x = src.left + (x - dst.left) * src.width /
// dst.width, likewise for y). Other Picture implementations are read through Pixel().
class MemoryPicture final : public Picture {
  public:
    MemoryPicture(int width, int height, Rgb fill = Rgb{255, 255, 255});

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void CopyRect(const Rect& dst, const Picture& from, const Rect& src) override;
    void Draw(int x, int y, const Picture& from) override;
    // Bresenham's line; `from` == `to` draws nothing.
    void DrawLine(Point from, Point to, Rgb colour) override;
    void Fill(const Rect& area, Rgb colour) override;
    void Assign(const Picture& from) override;
    void SetTransparent(bool transparent) override { transparent_ = transparent; }
    bool Transparent() const override { return transparent_; }
    void SetTransparentColour(Rgb colour) override { transparentColour_ = colour; }
    // The explicit transparent colour, else the bottom-left pixel.
    Rgb TransparentColour() const;
    Rgb Pixel(int x, int y) const override;
    bool SaveBmp(const std::string& path) const override;

    void SetPixel(int x, int y, Rgb colour);
    const std::vector<Rgb>& Pixels() const { return pixels_; }  // row-major, top row first

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    bool transparent_ = false;
    std::optional<Rgb> transparentColour_;
};

// A picture that has a size and nothing else: every drawing operation does nothing, Pixel() is black, and
// SaveBmp writes no file and reports success (a headless run keeps no pictures on disk).
class NullPicture final : public Picture {
  public:
    NullPicture(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void CopyRect(const Rect&, const Picture&, const Rect&) override {}
    void Draw(int, int, const Picture&) override {}
    void DrawLine(Point, Point, Rgb) override {}
    void Fill(const Rect&, Rgb) override {}
    void Assign(const Picture& from) override {
        width_ = from.Width();
        height_ = from.Height();
    }
    void SetTransparent(bool transparent) override { transparent_ = transparent; }
    bool Transparent() const override { return transparent_; }
    void SetTransparentColour(Rgb) override {}
    Rgb Pixel(int, int) const override { return Rgb{}; }
    bool SaveBmp(const std::string&) const override { return true; }

  private:
    int width_;
    int height_;
    bool transparent_ = false;
};

enum class PictureKind { Memory, Null };

// Hands out MemoryPictures or NullPictures. A null factory still reads a BMP file's header, so loading a
// missing or broken file fails alike with both kinds.
class VirtualPictureFactory final : public PictureFactory {
  public:
    explicit VirtualPictureFactory(PictureKind kind) : kind_(kind) {}

    PictureKind Kind() const { return kind_; }
    std::unique_ptr<Picture> Create(int width, int height) override;
    std::unique_ptr<Picture> LoadBmp(const std::string& path) override;

  private:
    PictureKind kind_;
};

}  // namespace vellora::platform
