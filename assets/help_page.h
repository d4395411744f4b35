// SPDX-License-Identifier: GPL-3.0-or-later

// The help page help/help.html, self-contained (its pictures are inline).
#pragma once

#include <QImage>
#include <QString>

namespace vellora::assets {

// Writes help.html into dir, taking the symbol pictures from the sprite sheet.
bool WriteHelpPage(const QString& dir, const QImage& sheet);

}  // namespace vellora::assets
