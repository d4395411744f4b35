// SPDX-License-Identifier: GPL-3.0-or-later

// A minimal WAV writer: RIFF/WAVE with one PCM chunk, 16-bit samples.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vellora::assets {

inline constexpr int kSampleRate = 44100;

// Writes interleaved 16-bit samples (channels 1 or 2) as a canonical 44-byte-header WAV file.
bool WriteWav(const QString& path, const std::vector<std::int16_t>& samples, int channels);

}  // namespace vellora::assets
