// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "platform/bmp_file.h"
#include "platform/memory_picture.h"
#include "qt/qt_picture.h"
#include "test_support.h"

namespace vellora::qt {
namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;
using test::TestApp;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{};

TEST(QtPicture, NewPicturesAreWhiteAndReadBlackOutside) {
    QtPicture p(3, 2);
    EXPECT_EQ(p.Pixel(2, 1), kWhite);
    EXPECT_EQ(p.Pixel(3, 0), kBlack);
    EXPECT_EQ(p.Pixel(-1, 0), kBlack);
}

TEST(QtPicture, AssignTakesTheSizeAndPixelsOfAnyPicture) {
    platform::MemoryPicture from(140, 95, kGreen);
    from.SetPixel(139, 94, kRed);
    QtPicture p(131, 90);
    p.Assign(from);
    EXPECT_EQ(p.Width(), 140);
    EXPECT_EQ(p.Height(), 95);
    EXPECT_EQ(p.Pixel(0, 0), kGreen);
    EXPECT_EQ(p.Pixel(139, 94), kRed);
    QtPicture back(1, 1);
    from.Assign(back);
    EXPECT_EQ(from.Width(), 1);
    EXPECT_EQ(from.Pixel(0, 0), kWhite);
}

TEST(QtPicture, CopyRectCopiesAndScalesNearestNeighbour) {
    QtPicture src(2, 2);
    src.Fill(Rect{0, 0, 1, 1}, kRed);
    src.Fill(Rect{1, 0, 2, 1}, kGreen);
    src.Fill(Rect{0, 1, 2, 2}, kBlue);
    QtPicture dst(6, 6);
    dst.CopyRect(Rect::At(1, 1, 2, 2), src, Rect{0, 0, 2, 2});
    EXPECT_EQ(dst.Pixel(0, 0), kWhite);
    EXPECT_EQ(dst.Pixel(1, 1), kRed);
    EXPECT_EQ(dst.Pixel(2, 1), kGreen);
    EXPECT_EQ(dst.Pixel(2, 2), kBlue);
    EXPECT_EQ(dst.Pixel(3, 3), kWhite);

    dst.CopyRect(Rect{0, 0, 4, 4}, src, Rect{0, 0, 2, 2});  // doubled
    EXPECT_EQ(dst.Pixel(1, 1), kRed);
    EXPECT_EQ(dst.Pixel(2, 1), kGreen);
    EXPECT_EQ(dst.Pixel(3, 0), kGreen);
    EXPECT_EQ(dst.Pixel(0, 3), kBlue);
    EXPECT_EQ(dst.Pixel(4, 4), kWhite);
}

TEST(QtPicture, CopyRectWithinOnePictureActsThroughATemporary) {
    // Rows shift down by one over an overlapping area: each row must land as it was before the copy.
    QtPicture p(1, 4);
    const Rgb rows[] = {kRed, kGreen, kBlue, kBlack};
    for (int y = 0; y < 4; ++y) p.Fill(Rect{0, y, 1, y + 1}, rows[y]);
    p.CopyRect(Rect{0, 1, 1, 4}, p, Rect{0, 0, 1, 3});
    EXPECT_EQ(p.Pixel(0, 0), kRed);
    EXPECT_EQ(p.Pixel(0, 1), kRed);
    EXPECT_EQ(p.Pixel(0, 2), kGreen);
    EXPECT_EQ(p.Pixel(0, 3), kBlue);
}

TEST(QtPicture, TransparentDrawingLeavesOutTheBottomLeftColourOrTheOneSet) {
    QtPicture sprite(2, 2);  // white with one red pixel; the bottom-left pixel is white
    sprite.Fill(Rect{1, 0, 2, 1}, kRed);
    QtPicture back(2, 2);
    back.Fill(Rect{0, 0, 2, 2}, kBlue);

    back.Draw(0, 0, sprite);  // not transparent: everything lands
    EXPECT_EQ(back.Pixel(0, 0), kWhite);

    back.Fill(Rect{0, 0, 2, 2}, kBlue);
    sprite.SetTransparent(true);
    back.Draw(0, 0, sprite);
    EXPECT_EQ(back.Pixel(0, 0), kBlue);
    EXPECT_EQ(back.Pixel(1, 0), kRed);

    // The colour is read at drawing time: after the sprite changes, its new bottom-left counts.
    sprite.Fill(Rect{0, 1, 1, 2}, kRed);
    back.Fill(Rect{0, 0, 2, 2}, kBlue);
    back.Draw(0, 0, sprite);
    EXPECT_EQ(back.Pixel(1, 0), kBlue);
    EXPECT_EQ(back.Pixel(0, 0), kWhite);

    sprite.SetTransparentColour(kWhite);
    back.Fill(Rect{0, 0, 2, 2}, kBlue);
    back.Draw(0, 0, sprite);
    EXPECT_EQ(back.Pixel(0, 0), kBlue);
    EXPECT_EQ(back.Pixel(1, 0), kRed);
}

TEST(QtPicture, LinesLeaveOutTheirEndPoint) {
    QtPicture p(5, 5);
    p.DrawLine(Point{0, 0}, Point{4, 0}, kRed);
    EXPECT_EQ(p.Pixel(0, 0), kRed);
    EXPECT_EQ(p.Pixel(3, 0), kRed);
    EXPECT_EQ(p.Pixel(4, 0), kWhite);
    p.DrawLine(Point{0, 4}, Point{4, 0}, kBlue);
    EXPECT_EQ(p.Pixel(0, 4), kBlue);
    EXPECT_EQ(p.Pixel(2, 2), kBlue);
    EXPECT_EQ(p.Pixel(4, 0), kWhite);
    p.DrawLine(Point{1, 1}, Point{1, 1}, kGreen);  // empty
    EXPECT_EQ(p.Pixel(1, 1), kWhite);
}

TEST(QtPicture, BmpFilesRoundTripAsTwentyFourBitAndFailuresAreReported) {
    TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("pic.bmp").toStdString();
    QtPicture p(3, 2);
    p.Fill(Rect{0, 0, 1, 1}, Rgb{12, 34, 56});
    ASSERT_TRUE(p.SaveBmp(path));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 54 + 2 * 12);                      // rows of 3 pixels padded to 12 bytes
    EXPECT_EQ(bytes[28], 24);                                  // bits per pixel
    EXPECT_EQ(bytes.toStdString(), platform::EncodeBmp24(p));  // the one form every picture is saved in

    QtPictureFactory factory;
    auto loaded = factory.LoadBmp(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Pixel(0, 0), (Rgb{12, 34, 56}));
    EXPECT_EQ(loaded->Pixel(2, 1), kWhite);

    EXPECT_EQ(factory.LoadBmp(dir.filePath("missing.bmp").toStdString()), nullptr);
    EXPECT_FALSE(p.SaveBmp(dir.filePath("no/such/folder/pic.bmp").toStdString()));
    EXPECT_FALSE(QtPicture(0, 0).SaveBmp(dir.filePath("empty.bmp").toStdString()));  // no BMP holds it
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"pic.bmp"});  // no leftovers
}

}  // namespace
}  // namespace vellora::qt
