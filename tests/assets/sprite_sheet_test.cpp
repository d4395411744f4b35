// SPDX-License-Identifier: GPL-3.0-or-later

// The sprite sheet as the cabinet will cut it: file format, every region drawn, pictures that must differ
// do, regions do not trample each other, and the regions inside the cabinet are the cabinet's own pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <string>
#include <string_view>
#include <vector>

#include "cabinet/sprite_regions.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"

namespace vellora {
namespace {

const QImage& Sheet() {
    static const QImage sheet(QStringLiteral(VELLORA_TEST_DATA_DIR "/graphics.bmp"));
    return sheet;
}

QImage Cut(const SheetRegion& r) {
    return Sheet().copy(r.left, r.top, r.width(), r.height());
}
QImage Cut(PictureId id) {
    return Cut(RegionOf(id));
}

int DistinctColours(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// Share of pixels that differ between two equally sized pictures.
double DifferentShare(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
    }
    return static_cast<double>(differ) / (a.width() * a.height());
}

bool Overlap(const SheetRegion& a, const SheetRegion& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const SheetRegion& inner, const SheetRegion& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

TEST(SpriteSheet, IsA24BitBmpOfTheSheetSize) {
    QFile file(QStringLiteral(VELLORA_TEST_DATA_DIR "/graphics.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(54);
    ASSERT_EQ(head.size(), 54);
    EXPECT_EQ(head.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(head[28]), 24u) << "bits per pixel";
    EXPECT_EQ(static_cast<unsigned char>(head[30]), 0u) << "uncompressed";
    ASSERT_FALSE(Sheet().isNull());
    EXPECT_EQ(Sheet().width(), kSheetWidth);
    EXPECT_EQ(Sheet().height(), kSheetHeight);
}

TEST(SpriteSheet, EveryRegionLiesOnTheSheetAndIsDrawn) {
    for (const SheetPicture& entry : kSheetPictures) {
        const SheetRegion& r = entry.region;
        SCOPED_TRACE(entry.name);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, kSheetWidth);
        EXPECT_LE(r.bottom, kSheetHeight);
        // The blank coin graph and history are plain glass with guide lines; the rest are drawn pictures.
        const std::string_view name(entry.name);
        const bool plainPanel =
            name.find("Graph") != std::string_view::npos || name.find("History") != std::string_view::npos;
        EXPECT_GE(DistinctColours(Cut(r)), plainPanel ? 2 : 3) << "blank region";
    }
    for (int code = 0; code < kSymbolCount; ++code) {
        for (const SymbolVariant v : {SymbolVariant::Normal, SymbolVariant::Dim, SymbolVariant::Flash}) {
            SCOPED_TRACE(code);
            EXPECT_GE(DistinctColours(Cut(SymbolRegion(code, v))), 20);
        }
    }
}

// Only pictures cut from the very same rectangle, and the cabinet's own blank panels, may share pixels.
TEST(SpriteSheet, RegionsDoNotOverlapUnlessTheyMustSharePixels) {
    struct Named {
        std::string name;
        SheetRegion region;
    };
    std::vector<Named> all;
    for (const SheetPicture& entry : kSheetPictures) all.push_back({entry.name, entry.region});
    for (int code = 0; code < kSymbolCount; ++code) {
        for (const SymbolVariant v : {SymbolVariant::Normal, SymbolVariant::Dim, SymbolVariant::Flash}) {
            all.push_back({"Symbol" + std::to_string(code), SymbolRegion(code, v)});
        }
    }
    const SheetRegion& cabinet = RegionOf(PictureId::CabinetPicture);
    const QSet<QString> insideCabinet = {"WorkingGraph", "BlankGraph", "WorkingHistory",
                                         "BlankHistory", "SlotBack",   "SlotWork"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const SheetRegion& a = all[i].region;
            const SheetRegion& b = all[j].region;
            if (!Overlap(a, b)) continue;
            const bool sameRect =
                a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
            const bool cabinetPanel =
                i == 0 && insideCabinet.contains(QString::fromStdString(all[j].name)) && Inside(b, cabinet);
            EXPECT_TRUE(sameRect || cabinetPanel) << all[i].name << " overlaps " << all[j].name;
        }
    }
}

TEST(SpriteSheet, LitAndDarkPicturesDiffer) {
    const std::pair<PictureId, PictureId> pairs[] = {
        {PictureId::TopLampOn, PictureId::TopLampOff},
        {PictureId::NoticeLampsOn, PictureId::NoticeLampsOff},
        {PictureId::JacWinLampsOn, PictureId::JacWinLampsOff},
        {PictureId::JacInLampsOn, PictureId::JacInLampsOff},
        {PictureId::AutoLampOn, PictureId::AutoLampOff},
        {PictureId::StopButtonLit, PictureId::StopButtonOff},
        {PictureId::StopButtonLit, PictureId::StopButtonPressed},
        {PictureId::StopButtonOff, PictureId::StopButtonPressed},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_GT(DifferentShare(Cut(a), Cut(b)), 0.05) << PictureName(a) << " vs " << PictureName(b);
    }
    // Each single notice lamp changes when lit, not just the panel as a whole.
    const QImage on = Cut(PictureId::NoticeLampsOn);
    const QImage off = Cut(PictureId::NoticeLampsOff);
    for (std::size_t j = 0; j < kNoticeLampX.size(); ++j) {
        const QRect lamp(kNoticeLampX[j], 0, kNoticeLampWidth, 23);
        EXPECT_GT(DifferentShare(on.copy(lamp), off.copy(lamp)), 0.3) << "notice lamp " << j;
    }
    // And every lamp of the counter panels, between its edges.
    const auto& winEdges = JacWinLampEdge;
    for (int j = 0; j < 8; ++j) {
        const QRect lamp(winEdges[j], 0, winEdges[j + 1] - winEdges[j], 29);
        EXPECT_GT(DifferentShare(Cut(PictureId::JacWinLampsOn).copy(lamp),
                                 Cut(PictureId::JacWinLampsOff).copy(lamp)),
                  0.3)
            << j;
    }
    const auto& inEdges = JacInLampEdge;
    for (int j = 0; j < 3; ++j) {
        const QRect lamp(inEdges[j], 0, inEdges[j + 1] - inEdges[j], 29);
        EXPECT_GT(
            DifferentShare(Cut(PictureId::JacInLampsOn).copy(lamp), Cut(PictureId::JacInLampsOff).copy(lamp)),
            0.3)
            << j;
    }
}

TEST(SpriteSheet, FamiliesHaveDistinctMembers) {
    const std::vector<std::vector<PictureId>> families = {
        {PictureId::LeverManualReady, PictureId::LeverAutoReady, PictureId::LeverAutoPulled,
         PictureId::LeverAutoSpin, PictureId::LeverManualSpin, PictureId::LeverManualPulled},
        {PictureId::BetFrame0, PictureId::BetFrame1, PictureId::BetFrame2, PictureId::BetFrame3,
         PictureId::BetFrame4},
        {PictureId::PayoutFrame0, PictureId::PayoutFrame1, PictureId::PayoutFrame2, PictureId::PayoutFrame3,
         PictureId::PayoutFrame4},
        {PictureId::HistoryMark0, PictureId::HistoryMark1, PictureId::HistoryMark2},
    };
    for (const auto& family : families) {
        for (std::size_t i = 0; i < family.size(); ++i) {
            for (std::size_t j = i + 1; j < family.size(); ++j) {
                EXPECT_NE(Cut(family[i]), Cut(family[j]))
                    << PictureName(family[i]) << " vs " << PictureName(family[j]);
            }
        }
    }
}

TEST(SpriteSheet, SymbolsAndTheirVariantsAreDistinct) {
    for (int code = 0; code < kSymbolCount; ++code) {
        const QImage normal = Cut(SymbolRegion(code, SymbolVariant::Normal));
        const QImage dim = Cut(SymbolRegion(code, SymbolVariant::Dim));
        const QImage flash = Cut(SymbolRegion(code, SymbolVariant::Flash));
        EXPECT_GT(DifferentShare(normal, dim), 0.5) << code;
        EXPECT_GT(DifferentShare(normal, flash), 0.5) << code;
        EXPECT_GT(DifferentShare(dim, flash), 0.5) << code;
        // Dim is darker than normal, flash brighter than dim.
        auto lightness = [](const QImage& img) {
            double sum = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) sum += QColor(img.pixel(x, y)).lightnessF();
            return sum / (img.width() * img.height());
        };
        EXPECT_LT(lightness(dim), lightness(normal) * 0.7) << code;
        EXPECT_GT(lightness(flash), lightness(dim)) << code;
        for (int other = code + 1; other < kSymbolCount; ++other) {
            EXPECT_GT(DifferentShare(normal, Cut(SymbolRegion(other, SymbolVariant::Normal))), 0.15)
                << code << " vs " << other;
        }
    }
}

TEST(SpriteSheet, DigitGlyphsAreDistinctAndTheBlankGlyphShowsNoDigit) {
    struct Strip {
        PictureId id;
        int glyphWidth;
    };
    for (const Strip& s : {Strip{PictureId::DigitsLarge, 15}, Strip{PictureId::DigitsMedium, 15},
                           Strip{PictureId::DigitsSmall, 12}}) {
        const char* name = PictureName(s.id);
        const QImage strip = Cut(s.id);
        ASSERT_EQ(strip.width(), kDigitGlyphCount * s.glyphWidth) << name;
        std::vector<QImage> glyphs;
        for (int k = 0; k < kDigitGlyphCount; ++k) {
            glyphs.push_back(strip.copy(k * s.glyphWidth, 0, s.glyphWidth, strip.height()));
        }
        for (int a = 0; a < kDigitGlyphCount; ++a) {
            for (int b = a + 1; b < kDigitGlyphCount; ++b) {
                EXPECT_NE(glyphs[static_cast<std::size_t>(a)], glyphs[static_cast<std::size_t>(b)])
                    << name << " glyph " << a << " vs " << b;
            }
        }
        // The blank glyph is the darkest: no segment lit.
        auto brightest = [](const QImage& img) {
            int best = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) best = std::max(best, QColor(img.pixel(x, y)).value());
            return best;
        };
        for (int k = 0; k < 10; ++k) {
            EXPECT_GT(brightest(glyphs[static_cast<std::size_t>(k)]), brightest(glyphs[kBlankGlyph]) + 60)
                << name << " glyph " << k;
        }
    }
}

TEST(SpriteSheet, KeyedPicturesHaveTransparentAndOpaqueParts) {
    for (const PictureId id : {PictureId::BetOverlay, PictureId::Emblem, PictureId::DropBanner}) {
        const char* name = PictureName(id);
        const QImage img = Cut(id);
        const QRgb key = img.pixel(0, img.height() - 1);  // the transparent colour is the bottom-left pixel
        int keyed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) keyed += img.pixel(x, y) == key;
        const double share = static_cast<double>(keyed) / (img.width() * img.height());
        EXPECT_GT(share, 0.1) << name;
        EXPECT_LT(share, 0.9) << name;
    }
}

