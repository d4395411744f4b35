#include "analysis/auto_play_sightings.h"

namespace vellora::analysis {

namespace {

// Printed by bench/analysis/auto_play_sightings with its defaults.
constexpr MeasuredSighting kMeasured[] = {
    {0x00, 0x00, 1},
};

}  // namespace

std::span<const MeasuredSighting> AutoPlaySightings() {
    return kMeasured;
}

}  // namespace vellora::analysis
