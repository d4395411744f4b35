// The desktop program: builds the real platform, the cabinet and the menu, runs the event loop and shuts
// everything down in order. main() only creates the application object and calls this.
#pragma once

class QApplication;

namespace vellora {

// Runs the program until the player quits from the menu; returns the exit status. A sprite sheet that is
// missing or too small is reported in a box naming the file and gives status 1 without touching player data.
int RunProgram(QApplication& app);

}  // namespace vellora
