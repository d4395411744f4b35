// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_picture.h"

#include <QPainter>
#include <cstdlib>
#include <utility>

#include "platform/bmp_file.h"

namespace vellora::qt {

namespace {

QRect ToQRect(const platform::Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}
QRgb ToQRgb(platform::Rgb c) {
    return qRgb(c.r, c.g, c.b);
}
constexpr QImage::Format kFormat = QImage::Format_RGB32;

}  // namespace

QtPicture::QtPicture(int width, int height) : image_(std::max(width, 0), std::max(height, 0), kFormat) {
    image_.fill(Qt::white);
}

QtPicture::QtPicture(QImage image) : image_(std::move(image).convertToFormat(kFormat)) {}

void QtPicture::SetImage(QImage image) {
    image_ = std::move(image).convertToFormat(kFormat);
    Touch(image_.rect());
}

void QtPicture::Assign(const platform::Picture& from) {
    if (&from != this) SetImage(ImageOf(from));
}

void QtPicture::Touch(const QRect& area) {
    ++generation_;
    const QRect clipped = area.intersected(image_.rect());
    if (!clipped.isEmpty()) Changed(clipped);
}

QImage QtPicture::ImageOf(const platform::Picture& from) {
    if (const auto* qtFrom = dynamic_cast<const QtPicture*>(&from)) return qtFrom->image_;
    QImage copy(from.Width(), from.Height(), kFormat);
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) copy.setPixel(x, y, ToQRgb(from.Pixel(x, y)));
    return copy;
}

void QtPicture::CopyRect(const platform::Rect& dst, const platform::Picture& from,
                         const platform::Rect& src) {
    if (dst.width() <= 0 || dst.height() <= 0 || src.width() <= 0 || src.height() <= 0) return;
    QImage source = ImageOf(from);
    QRect srcRect = ToQRect(src);
    if (&from == this) {
        // Reading and writing one image: take the source part out first.
        source = image_.copy(srcRect);
        srcRect.moveTo(0, 0);
    }
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (dst.width() == src.width() && dst.height() == src.height())
        painter.drawImage(QPoint(dst.left, dst.top), source, srcRect);
    else
        painter.drawImage(QRectF(ToQRect(dst)), source, QRectF(srcRect));
    painter.end();
    Touch(ToQRect(dst));
}

void QtPicture::Draw(int x, int y, const platform::Picture& from) {
    const auto* qtFrom = dynamic_cast<const QtPicture*>(&from);
    QImage owned;
    const QImage* source = nullptr;
    if (from.Transparent()) {
        if (qtFrom != nullptr) {
            source = &qtFrom->TransparentImage();
        } else {
            QtPicture copy(ImageOf(from));
            copy.SetTransparent(true);
            owned = copy.TransparentImage();
            source = &owned;
        }
    } else {
        owned = ImageOf(from);
        if (&from == this) owned = owned.copy();
        source = &owned;
    }
    QPainter painter(&image_);
    painter.drawImage(QPoint(x, y), *source);
    painter.end();
    Touch(QRect(x, y, source->width(), source->height()));
}

void QtPicture::DrawLine(platform::Point from, platform::Point to, platform::Rgb colour) {
    // Bresenham from `from` towards `to`, leaving out the end point like a pen's line-to.
    const QRgb rgb = ToQRgb(colour);
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int x = from.x, y = from.y;
    QRect touched(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                  QPoint(std::max(from.x, to.x), std::max(from.y, to.y)));
    while (x != to.x || y != to.y) {
        if (image_.valid(x, y)) image_.setPixel(x, y, rgb);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Touch(touched);
}

void QtPicture::Fill(const platform::Rect& area, platform::Rgb colour) {
    const QRect rect = ToQRect(area).intersected(image_.rect());
    if (rect.isEmpty()) return;
    QPainter painter(&image_);
    painter.fillRect(rect, QColor(ToQRgb(colour)));
    painter.end();
    Touch(rect);
}

void QtPicture::SetTransparent(bool transparent) {
    transparent_ = transparent;
}

void QtPicture::SetTransparentColour(platform::Rgb colour) {
    explicitColour_ = true;
    colour_ = ToQRgb(colour);
}

QRgb QtPicture::Key() const {
    if (explicitColour_) return colour_;
    // By default the bottom-left pixel, read at the time of drawing.
    if (image_.isNull()) return 0;
    return image_.pixel(0, image_.height() - 1) | 0xff000000u;
}

const QImage& QtPicture::TransparentImage() const {
    const QRgb key = Key();
    if (cacheGeneration_ == generation_ && cacheKey_ == key && !cache_.isNull()) return cache_;
    cache_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cache_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cache_.scanLine(y));
        for (int x = 0; x < cache_.width(); ++x)
            if ((line[x] | 0xff000000u) == key) line[x] = 0;
    }
    cacheGeneration_ = generation_;
    cacheKey_ = key;
    return cache_;
}

platform::Rgb QtPicture::Pixel(int x, int y) const {
    if (!image_.valid(x, y)) return {};
    const QRgb p = image_.pixel(x, y);
    return {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))};
}

bool QtPicture::SaveBmp(const std::string& path) const {
    // The platform's own 24-bit form (Qt's writer would store 32 bits for this image format).
    return platform::WriteBmp24(path, *this);
}

std::unique_ptr<platform::Picture> QtPictureFactory::Create(int width, int height) {
    return std::make_unique<QtPicture>(width, height);
}

std::unique_ptr<platform::Picture> QtPictureFactory::LoadBmp(const std::string& path) {
    QImage image;
    if (!image.load(QString::fromStdString(path), "BMP")) return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

}  // namespace vellora::qt
