// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_paths.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "machine/player_record.h"
#include "platform/file_io.h"

namespace vellora {

namespace fs = std::filesystem;

namespace {

constexpr char kSettingsName[] = "vellora.ini";

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

bool FolderIsWritable(const std::string& folder) {
    // Asked without creating anything, so that a copy that finds the data in use leaves the folder as it
    // was. access(W_OK) says yes to root on a read-only mount: the mount is asked too.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) return false;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool ResolveProgramPaths(const std::string& programFolder, const std::string& userDataHome, ProgramPaths& out,
                         const std::string& explicitPlayerFolder) {
    out.programFolder = programFolder;
    out.assetFolder = programFolder + "/data";
    out.helpFile = programFolder + "/help/help.html";
    out.playerFolder = out.assetFolder;
    out.inUserFolder = false;
    std::error_code ec;
    if (!explicitPlayerFolder.empty()) {
        out.playerFolder = explicitPlayerFolder;
        fs::create_directories(explicitPlayerFolder, ec);
        return !ec && FolderIsWritable(explicitPlayerFolder);
    }
    const bool installed = fs::exists(programFolder + "/" + kInstalledMarker, ec);
    if (!installed && FolderIsWritable(out.assetFolder)) return true;
    if (userDataHome.empty()) return false;
    const std::string userFolder = userDataHome + "/vellora/data";
    fs::create_directories(userFolder, ec);
    if (ec || !FolderIsWritable(userFolder)) return false;
    out.playerFolder = userFolder;
    out.inUserFolder = true;
    return true;
}

bool SeedPlayerFolder(const ProgramPaths& paths) {
    if (!paths.inUserFolder || IsRegularFile(platform::FindIgnoringCase(paths.playerFolder, kSettingsName)))
        return true;
    const std::string settings = platform::FindIgnoringCase(paths.assetFolder, kSettingsName);
    if (!IsRegularFile(settings)) return true;  // no records to bring over
    std::vector<std::string> sources;
    for (int slot = 1; slot <= kPlayerCount; ++slot) {
        for (const char* kind : {"-Graph.bmp", "-History.bmp"}) {
            const std::string picture =
                platform::FindIgnoringCase(paths.assetFolder, std::to_string(slot) + kind);
            if (IsRegularFile(picture)) sources.push_back(picture);
        }
    }
    sources.push_back(settings);
    for (const std::string& source : sources) {
        const platform::FileRead read = platform::ReadWholeFile(source);
        const std::string target = paths.playerFolder + "/" + NameOf(source);
        if (read.status != platform::FileRead::Status::Ok ||
            !platform::WriteFileAtomically(target, read.bytes)) {
            std::fprintf(stderr, "vellora: could not copy %s to %s\n", source.c_str(), target.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace vellora
