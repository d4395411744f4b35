// SPDX-License-Identifier: GPL-3.0-or-later

// Playing scripted games on a headless visit: the lever and the stop keys go through the cabinet's real
// key handler, each stop key in the frame that makes the reel's stop control read the requested position.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "machine/internal_flags.h"
#include "machine/reel.h"
#include "sim/headless_visit.h"
#include "sim/trace_script.h"

namespace vellora::sim {

struct StopRecord {
    Reel reel = Reel::Left;
    int press = 0;  // the top-row position the stop control read
    int slide = 0;
    int stop = 0;  // the position the reel halted at
};

// One game as `trace` reports it, taken after its evaluation.
struct GameRecord {
    int game = 0;
    const char* mode = "normal";               // at its lever start: normal, big or jac
    Setting setting = Setting::FromNumber(1);  // in force (the JSON's `lank` is its index)
    FlagSet flags{};                           // after the lottery
    int alt = 0;
    int notice = -1;
    std::array<StopRecord, 3> stops{};
    std::array<int, 9> window{};  // left bottom, centre, top, middle ..., right ...
    int payout = 0;
    int coin = 0;
    int replay = 0;
    int inBig = 0, inBigGame = 0, inJac = 0;
    int bigGamesLeft = 0, jacGamesLeft = 0, jacWins = 0, jacSetsLeft = 0, jacInsLeft = 0;
    int big = 0, reg = 0, play = 0, total = 0;
    std::uint32_t lcg = 0;
};

// The game as one JSON line (without the line break), keys in the documented order.
std::string ToJson(const GameRecord& record);

// Thrown when the visit stops making progress (a fault of the machine or the driver, never of the script).
struct StalledVisit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TraceDriver {
  public:
    explicit TraceDriver(HeadlessVisit& visit) : visit_(visit) {}

    // Pulls the lever as soon as the cabinet takes it, stops the reels as the script says and waits for
    // the evaluation. nullopt when play has ended before the lever could be pulled.
    std::optional<GameRecord> Play(const ScriptGame& game);

  private:
    void Turn();
    StopRecord StopReel(Reel reel, int press);

    HeadlessVisit& visit_;
    int games_ = 0;
};

}  // namespace vellora::sim
