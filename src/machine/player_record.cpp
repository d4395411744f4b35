// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/player_record.h"

#include <algorithm>

#include "machine/tables.h"

namespace vellora {

// Clamps stored player values into their working ranges; dot is bounded before reelStep is derived
// from it, so the stored reelStep is always replaced.
void NormalisePlayerRecord(PlayerRecord& p) {
    p.speed = std::clamp(p.speed, 0, 99);
    p.dot = std::clamp(p.dot, 1, 10);
    p.reelStep = ReelStep(p.dot);
    p.historyRow = std::clamp(p.historyRow, 0, 4);
    p.graphPenX = std::clamp(p.graphPenX, 0, 129);
    p.bigCount = std::clamp(p.bigCount, 0, 999);
    p.regCount = std::clamp(p.regCount, 0, 999);
}

}  // namespace vellora
