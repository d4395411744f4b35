// SPDX-License-Identifier: GPL-3.0-or-later

// The three kinds of game the machine plays. A BIG bonus plays BIG general games with JAC games after each
// JAC-in; a REG bonus plays JAC games only.
#pragma once

#include <cstdint>

namespace vellora {

enum class GameMode : std::uint8_t { Normal, BigGeneral, Jac };

}  // namespace vellora
