#pragma once

#include <Qt>

namespace vellora::qt {

// The virtual-key code the game's handlers expect for a Qt key (letters upper case, digits '0'..'9',
// F1..F12 as 112..123), or 0 for keys the game has no code for.
int VirtualKey(int qtKey);

}  // namespace vellora::qt
