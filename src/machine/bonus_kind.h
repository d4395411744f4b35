// SPDX-License-Identifier: GPL-3.0-or-later

// The two bonuses the machine starts. The state remembers the one running (or last run) for the bonus-history
// row its coins are written to.
#pragma once

#include <cstdint>
#include <string_view>

namespace vellora {

enum class BonusKind : std::uint8_t { Big, Reg };

constexpr std::string_view BonusKindName(BonusKind kind) {
    return kind == BonusKind::Big ? "Big" : "Reg";
}

}  // namespace vellora
