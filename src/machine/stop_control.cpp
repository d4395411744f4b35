#include "machine/stop_control.h"

namespace vellora {

int StopCase(const MachineState& s, int reel) {
    const int first = reel == 0 ? 1 : 0;
    const int second = reel == 2 ? 1 : 2;
    const bool a = s.reelStopped[first] != 0;
    const bool b = s.reelStopped[second] != 0;
    if (a && b) return 4;
    if (b) return 3;
    if (a) return 2;
    return 1;
}

// Interim: slide 0 until the rule tables land.
void PlanStopReported(Machine& m, int reel, StopPlanReport& report) {
    report = StopPlanReport{};
    report.stopCase = StopCase(m.state, reel);
    m.state.stopSlip[reel] = 0;
    m.state.stopPlanned[reel] = 1;
}

void PlanStopLeft(Machine& m) {
    StopPlanReport r;
    PlanStopReported(m, 0, r);
}
void PlanStopMiddle(Machine& m) {
    StopPlanReport r;
    PlanStopReported(m, 1, r);
}
void PlanStopRight(Machine& m) {
    StopPlanReport r;
    PlanStopReported(m, 2, r);
}

}  // namespace vellora
