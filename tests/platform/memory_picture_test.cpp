// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/memory_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/bmp_file.h"

namespace vellora::platform {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// A picture whose every pixel is distinct: r = x, g = y, b = x ^ y.
MemoryPicture Gradient(int w, int h) {
    MemoryPicture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetPixel(x, y,
                       Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                           static_cast<std::uint8_t>(x ^ y)});
    return p;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(MemoryPicture, EqualSizeCopyMapsPixelsOneToOneAndClips) {
    const MemoryPicture src = Gradient(80, 100);
    MemoryPicture dst(50, 50);
    dst.CopyRect(Rect{10, -5, 40, 45}, src, Rect{20, 60, 50, 110});  // source rows 100..109 lie outside
    EXPECT_EQ(dst.Pixel(10, 0), src.Pixel(20, 65));
    EXPECT_EQ(dst.Pixel(39, 34), src.Pixel(49, 99));
    EXPECT_EQ(dst.Pixel(39, 35), kWhite);  // clipped source rows leave the target alone
    EXPECT_EQ(dst.Pixel(9, 0), kWhite);
    EXPECT_EQ(dst.Pixel(40, 0), kWhite);
}

TEST(MemoryPicture, ScaledCopyTakesTheNearestSourcePixel) {
    const MemoryPicture src = Gradient(4, 2);
    MemoryPicture up(8, 6);
    up.CopyRect(Rect{0, 0, 8, 6}, src, Rect{0, 0, 4, 2});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(up.Pixel(x, y), src.Pixel(x / 2, y / 3)) << x << "," << y;
    MemoryPicture down(2, 1);
    down.CopyRect(Rect{0, 0, 2, 1}, up, Rect{0, 0, 8, 6});
    EXPECT_EQ(down.Pixel(0, 0), src.Pixel(0, 0));
    EXPECT_EQ(down.Pixel(1, 0), src.Pixel(2, 0));
}

TEST(MemoryPicture, OverlappingSelfCopyReadsTheOldPixels) {
    MemoryPicture p = Gradient(10, 10);
    const MemoryPicture before = p;
    p.CopyRect(Rect{0, 2, 10, 10}, p, Rect{0, 0, 10, 8});  // scroll down by two rows
    for (int y = 2; y < 10; ++y) EXPECT_EQ(p.Pixel(3, y), before.Pixel(3, y - 2));
}

TEST(MemoryPicture, SelfCopyMatchesACopyFromASnapshot) {
    struct Case {
        const char* what;
        Rect dst, src;
    };
    const Case cases[] = {
        {"scroll right", Rect{3, 0, 12, 10}, Rect{0, 0, 9, 10}},
        {"scroll left and up", Rect{0, 0, 9, 8}, Rect{1, 2, 10, 10}},
        {"apart", Rect{0, 0, 4, 4}, Rect{6, 6, 10, 10}},
        {"enlarged over itself", Rect{1, 1, 9, 9}, Rect{2, 2, 6, 6}},
        {"shrunk over itself", Rect{2, 2, 6, 6}, Rect{0, 0, 10, 10}},
        {"partly outside both", Rect{-3, 5, 7, 15}, Rect{-1, -4, 9, 6}},
    };
    for (const Case& c : cases) {
        MemoryPicture p = Gradient(12, 10);
        MemoryPicture expected = p;
        const MemoryPicture snapshot = p;
        expected.CopyRect(c.dst, snapshot, c.src);
        p.CopyRect(c.dst, p, c.src);
        EXPECT_EQ(p.Pixels(), expected.Pixels()) << c.what;
    }
}

TEST(MemoryPicture, DrawLeavesOutTheTransparentColour) {
    MemoryPicture sprite(3, 2, kBlue);
    sprite.SetPixel(1, 0, kRed);
    MemoryPicture canvas(5, 5);
    canvas.Draw(1, 1, sprite);  // not transparent: everything
    EXPECT_EQ(canvas.Pixel(1, 2), kBlue);

    MemoryPicture canvas2(5, 5);
    sprite.SetTransparent(true);  // bottom-left pixel (blue) is the key
    canvas2.Draw(1, 1, sprite);
    EXPECT_EQ(canvas2.Pixel(2, 1), kRed);
    EXPECT_EQ(canvas2.Pixel(1, 1), kWhite);
    EXPECT_EQ(canvas2.Pixel(1, 2), kWhite);

    sprite.SetTransparentColour(kRed);  // an explicit colour wins
    canvas2.Draw(-1, 3, sprite);        // clipped at the left and bottom edges
    EXPECT_EQ(canvas2.Pixel(0, 3), kWhite);
    EXPECT_EQ(canvas2.Pixel(1, 3), kBlue);
    EXPECT_EQ(canvas2.Pixel(0, 4), kBlue);
}

TEST(MemoryPicture, LineExcludesItsEndPoint) {
    struct Case {
        Point from, to;
        std::vector<Point> lit;
    };
    const std::vector<Case> cases = {
        {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        {{2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        MemoryPicture p(6, 6);
        p.DrawLine(c.from, c.to, kRed);
        int lit = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) lit += p.Pixel(x, y) == kRed;
        EXPECT_EQ(lit, static_cast<int>(c.lit.size()));
        for (Point q : c.lit) EXPECT_EQ(p.Pixel(q.x, q.y), kRed) << q.x << "," << q.y;
        EXPECT_EQ(p.Pixel(c.to.x, c.to.y), kWhite);
    }
}

TEST(MemoryPicture, FillClipsToThePicture) {
    MemoryPicture p(4, 4);
    p.Fill(Rect{-2, 2, 2, 9}, kBlue);
    EXPECT_EQ(p.Pixel(0, 3), kBlue);
    EXPECT_EQ(p.Pixel(1, 2), kBlue);
    EXPECT_EQ(p.Pixel(2, 2), kWhite);
    EXPECT_EQ(p.Pixel(0, 1), kWhite);
}

TEST(Bmp, RoundTripKeepsEveryPixelForOddWidths) {
    const MemoryPicture src = Gradient(13, 7);  // 39-byte rows padded to 40
    const std::string path = TempPath("vellora_round_trip.bmp");
    ASSERT_TRUE(src.SaveBmp(path));
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 40u * 7u);
    VirtualPictureFactory factory(PictureKind::Memory);
    const auto back = factory.LoadBmp(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Width(), 13);
    ASSERT_EQ(back->Height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(back->Pixel(x, y), src.Pixel(x, y));
    // The first stored row is the bottom one.
    std::ifstream in(path, std::ios::binary);
    in.seekg(54);
    unsigned char bgr[3];
    in.read(reinterpret_cast<char*>(bgr), 3);
    const Rgb stored{bgr[2], bgr[1], bgr[0]};
    EXPECT_EQ(stored, src.Pixel(0, 6));

    VirtualPictureFactory nulls(PictureKind::Null);
    const auto sized = nulls.LoadBmp(path);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->Width(), 13);
    std::filesystem::remove(path);
}

TEST(Bmp, ReadsPalettisedAndRejectsBrokenFiles) {
    // 3 x 2, 8 bits, two palette colours; rows of 4 bytes, bottom-up.
    std::vector<unsigned char> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0,
                                       3,   0,   0, 0, 2, 0, 0, 0, 1, 0, 8,  0, 0, 0, 0,  0, 0, 0};
    file.resize(46, 0);
    file.insert(file.end(), {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // 2 colours used, padding
    file.resize(54, 0);
    file.insert(file.end(), {255, 0, 0, 0, 0, 0, 255, 0});  // palette: blue, red
    file.insert(file.end(), {0, 1, 0, 0, 1, 1, 1, 0});      // bottom row, top row
    const std::string path = TempPath("vellora_palette.bmp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    const auto image = ReadBmp(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->At(0, 1), kBlue);
    EXPECT_EQ(image->At(1, 1), kRed);
    EXPECT_EQ(image->At(0, 0), kRed);

    file.resize(file.size() - 3);  // truncated pixel data
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    EXPECT_FALSE(ReadBmp(path).has_value());
    std::filesystem::remove(path);
    EXPECT_EQ(VirtualPictureFactory(PictureKind::Memory).LoadBmp(path), nullptr);
    EXPECT_EQ(VirtualPictureFactory(PictureKind::Null).LoadBmp(path), nullptr);

    // A pipe in a picture's place is refused at once rather than waited on.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_FALSE(ReadBmp(path).has_value());
    EXPECT_FALSE(ReadBmpSize(path).has_value());
    std::filesystem::remove(path);
}

TEST(Bmp, SizeReaderRefusesWhatTheDecoderRefusesByHeaderOrLength) {
    // 3 x 2, 8 bits, two palette colours at 54, pixels at 62: 70 bytes.
    std::vector<unsigned char> good = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0,
                                       3,   0,   0, 0, 2, 0, 0, 0, 1, 0, 8,  0, 0, 0, 0,  0, 0, 0};
    good.resize(46, 0);
    good.insert(good.end(), {2, 0, 0, 0, 0, 0, 0, 0});
    good.resize(70, 1);
    struct Case {
        const char* what;
        std::size_t at;  // byte changed, or none
        unsigned char value;
        std::size_t size;  // the file cut or padded to this length
        bool accepted;
    };
    constexpr std::size_t kNone = ~std::size_t{0};
    const Case cases[] = {
        {"whole", kNone, 0, 70, true},
        {"longer than its pixels", kNone, 0, 4000, true},
        {"last pixel byte missing", kNone, 0, 69, false},
        {"shorter than a header", kNone, 0, 53, false},
        {"not a BMP", 1, 'X', 70, false},
        {"palette runs into the pixels", 10, 58, 70, false},
        {"more colours than fit before the pixels", 46, 3, 70, false},
        {"compressed", 30, 1, 70, false},
    };
    const std::string path = TempPath("vellora_size.bmp");
    for (const Case& c : cases) {
        std::vector<unsigned char> file = good;
        if (c.at != kNone) file[c.at] = c.value;
        file.resize(c.size, 0);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        const auto size = ReadBmpSize(path);
        EXPECT_EQ(ReadBmp(path).has_value(), c.accepted) << c.what;
        ASSERT_EQ(size.has_value(), c.accepted) << c.what;
        if (size) {
            EXPECT_EQ(size->width, 3);
            EXPECT_EQ(size->height, 2);
            EXPECT_TRUE(size->pixels.empty());
        }
    }
    std::filesystem::remove(path);
}

TEST(Bmp, Reads32BitTopDownRows) {
    // 2 x 2, 32 bits BI_RGB, negative height: the first stored row is the top one.
    std::vector<unsigned char> file(54, 0);
    const auto put32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, static_cast<std::uint32_t>(-2));
    file[26] = 1;
    file[28] = 32;
    file.insert(file.end(), {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 9, 8, 7, 0});  // BGRx
    const std::string path = TempPath("vellora_32.bmp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    const auto image = ReadBmp(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->At(0, 0), kRed);
    EXPECT_EQ(image->At(1, 0), kBlue);
    EXPECT_EQ(image->At(0, 1), (Rgb{0, 255, 0}));
    EXPECT_EQ(image->At(1, 1), (Rgb{7, 8, 9}));
}

TEST(Bmp, FailedWriteReportsFalseAndLeavesNoFile) {
    const MemoryPicture p(2, 2);
    EXPECT_FALSE(p.SaveBmp("/nonexistent-dir/x.bmp"));
    // A picture without pixels has no BMP form: nothing is written, and the save says so.
    const std::string path = TempPath("vellora_empty.bmp");
    EXPECT_EQ(EncodeBmp24(MemoryPicture(0, 3)), "");
    EXPECT_FALSE(MemoryPicture(3, 0).SaveBmp(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Bmp, EncodesTheHeaderWindowsAndQtRead) {
    // 5 x 2: rows of 15 bytes padded to 16, the bottom row first, pixels blue-green-red.
    const std::string bmp = EncodeBmp24(5, 2, [](int x, int y) {
        return Rgb{static_cast<std::uint8_t>(x), 7, static_cast<std::uint8_t>(y)};
    });
    ASSERT_EQ(bmp.size(), 54u + 2 * 16);
    const auto u32 = [&bmp](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bmp[at + i]);
        return v;
    };
    const auto u16 = [&bmp](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at]) |
                                          (static_cast<std::uint8_t>(bmp[at + 1]) << 8));
    };
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), bmp.size());  // file size
    EXPECT_EQ(u32(6), 0u);          // reserved
    EXPECT_EQ(u32(10), 54u);        // pixel data offset
    EXPECT_EQ(u32(14), 40u);        // BITMAPINFOHEADER
    EXPECT_EQ(u32(18), 5u);
    EXPECT_EQ(u32(22), 2u);  // positive height: bottom-up rows
    EXPECT_EQ(u16(26), 1u);  // planes
    EXPECT_EQ(u16(28), 24u);
    EXPECT_EQ(u32(30), 0u);       // BI_RGB
    EXPECT_EQ(u32(34), 2u * 16);  // biSizeImage
    EXPECT_EQ(u32(38), 2835u);    // 72 dpi
    EXPECT_EQ(u32(42), 2835u);
    EXPECT_EQ(u32(46), 0u);  // no palette
    EXPECT_EQ(u32(50), 0u);
    EXPECT_EQ(bmp.substr(54, 6), std::string("\x01\x07\x00\x01\x07\x01", 6));  // (0,1) and (1,1), BGR
    EXPECT_EQ(bmp.substr(69, 4), std::string("\0\x00\x07\x00", 4));            // padding, then (0,0)
}

}  // namespace
}  // namespace vellora::platform
