// SPDX-License-Identifier: GPL-3.0-or-later

#include "art_common.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vellora::assets {

namespace {
// Keeps two font family names as shared state and supplies the painter and image helpers that use
// them. LoadFonts replaces both names and UiFont reads them, so LoadFonts has to run before text
// is drawn if the installed files are to count. The text, bevel and frame functions save and
// restore the painter, leaving the caller's pen, brush and font as they were. The image functions
// work pixel by pixel and return a new picture without changing their input.
QString g_gothic = QStringLiteral("IPAGothic");
QString g_pgothic = QStringLiteral("IPAPGothic");

// Tries the nullptr-terminated list in order; a file that is absent, fails to register or yields
// no family passes the turn to the next.
QString LoadOne(const char* const* paths, const QString& fallback) {
    for (const char* const* path = paths; *path != nullptr; ++path) {
        if (!QFile::exists(QString::fromUtf8(*path))) continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(*path));
        if (id < 0) continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
    }
    return fallback;
}

// A colour channel computed in floating point, to the nearest integer.
int Nearest(double v) {
    return static_cast<int>(std::lround(v));
}
}  // namespace

bool LoadFonts() {
    static const char* const kGothic[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf", nullptr};
    static const char* const kPGothic[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", nullptr};
    // The monospaced name is settled first because it is the fallback for the proportional one;
    // the line after covers the reverse case. With neither file usable both names end up empty.
    g_gothic = LoadOne(kGothic, QString());
    g_pgothic = LoadOne(kPGothic, g_gothic);
    if (g_gothic.isEmpty()) g_gothic = g_pgothic;
    return !g_gothic.isEmpty();
}

QFont UiFont(int pixelSize, bool bold, bool proportional) {
    QFont font(proportional ? g_pgothic : g_gothic);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The caller owns both objects and should end the painter before converting or returning img.
void BeginPainter(QPainter& p, QImage& img) {
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void DrawShadowText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
                    const QFont& font, int flags) {
    p.save();
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 200));
    // The shadow goes down first so that the coloured text covers it.
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(colour);
    p.drawText(r, flags, text);
    p.restore();
}

// addText wants a baseline point, so the alignment is worked out here; flags other than
// AlignHCenter, AlignRight and AlignVCenter have no effect, and the default position is top left.
void DrawOutlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
                      const QBrush& fill, const QColor& outline, qreal w, int flags) {
    QPainterPath path;
    const QFontMetricsF fm(font);
    const qreal tw = fm.horizontalAdvance(text);
    qreal x = r.left();
    if (flags & Qt::AlignHCenter) x = r.center().x() - tw / 2;
    if (flags & Qt::AlignRight) x = r.right() - tw;
    qreal y = r.top() + fm.ascent();
    // With ascent 16, descent 4 and a centre at 31 the baseline is 37, so the text spans 21 to 41.
    if (flags & Qt::AlignVCenter) y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), font, text);
    p.save();
    // The stroke straddles the glyph edge and the later fill hides its inner half, leaving about
    // w/2 visible. Zero must skip it, since a zero-width QPen still draws a hairline.
    if (w > 0) {
        p.setPen(QPen(outline, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void DrawBevel(QPainter& p, const QRectF& r, qreal w, const QColor& light, const QColor& dark) {
    p.save();
    p.setPen(Qt::NoPen);
    QPolygonF top;
    // An L covering the top and left edges, mitred at its ends: a 10 by 10 square with w 2 gives
    // (0,0), (10,0), (8,2), (2,2), (2,8), (0,10).
    top << r.topLeft() << r.topRight() << QPointF(r.right() - w, r.top() + w)
        << QPointF(r.left() + w, r.top() + w) << QPointF(r.left() + w, r.bottom() - w) << r.bottomLeft();
    QPolygonF bottom;
    bottom << r.bottomRight() << r.topRight() << QPointF(r.right() - w, r.top() + w)
           << QPointF(r.right() - w, r.bottom() - w) << QPointF(r.left() + w, r.bottom() - w)
           << r.bottomLeft();
    p.setBrush(light);
    p.drawPolygon(top);
    p.setBrush(dark);
    p.drawPolygon(bottom);
    p.restore();
}

void DrawMetalFrame(QPainter& p, const QRectF& r, qreal w, qreal rad, bool gold) {
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (gold) {
        g.setColorAt(0.0, palette::kGoldLight);
        g.setColorAt(0.45, palette::kGold);
        g.setColorAt(0.55, palette::kGoldDark);
        g.setColorAt(1.0, palette::kGold);
    } else {
        g.setColorAt(0.0, palette::kChromeLight);
        g.setColorAt(0.45, palette::kChrome);
        g.setColorAt(0.55, palette::kChromeDark);
        g.setColorAt(1.0, palette::kChromeLight);
    }
    QPainterPath outer;
    outer.addRoundedRect(r, rad, rad);
    QPainterPath inner;
    // The inner radius shrinks by w so the band keeps its width round corners. DrawDisplayWell
    // passes 3 and 3, giving square inner corners that its fillRect meets exactly.
    inner.addRoundedRect(r.adjusted(w, w, -w, -w), std::max<qreal>(0, rad - w), std::max<qreal>(0, rad - w));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(outer.subtracted(inner));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
    p.restore();
}

void DrawDisplayWell(QPainter& p, const QRectF& inner, bool gold) {
    DrawMetalFrame(p, inner.adjusted(-3, -3, 3, 3), 3, 3, gold);
    p.fillRect(inner, palette::kPanel);
}

QImage KeyedToRgb(const QImage& argb, const QColor& edge) {
    // Unpremultiplied pixels are needed, as the blend below multiplies by alpha itself.
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB888);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a < 128) {
                out.setPixelColor(x, y, kKeyColour);
                continue;
            }
            const double t = a / 255.0;
            // With alpha 204 t is 0.8, so a channel of 200 over an edge of 50 becomes 160 + 10 =
            // 170.
            int r = Nearest(qRed(c) * t + edge.red() * (1 - t));
            const int g = Nearest(qGreen(c) * t + edge.green() * (1 - t));
            const int b = Nearest(qBlue(c) * t + edge.blue() * (1 - t));
            if (r == 255 && g == 0 && b == 255) r = 254;  // never the key colour by accident
            out.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return out;
}

QImage Darkened(const QImage& img, double f, const QColor& tint, double t) {
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Scaling comes before tinting: 200 with f 0.5, tint 40 and t 0.25 gives 75 + 10 = 85.
            // The clamp matters when f exceeds 1.
            auto ch = [&](int v, int tv) { return std::clamp(Nearest(v * f * (1 - t) + tv * t), 0, 255); };
            line[x] = qRgba(ch(qRed(c), tint.red()), ch(qGreen(c), tint.green()), ch(qBlue(c), tint.blue()),
                            qAlpha(c));
        }
    }
    return out;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // t should stay within 0..1, because channels outside 0..255 make an invalid QColor. Input
    // alpha is dropped.
    return QColor(Nearest(a.red() + (b.red() - a.red()) * t),
                  Nearest(a.green() + (b.green() - a.green()) * t),
                  Nearest(a.blue() + (b.blue() - a.blue()) * t));
}

}  // namespace vellora::assets
