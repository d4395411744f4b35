// SPDX-License-Identifier: GPL-3.0-or-later

// The generated files as a whole: the wallpaper loads, the help page is self-contained and bilingual,
// and the generator writes byte-identical files when run again.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "test_support.h"
#include "version.h"

namespace {

// The file's bytes; empty when it cannot be read.
std::string ReadAll(const QString& path) {
    return vellora::test::ReadAll(path.toStdString());
}

TEST(GeneratedFiles, WallpaperIsATiledPicture) {
    const QImage wall(QStringLiteral(VELLORA_TEST_DATA_DIR "/wall8.bmp"));
    ASSERT_FALSE(wall.isNull());
    EXPECT_EQ(wall.width(), 200);
    EXPECT_EQ(wall.height(), 120);
    EXPECT_EQ(static_cast<unsigned char>(ReadAll(QStringLiteral(VELLORA_TEST_DATA_DIR "/wall8.bmp"))[28]),
              24u);
    // Tiles meet without a visible edge: opposite borders are close in colour.
    auto diff = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    long total = 0;
    for (int y = 0; y < 120; ++y) total += diff(wall.pixel(0, y), wall.pixel(199, y));
    for (int x = 0; x < 200; ++x) total += diff(wall.pixel(x, 0), wall.pixel(x, 119));
    EXPECT_LT(total / (120 + 200), 40);
}

TEST(GeneratedFiles, HelpPageIsSelfContainedAndCoversTheGame) {
    const QString html = QString::fromStdString(ReadAll(QStringLiteral(VELLORA_TEST_HELP_DIR "/help.html")));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // The Japanese page: the keys, the popup menu, pay table, bonuses and settings, and the way to the
    // English one.
    for (const char* text : {"遊び方", "help-en.html", "SPACE", "ゲーム終了 (ESC)", "マウスの順押し補助 (S)",
                             "配当表", "BIG", "REG", "JAC", "設定", "メニュー", "1/380", "1/240"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    }
    // Every picture is inline: no file or network reference to break when the page is copied.
    const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    int pictures = 0;
    for (auto it = src.globalMatch(html); it.hasNext();) {
        const QString ref = it.next().captured(1);
        EXPECT_TRUE(ref.startsWith(QStringLiteral("data:image/png;base64,"))) << ref.left(60).toStdString();
        const QImage img = QImage::fromData(QByteArray::fromBase64(ref.mid(22).toLatin1()), "PNG");
        EXPECT_FALSE(img.isNull());
        ++pictures;
    }
    EXPECT_GE(pictures, 7) << "the pay table shows every symbol";
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"http")));
    // The footer names the program's version (not the machine's "Ver. 2.2").
    EXPECT_TRUE(html.contains(QStringLiteral("<footer><p>Vellora " VELLORA_VERSION "</p></footer>")));
}

TEST(GeneratedFiles, EnglishHelpPageStandsBesideTheJapaneseOne) {
    const QString html =
        QString::fromStdString(ReadAll(QStringLiteral(VELLORA_TEST_HELP_DIR "/help-en.html")));
    ASSERT_FALSE(html.isEmpty());
    for (const char* text : {"<html lang=\"en\">", "How to play", "href=\"help.html\"", "SPACE", "Pay table",
                             "Data counter (C)", "History (H)", "Settings 1 to 6", "1/380", "1/240",
                             "<footer><p>Vellora " VELLORA_VERSION "</p></footer>"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(html.contains(QStringLiteral("遊び方")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"http")));
}

TEST(GeneratedFiles, GeneratorIsDeterministic) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess gen;
    gen.start(QStringLiteral(VELLORA_TEST_ASSETGEN), {QStringLiteral("--data"), tmp.filePath("data"),
                                                      QStringLiteral("--help"), tmp.filePath("help")});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    const QDir built(QStringLiteral(VELLORA_TEST_DATA_DIR));
    const QStringList files = built.entryList(
        {QStringLiteral("*.wav"), QStringLiteral("graphics.bmp"), QStringLiteral("wall8.bmp")}, QDir::Files);
    EXPECT_EQ(files.size(), 18);
    for (const QString& f : files) {
        EXPECT_EQ(ReadAll(built.filePath(f)), ReadAll(tmp.filePath("data/" + f))) << f.toStdString();
    }
    for (const char* page : {"help.html", "help-en.html"}) {
        EXPECT_EQ(ReadAll(QStringLiteral(VELLORA_TEST_HELP_DIR "/") + QLatin1String(page)),
                  ReadAll(tmp.filePath(QStringLiteral("help/") + QLatin1String(page))))
            << page;
    }
}

}  // namespace
