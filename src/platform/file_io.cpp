// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vellora::platform {

namespace {

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error can surface here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write to `path` should replace: the target of a symbolic link, else `path` itself.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// The temporary file's name: "." + the file's name + kTempMarker + six letters or digits (mkstemp's
// pattern). The marker is one no player would give a file of their own, so that the clean-up after a kill
// removes only what this writer made (".vellora.ini.backup" is a player's own file).
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempMarker = ".vellora-partial-";

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileRead ReadFileLimited(const std::string& path, std::size_t limit) {
    FileRead result;
    // Non-blocking, so that a pipe or device put in the file's place cannot hang the program here.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        result.status =
            (errno == ENOENT || errno == ENOTDIR) ? FileRead::Status::Missing : FileRead::Status::Failed;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = FileRead::Status::Failed;
        return result;
    }
    result.size = static_cast<std::uint64_t>(st.st_size);
    std::vector<char> buffer(64 * 1024);
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::Failed;
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        const std::size_t room = limit - result.bytes.size();
        const std::size_t take = std::min(room, static_cast<std::size_t>(n));
        result.bytes.append(buffer.data(), take);
        if (take < static_cast<std::size_t>(n)) {
            result.truncated = true;
            break;
        }
    }
    result.status = FileRead::Status::Ok;
    return result;
}

FileRead ReadWholeFile(const std::string& path) {
    return ReadFileLimited(path, std::numeric_limits<std::size_t>::max());
}

bool FileIsReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    std::string exact = folder + "/" + name;
    struct stat st {};
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return exact;
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (SameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    ::closedir(dir);
    return best.empty() ? exact : folder + "/" + best;
}

std::optional<std::string> TemporaryFileTarget(std::string_view fileName) {
    if (fileName.size() < 2 + kTempMarker.size() + kTempSuffixLength || fileName.front() != '.')
        return std::nullopt;
    const std::size_t marker = fileName.size() - kTempSuffixLength - kTempMarker.size();
    if (fileName.substr(marker, kTempMarker.size()) != kTempMarker) return std::nullopt;
    for (const char c : fileName.substr(marker + kTempMarker.size())) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return std::nullopt;
    }
    return std::string(fileName.substr(1, marker - 1));
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename) {
    const std::string target = ResolveTarget(path);
    // The rename would replace a read-only file as easily as any other: the file's own mark decides.
    if (FileIsReadOnly(target)) return false;
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "/." + base + std::string(kTempMarker) + std::string(kTempSuffixLength, 'X');

    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
    bool ok = WriteAll(fd.get(), bytes);
    if (ok) {
        struct stat st {};
        const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
        ::fchmod(fd.get(), mode);  // best effort: the content matters more than its permissions
        ok = ::fsync(fd.get()) == 0;
    }
    ok = fd.Close() && ok;
    if (ok && beforeRename) beforeRename();
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; the file is in place either way.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

}  // namespace vellora::platform
