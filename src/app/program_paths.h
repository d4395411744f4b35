// Where the program finds its own files and keeps the players' data.
#pragma once

#include <string>

namespace vellora {

struct ProgramPaths {
    std::string programFolder;  // holds the executable, data/ and help/
    std::string assetFolder;    // programFolder + "/data": sprite sheet, wallpaper, sounds
    std::string playerFolder;   // holds vellora.ini and the per-slot pictures
    std::string helpFile;       // programFolder + "/help/help.html"
};

// The portable layout keeps the players' data in the program's own data/ folder. When that folder cannot be
// written (an installed copy), the data lives in `userDataHome` + "/vellora/data" instead, created on demand;
// `userDataHome` is $XDG_DATA_HOME or ~/.local/share. Returns false only when no writable place exists, in
// which case the portable folder is named (saves will then report their failures).
bool ResolveProgramPaths(const std::string& programFolder, const std::string& userDataHome,
                         ProgramPaths& out);

// True when a file can be created in `folder` (the check creates and removes a probe file).
bool FolderIsWritable(const std::string& folder);

}  // namespace vellora
