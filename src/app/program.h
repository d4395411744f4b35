// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program: builds the real platform, the cabinet and the menu, runs the event loop and shuts
// everything down in order. main() only creates the application object and calls this.
#pragma once

#include <string>

class QApplication;

namespace vellora {

struct ProgramOptions {
    // Where the players' settings file and pictures live; empty: beside the program, or in the user's data
    // folder when the program's folder cannot be written.
    std::string playerFolder;
};

// Runs the program until the player quits from the menu, or until SIGINT, SIGTERM, SIGHUP or the end of the
// desktop session ends it as a quit from the menu would (the open visit ends and is saved first, nothing
// asks and nothing waits for input); returns the exit status, 1 when a record could not be written. A sprite
// sheet that is missing or too small is reported in a box naming the file and gives status 1 without touching
// player data. A second copy on the same data folder says so in a box, brings the running copy's window
// forward and returns 0 without touching any file.
int RunProgram(QApplication& app, const ProgramOptions& options = {});

}  // namespace vellora
