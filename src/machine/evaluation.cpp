#include "machine/evaluation.h"

namespace vellora {

void EvaluateGame(Machine&, MachineHost&) {}

}  // namespace vellora
