// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/picture.h"

namespace vellora::qt {

// A picture held as a QImage of 32-bit RGB pixels. Drawing without transparency and copying rectangles are
// QPainter blits (nearest-neighbour when scaling); transparent drawing uses an alpha copy of the picture made
// for its current transparent colour and kept until the picture or that colour changes.
class QtPicture : public platform::Picture {
  public:
    QtPicture(int width, int height);
    explicit QtPicture(QImage image);

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void CopyRect(const platform::Rect& dst, const platform::Picture& from,
                  const platform::Rect& src) override;
    void Draw(int x, int y, const platform::Picture& from) override;
    void DrawLine(platform::Point from, platform::Point to, platform::Rgb colour) override;
    void Fill(const platform::Rect& area, platform::Rgb colour) override;
    void Assign(const platform::Picture& from) override;
    void SetTransparent(bool transparent) override;
    bool Transparent() const override { return transparent_; }
    void SetTransparentColour(platform::Rgb colour) override;
    platform::Rgb Pixel(int x, int y) const override;
    bool SaveBmp(const std::string& path) const override;

    const QImage& image() const { return image_; }
    // Replaces the pixels (the size may change); the new area counts as drawn.
    void SetImage(QImage image);

  protected:
    // Called after every change of the pixels with the part that changed (already clipped).
    virtual void Changed(const QRect& /*area*/) {}

  private:
    // `from` as a QImage; pictures of other platforms are read pixel by pixel.
    static QImage ImageOf(const platform::Picture& from);
    // The picture with its transparent colour made fully transparent.
    const QImage& TransparentImage() const;
    QRgb Key() const;
    void Touch(const QRect& area);

    QImage image_;
    bool transparent_ = false;
    bool explicitColour_ = false;
    QRgb colour_ = 0;
    std::uint64_t generation_ = 0;
    mutable std::uint64_t cacheGeneration_ = ~std::uint64_t{0};
    mutable QRgb cacheKey_ = 0;
    mutable QImage cache_;
};

class QtPictureFactory final : public platform::PictureFactory {
  public:
    std::unique_ptr<platform::Picture> Create(int width, int height) override;
    std::unique_ptr<platform::Picture> LoadBmp(const std::string& path) override;
};

}  // namespace vellora::qt
