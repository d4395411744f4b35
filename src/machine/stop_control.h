// SPDX-License-Identifier: GPL-3.0-or-later

// The stop controls of the three reels in normal and BIG general games: after a stop is accepted the reel
// may slide on by 0..4 symbols, and these choose how far, from the internal flags, the mode, the stop order
// and what the standing reels show. Each reel's rules are a table of data read by one interpreter.
//
// Every planner expects ReadWindow to have run in the same frame, the reel being planned still turning and
// outside JAC games. It writes stopSlip[reel] (0..4), sets stopPlanned[reel], changes nothing else in the
// state and draws 0, 1 or 2 values from m.lcg exactly as the rules say (the draw count shifts every later
// LcgRng value).
#pragma once

#include <array>
#include <cstdint>

#include "machine/machine.h"
#include "machine/reel.h"

namespace vellora {

inline constexpr int kCandidateCapacity = 11;  // the candidate list refuses entries beyond this
inline constexpr int kLcgValues = 32768;       // LcgNext yields 0..32767

// Plans the stop of the reel.
void PlanStop(Machine& m, Reel reel);

// How a plan was decided, for the reel control table of the headless tool.
struct StopPlanReport {
    int stopCase = 0;  // 1 first stop, 2 after the first of the two other reels, 3 after the second, 4 last
    int rule = 0;  // number of the deciding rule in that case's table (the fallback and coin are the last)
    // The list the slide came from: a collect or screen rule's candidates (with repeats, in collection
    // order), the fallback's admissible slides in increasing order (maybe empty), [0, 1] for the coin, [0]
    // for the BIG general game short-cut of the left reel's last-stop replay rule.
    std::array<std::int8_t, kCandidateCapacity> list{};
    int listSize = 0;
    int slide = 0;
    int draws = 0;  // values drawn from the LcgRng
    // How the slide follows from the list: uniform over the list (collect, screen, coin), first or, when a
    // draw is even, second (fallback), or decided without a draw.
    enum class Choice : std::uint8_t { Uniform, FirstOrSecond, Fixed } choice = Choice::Fixed;
    // The left reel's last-stop replay rule in a BIG general game drew x first; -1 when it did not.
    int preDraw = -1;
};

// PlanStop, filling the report as well.
void PlanStopReported(Machine& m, Reel reel, StopPlanReport& report);

// The probability of each slide 0..4 that a plan of this reel from this state would take, with every value
// of the small generator (0..32767) equally likely at each draw. Draws nothing.
std::array<double, 5> SlideProbabilities(const MachineState& s, Reel reel);

// The stop-order case 1..4 of a reel from reelStopped of the two others, taken in order left, middle, right:
// 1 neither stands, 2 only the first stands, 3 only the second, 4 both.
int StopCase(const MachineState& s, Reel reel);

}  // namespace vellora
