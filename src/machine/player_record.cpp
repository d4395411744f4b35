#include "machine/player_record.h"

#include <algorithm>

#include "machine/tables.h"

namespace vellora {

void NormalisePlayerRecord(PlayerRecord& p) {
    p.Speed = std::clamp(p.Speed, 0, 99);
    p.Dot = std::clamp(p.Dot, 1, 10);
    p.Skip = ReelStep(p.Dot);
    p.Hln = std::clamp(p.Hln, 0, 4);
    p.Xps = std::clamp(p.Xps, 0, 129);
    p.Big = std::clamp(p.Big, 0, 999);
    p.Reg = std::clamp(p.Reg, 0, 999);
}

}  // namespace vellora
