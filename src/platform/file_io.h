// Whole-file reads with a size limit, and crash-safe whole-file writes (the settings file, saved pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vellora::platform {

struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
    bool truncated = false;  // the file was longer than the limit
    std::uint64_t size = 0;  // the file's length when it was opened, also when only part of it was read
};

// Reads at most `limit` bytes of the file at `path`. Missing means the file does not exist; Failed means it
// exists but could not be read (no permission, not a regular file, an I/O error).
FileRead ReadFileLimited(const std::string& path, std::size_t limit);

// Replaces the file at `path` with `bytes` so that, whatever happens meanwhile (crash, kill, full disk,
// power loss), the path names either the old file or the new one, whole: the bytes go to a temporary file
// in the same folder, which is flushed to the disk and then renamed over `path`. A symbolic link at `path`
// is followed, and an existing file's permissions are kept. Returns false when the new file could not be
// put in place; the old file is then untouched and no temporary file is left behind.
// `beforeRename` runs when the temporary file is complete, just before the rename (for tests).
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename = {});

}  // namespace vellora::platform
