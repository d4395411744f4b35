// SPDX-License-Identifier: GPL-3.0-or-later

// The outcome tables and the bonus state machine, built once per process on first use and shared by the
// computations that need them whole (the outlook, the full-evidence setting estimate). Thread-safe.
#pragma once

#include "analysis/bonus_chain.h"

namespace vellora::analysis {

const BonusChain& SharedBonusChain();

}  // namespace vellora::analysis
