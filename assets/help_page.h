// SPDX-License-Identifier: GPL-3.0-or-later

// The help pages help/help.html (Japanese) and help/help-en.html (English), self-contained (their pictures
// are inline).
#pragma once

#include <QImage>
#include <QString>

namespace vellora::assets {

// Writes help.html and help-en.html into dir, taking the symbol pictures from the sprite sheet.
bool WriteHelpPage(const QString& dir, const QImage& sheet);

}  // namespace vellora::assets
