// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-assetgen: draws the sprite sheet and wallpaper, synthesises the sounds and writes the help page.
//   vellora-assetgen --data DIR --help DIR      writes the game's files
//   vellora-assetgen --preview FILE.png         writes the contact sheet of the art
// Runs headless (offscreen platform); the same sources give byte-identical files.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art_common.h"
#include "help_page.h"
#include "parts_art.h"
#include "preview.h"
#include "sounds.h"
#include "sprite_sheet.h"

namespace {

// Parses option and value pairs, loads the fonts, builds the sprite sheet once and hands that one
// image to the outputs asked for. The application object must exist before the fonts load, and the
// fonts before the drawing. A failed output clears a shared flag without stopping the rest, so the
// exit code covers the whole run. SaveBmp accepts RGB888 images only and reports another format
// like a failed write.
bool SaveBmp(const QImage& img, const QString& path) {
    if (img.format() != QImage::Format_RGB888 || !img.save(path, "BMP")) {
        std::fprintf(stderr, "vellora-assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The program's icon: the emblem, large, on a transparent square.
QImage Icon() {
    const QImage emblem = vellora::assets::Emblem().convertToFormat(QImage::Format_ARGB32);
    // The key colour is cut out before scaling: smooth scaling would blend it into the emblem's
    // edges, where this exact comparison could no longer find it.
    QImage keyed = emblem;
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (QColor(keyed.pixel(x, y)) == vellora::assets::kKeyColour)
                keyed.setPixel(x, y, qRgba(0, 0, 0, 0));
    QImage icon(256, 256, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps the emblem's proportions: the 73 x 45 picture becomes 240 wide and about 148 high,
    // starting near y = 54.
    const double height = 240.0 * emblem.height() / emblem.width();
    const QRectF target(8, 128 - height / 2, 240, height);
    p.drawImage(target, keyed);
    p.end();
    return icon;
}

int Usage() {
    std::fprintf(stderr, "usage: vellora-assetgen [--data DIR] [--help DIR] [--preview FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QGuiApplication is constructed, since that picks the platform plugin. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString dataDir, helpDir, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option needs a value, so a trailing option without one ends in the usage text. A
        // repeated option keeps its last value.
        if (i + 1 >= argc) return Usage();
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (arg == "--data")
            dataDir = value;
        else if (arg == "--help")
            helpDir = value;
        else if (arg == "--preview")
            preview = value;
        else
            return Usage();
    }
    if (dataDir.isEmpty() && helpDir.isEmpty() && preview.isEmpty()) return Usage();
    if (!vellora::assets::LoadFonts()) {
        std::fprintf(stderr, "vellora-assetgen: the IPA Gothic fonts (fonts-ipafont-gothic) are missing\n");
        return 1;
    }
    const QImage sheet = vellora::assets::BuildSpriteSheet();
    bool ok = true;
    if (!dataDir.isEmpty()) {
        QDir().mkpath(dataDir);
        // The writer stands left of && so that it still runs when ok is already false.
        ok = SaveBmp(sheet, dataDir + "/graphics.bmp") && ok;
        ok = SaveBmp(vellora::assets::Wallpaper(), dataDir + "/wall8.bmp") && ok;
        ok = vellora::assets::WriteSounds(dataDir) && ok;
        ok = Icon().save(dataDir + "/vellora-icon.png", "PNG") && ok;
    }
    if (!helpDir.isEmpty()) {
        QDir().mkpath(helpDir);
        ok = vellora::assets::WriteHelpPage(helpDir, sheet) && ok;
    }
    if (!preview.isEmpty()) {
        if (!vellora::assets::BuildPreview(sheet).save(preview, "PNG")) {
            std::fprintf(stderr, "vellora-assetgen: cannot write %s\n", qPrintable(preview));
            ok = false;
        }
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
