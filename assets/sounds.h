// SPDX-License-Identifier: GPL-3.0-or-later

// The sixteen sound files of the sound slots, synthesised: PCM 16-bit, 44.1 kHz.
#pragma once

#include <QString>

namespace vellora::assets {

// Writes stop1.wav ... chance3.wav into dir; false when a file cannot be written.
bool WriteSounds(const QString& dir);

}  // namespace vellora::assets
