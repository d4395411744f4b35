// A plain in-memory picture and factory for the menu tests: 24-bit pixels, unscaled copies, and a BMP
// reader for the uncompressed 24-bit files the store writes.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "menu/bmp_file.h"
#include "platform/picture.h"

namespace vellora::testing {

// Keeps a picture as a row-by-row vector of pixels, so menu tests can draw, compare and save
// without a window system. Writes go through Put and reads through Pixel, and both tolerate
// coordinates outside the picture, so callers may pass areas that hang over an edge.
// MemoryPictureFactory makes these pictures, either blank or from a BMP file, and rebuilds a
// loaded one pixel by pixel through Fill. A picture written by SaveBmp is meant to be read back by
// LoadBmp.
class MemoryPicture : public platform::Picture {
  public:
    MemoryPicture(int width, int height, platform::Rgb fill = {255, 255, 255})
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // Picks the nearest source pixel by integer division: a source 50 wide drawn 100 wide takes
    // column 3 * 50 / 100 = 1 for x = 3. Source positions outside `from` are skipped and leave the
    // target pixel as it was. An empty target never reaches the division.
    void CopyRect(const platform::Rect& dst, const platform::Picture& from,
                  const platform::Rect& src) override {
        const auto copy = Snapshot(from);  // `from` may be this picture
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                const int sx = src.left + x * src.width() / dst.width();
                const int sy = src.top + y * src.height() / dst.height();
                if (sx < 0 || sy < 0 || sx >= from.Width() || sy >= from.Height()) continue;
                Put(dst.left + x, dst.top + y, copy[static_cast<std::size_t>(sy * from.Width() + sx)]);
            }
        }
    }
    void Draw(int x, int y, const platform::Picture& from) override {
        CopyRect(platform::Rect::At(x, y, from.Width(), from.Height()), from,
                 platform::Rect::At(0, 0, from.Width(), from.Height()));
    }
    void DrawLine(platform::Point, platform::Point, platform::Rgb) override {}
    // The right and bottom edges are exclusive, and Put drops whatever lies outside the picture.
    void Fill(const platform::Rect& area, platform::Rgb colour) override {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) Put(x, y, colour);
    }
    // Only remembered for Transparent(); CopyRect does not consult it.
    void SetTransparent(bool transparent) override { transparent_ = transparent; }
    bool Transparent() const override { return transparent_; }
    void SetTransparentColour(platform::Rgb) override {}
    platform::Rgb Pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    // The result is the stream's state, so a path that cannot be opened gives false.
    bool SaveBmp(const std::string& path) const override {
        std::ofstream out(path, std::ios::binary);
        out << menu::EncodeBmp24(*this);
        return static_cast<bool>(out);
    }

    // Compares size and pixels; the transparent flag does not count.
    bool operator==(const MemoryPicture& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

  private:
    // Goes through the Picture interface, so the source may be another kind of picture. The row
    // order must match the y * width + x lookup in CopyRect.
    static std::vector<platform::Rgb> Snapshot(const platform::Picture& from) {
        std::vector<platform::Rgb> out;
        for (int y = 0; y < from.Height(); ++y)
            for (int x = 0; x < from.Width(); ++x) out.push_back(from.Pixel(x, y));
        return out;
    }
    void Put(int x, int y, platform::Rgb c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
    }

    int width_;
    int height_;
    bool transparent_ = false;
    std::vector<platform::Rgb> pixels_;
};

class MemoryPictureFactory : public platform::PictureFactory {
  public:
    std::unique_ptr<platform::Picture> Create(int width, int height) override {
        return std::make_unique<MemoryPicture>(width, height);
    }
    // Reads uncompressed 24-bit bottom-up BMP files; anything else is "cannot be decoded".
    std::unique_ptr<platform::Picture> LoadBmp(const std::string& path) override {
        // Counts attempts, failed ones included.
        ++loads;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The BMP file header takes 14 bytes and the usual info header 40. A file that cannot be
        // opened reads as empty and ends here too, before the fixed positions below are touched.
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return nullptr;
        // BMP numbers are little-endian. The cast to unsigned char keeps bytes of 0x80 and above
        // from spreading their sign bit over the higher bytes.
        const auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        const int width = static_cast<int>(u32(18));
        const int height = static_cast<int>(u32(22));
        const std::uint32_t offset = u32(10);
        // A negative height marks a top-down BMP and is refused; the upper limits keep the size
        // sum below small.
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || bytes[28] != 24) return nullptr;
        // BMP rows are padded to a multiple of four bytes: 131 pixels take 393 bytes, stored as
        // 396.
        const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        if (offset + row * static_cast<std::size_t>(height) > bytes.size()) return nullptr;
        auto picture = std::make_unique<MemoryPicture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The file stores the bottom row first, so y = 0 reads the last row. Each pixel
                // lies as blue, green, red, hence the reversed order in the Fill below.
                const std::size_t at =
                    offset + row * static_cast<std::size_t>(height - 1 - y) + static_cast<std::size_t>(x) * 3;
                picture->Fill(platform::Rect::At(x, y, 1, 1), {static_cast<std::uint8_t>(bytes[at + 2]),
                                                               static_cast<std::uint8_t>(bytes[at + 1]),
                                                               static_cast<std::uint8_t>(bytes[at])});
            }
        }
        return picture;
    }
    int loads = 0;
};

}  // namespace vellora::testing
