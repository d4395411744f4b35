// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts of the program's windows: IPA Gothic stands in for the proportional and the fixed-pitch Japanese
// system fonts, sized in pixels so that the windows' layouts hold whatever the screen's resolution.
#pragma once

#include <QFont>
#include <QString>

namespace vellora::windows {

inline QFont ProportionalFont(int pixels) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    return font;
}

inline QFont FixedFont(int pixels) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace vellora::windows
