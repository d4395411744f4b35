#include "app/program_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace vellora {

namespace fs = std::filesystem;

bool FolderIsWritable(const std::string& folder) {
    // access(W_OK) says yes to root on a read-only mount; creating a file tells the truth.
    const std::string probe = folder + "/.vellora-write-probe-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool ResolveProgramPaths(const std::string& programFolder, const std::string& userDataHome,
                         ProgramPaths& out) {
    out.programFolder = programFolder;
    out.assetFolder = programFolder + "/data";
    out.helpFile = programFolder + "/help/help.html";
    out.playerFolder = out.assetFolder;
    if (FolderIsWritable(out.assetFolder)) return true;
    if (userDataHome.empty()) return false;
    const std::string userFolder = userDataHome + "/vellora/data";
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    if (ec || !FolderIsWritable(userFolder)) return false;
    out.playerFolder = userFolder;
    return true;
}

}  // namespace vellora
