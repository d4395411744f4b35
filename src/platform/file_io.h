// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-file reads with a size limit, crash-safe whole-file writes (the settings file, saved pictures), and
// the look-ups a folder of files copied from another system needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// Reads the whole file, whatever its length.
FileRead ReadWholeFile(const std::string& path);

// Replaces the file at `path` with `bytes` so that, whatever happens meanwhile (crash, kill, full disk,
// power loss), the path names either the old file or the new one, whole: the bytes go to a temporary file
// in the same folder, which is flushed to the disk and then renamed over `path`. A symbolic link at `path`
// is followed, and an existing file's permissions are kept. An existing file that is read-only is not
// replaced (see FileIsReadOnly). Returns false when the new file could not be put in place; the old file is
// then untouched and no temporary file is left behind.
// `beforeRename` runs when the temporary file is complete, just before the rename (for tests).
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename = {});

// True when the existing file at `path` must not be written: none of its write permission bits is set (the
// read-only mark a file copied from Windows carries), or this user may not write it. Judged by the bits and
// not only by access(), so that a read-only file stays read-only for root too. False for a missing file.
bool FileIsReadOnly(const std::string& path);

// Whether the two names are equal without regard to the case of ASCII letters (as Windows compares file
// names; other bytes must match exactly).
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The path of the entry in `folder` whose name is `name`, or failing that the first (in byte order) whose
// name equals `name` without regard to the case of ASCII letters; `folder` + "/" + `name` when there is none.
// Files copied from Windows keep the letter case they were given there, which Windows ignores.
std::string FindIgnoringCase(const std::string& folder, const std::string& name);

// The name of the file a temporary file of WriteFileAtomically stands for, when `fileName` (a name without
// folder) has the form that writer gives its temporary files; nothing otherwise. A temporary file outlives
// its write only when the process dies in the middle of it.
std::optional<std::string> TemporaryFileTarget(std::string_view fileName);

}  // namespace vellora::platform
