// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program finds its own files and keeps the players' data.
#pragma once

#include <string>

namespace vellora {

// The file an installation puts into the program folder.
inline constexpr char kInstalledMarker[] = "installed";

struct ProgramPaths {
    std::string programFolder;  // holds the executable, data/ and help/
    std::string assetFolder;    // programFolder + "/data": sprite sheet, wallpaper, sounds
    std::string playerFolder;   // holds vellora.ini and the per-slot pictures
    std::string helpFile;       // programFolder + "/help/help.html"
    // The players' data moved to the user's folder because the program folder cannot be written; the
    // records already in the program folder are brought over by SeedPlayerFolder.
    bool inUserFolder = false;
};

// The portable layout keeps the players' data in the program's own data/ folder. When that folder cannot be
// written, or the program folder holds the file `kInstalledMarker` (an installed copy: `cmake --install` and
// the package put it there, so that nothing is written into a system folder even by root), the data lives in
// `userDataHome` + "/vellora/data" instead, created on demand; `userDataHome` is $XDG_DATA_HOME or
// ~/.local/share. A caller that names the data folder itself (`explicitPlayerFolder` not empty) gets that
// folder, created on demand, whatever the others hold. Returns false only when no writable place exists, in
// which case the portable (or the named) folder is given (saves will then report their failures).
bool ResolveProgramPaths(const std::string& programFolder, const std::string& userDataHome, ProgramPaths& out,
                         const std::string& explicitPlayerFolder = {});

// True when files can be created in `folder`: a folder on a writable mount that this user may write. The
// check itself creates nothing.
bool FolderIsWritable(const std::string& folder);

// For data kept in the user's folder: when that folder holds no settings file yet and the program folder's
// data/ does, copies the settings file and the slots' pictures from there (under the names they have
// there); the originals are never moved or changed. The settings file is copied last, so a copy cut short is
// done again at the next start. Returns false when a file could not be copied (the reason is on stderr).
bool SeedPlayerFolder(const ProgramPaths& paths);

}  // namespace vellora
