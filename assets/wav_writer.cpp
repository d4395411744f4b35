// SPDX-License-Identifier: GPL-3.0-or-later

#include "wav_writer.h"

#include <QFile>
#include <QSaveFile>

namespace vellora::assets {

namespace {
// Builds the whole WAV file in memory, header first, and then writes it out in one go. The Put
// helpers emit the low byte first by shifting, so the result is little-endian on any host.
void Put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}
}  // namespace

bool WriteWav(const QString& path, const std::vector<std::int16_t>& samples, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray b;
    b.reserve(44 + static_cast<qsizetype>(dataBytes));
    b.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    Put32(b, 36 + dataBytes);
    b.append("WAVE");
    b.append("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, kSampleRate);
    Put32(b, static_cast<std::uint32_t>(kSampleRate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    b.append("data");
    Put32(b, dataBytes);
    for (const std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(b);
    // A failed write also makes commit return false, and an existing file at the path then stays
    // untouched.
    return file.commit();
}

}  // namespace vellora::assets
