// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/rule_helpers.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace vellora {

// Paces animation frames and composes the play title, both through the host. The fastest setting
// skips the wait but still pumps events, so handlers may change the machine during either branch.
void FrameWait(Machine& m, MachineHost& host, std::uint32_t ms) {
    const PlayerRecord& p = m.player();
    if (p.speed != 0 || p.dot != 10) {
        TimedWait(host, ms);
    } else {
        host.PumpEvents();
    }
}

void SetPlayTitle(const Machine& m, MachineHost& host) {
    static constexpr std::string_view kHead = "ヴェローラ (";
    static constexpr std::string_view kUnit = "枚) ";
    const MachineState& s = m.state;
    // inBig is tested first, so JAC games within a BIG still show BIG.
    const std::string_view suffix = s.inBig ? "BIG" : s.inJac ? "REG" : "";

    // Holds the longest text: 17 + 11 + 5 + 3 = 36 bytes, counting UTF-8 bytes and a full signed
    // 32-bit number.
    char text[64];
    char* out = text;
    std::memcpy(out, kHead.data(), kHead.size());
    out += kHead.size();
    out = std::to_chars(out, text + sizeof text, m.player().coins).ptr;
    std::memcpy(out, kUnit.data(), kUnit.size());
    out += kUnit.size();
    std::memcpy(out, suffix.data(), suffix.size());
    out += suffix.size();
    host.SetTitle(std::string_view(text, static_cast<std::size_t>(out - text)));
}

}  // namespace vellora