// The cabinet window shrinks the 469-row cabinet to 468 rows; the blank history, blank graph and the coin
// slot's background, cut from inside it, must then match the window exactly where they are drawn.
TEST(SpriteSheet, CabinetPanelsMatchWhereTheWindowShowsThem) {
    const SheetRegion& cab = RegionOf(PictureId::CabinetPicture);
    QImage window(kCabinetWidth, kCabinetScaledHeight, QImage::Format_RGB888);
    {
        QPainter p(&window);
        p.drawImage(QRect(0, 0, kCabinetWidth, kCabinetScaledHeight), Sheet(),
                    QRect(cab.left, cab.top, cab.width(), cab.height()));
    }
    struct Shown {
        PictureId id;
        platform::Point at;
    };
    for (const Shown& s : {Shown{PictureId::BlankHistory, kHistoryAt}, Shown{PictureId::BlankGraph, kGraphAt},
                           Shown{PictureId::SlotBack, kSlotAt}}) {
        const QImage cut = Cut(s.id).convertToFormat(QImage::Format_RGB888);
        const QImage shown = window.copy(s.at.x, s.at.y, cut.width(), cut.height());
        EXPECT_EQ(cut, shown) << PictureName(s.id);
    }
    // The blank panels are plain dark glass.
    EXPECT_LT(QColor(Cut(PictureId::BlankGraph).pixel(60, 40)).value(), 60);
    EXPECT_LT(QColor(Cut(PictureId::BlankHistory).pixel(60, 10)).value(), 60);
}

}  // namespace
}  // namespace vellora
