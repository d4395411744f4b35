#include "machine/lever_start.h"

namespace vellora {

void LeverStart(Machine&, MachineHost&) {}

}  // namespace vellora
