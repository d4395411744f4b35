// SPDX-License-Identifier: GPL-3.0-or-later

// Bounded whole-file reads and crash-safe whole-file writes.
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "test_support.h"

namespace vellora::platform {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;

// Every name in the folder, hidden ones included.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIoTest : public ::testing::Test {
  protected:
    test::TempDir tmp_{"vellora-file-io"};
    const fs::path root_ = tmp_.path();
};

TEST_F(FileIoTest, ReadsUpToTheLimitAndTellsMissingFromUnreadable) {
    std::ofstream(root_ / "f", std::ios::binary) << "abcdef";
    FileRead whole = ReadFileLimited((root_ / "f").string(), 6);
    EXPECT_EQ(whole.status, FileRead::Status::Ok);
    EXPECT_EQ(whole.bytes, "abcdef");
    EXPECT_FALSE(whole.truncated);
    FileRead cut = ReadFileLimited((root_ / "f").string(), 4);
    EXPECT_EQ(cut.bytes, "abcd");
    EXPECT_TRUE(cut.truncated);

    EXPECT_EQ(ReadFileLimited((root_ / "none").string(), 10).status, FileRead::Status::Missing);
    EXPECT_EQ(ReadFileLimited((root_ / "f/below").string(), 10).status, FileRead::Status::Missing);
    fs::create_directory(root_ / "dir");
    EXPECT_EQ(ReadFileLimited((root_ / "dir").string(), 10).status, FileRead::Status::Failed);
    // A pipe neither blocks the read nor counts as a file.
    ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0644), 0);
    EXPECT_EQ(ReadFileLimited((root_ / "pipe").string(), 10).status, FileRead::Status::Failed);
}

TEST_F(FileIoTest, ReplacesTheFileWholeKeepingItsModeAndFollowingALink) {
    const fs::path file = root_ / "settings.ini";
    std::ofstream(file, std::ios::binary) << "old and longer";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(file.string(), "new"));
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Writing through a link replaces the file it points at and leaves the link a link.
    const fs::path link = root_ / "link.ini";
    fs::create_symlink(file, link);
    ASSERT_TRUE(WriteFileAtomically(link.string(), "through the link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(file), "through the link");

    // A new file takes the usual mode for new files.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically((root_ / "fresh").string(), ""));
    ::umask(mask);
    EXPECT_EQ(fs::status(root_ / "fresh").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"fresh", "link.ini", "settings.ini"}));  // no leftovers
}

TEST_F(FileIoTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    EXPECT_FALSE(WriteFileAtomically((root_ / "no/such/folder/f").string(), "x"));
    // A folder in the file's place cannot be replaced by a file.
    fs::create_directory(root_ / "taken");
    std::ofstream(root_ / "taken/inside", std::ios::binary) << "kept";
    EXPECT_FALSE(WriteFileAtomically((root_ / "taken").string(), "x"));
    EXPECT_EQ(ReadAll(root_ / "taken/inside"), "kept");
    EXPECT_EQ(Names(root_), std::vector<std::string>{"taken"});
}

// A file without any write permission bit is read-only whoever runs the program (root too): the writer
// leaves it and its folder as they are. A file with a write bit for someone is written as before.
TEST_F(FileIoTest, ReadOnlyFileIsNotReplaced) {
    struct Case {
        fs::perms mode;
        bool replaced;
    };
    using P = fs::perms;
    const Case cases[] = {
        {P::owner_read | P::group_read | P::others_read, false},
        {P::owner_read, false},
        {P::none, false},
        {P::owner_read | P::owner_write, true},
    };
    for (const Case& c : cases) {
        const fs::path file = root_ / "vellora.ini";
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << "old";
        fs::permissions(file, c.mode);
        EXPECT_EQ(WriteFileAtomically(file.string(), "new"), c.replaced) << static_cast<int>(c.mode);
        EXPECT_EQ(FileIsReadOnly(file.string()), !c.replaced);
        fs::permissions(file, P::owner_read | P::owner_write);
        EXPECT_EQ(ReadAll(file), c.replaced ? "new" : "old");
        EXPECT_EQ(Names(root_), std::vector<std::string>{"vellora.ini"});  // no temporary file left
    }
}

// The temporary file of a write cut short is recognised by its name, and only names of that form are.
TEST_F(FileIoTest, TemporaryFilesAreKnownByTheirNames) {
    const fs::path file = root_ / "1-Graph.bmp";
    std::vector<std::string> during;
    ASSERT_TRUE(WriteFileAtomically(file.string(), "x", [&] { during = Names(root_); }));
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(TemporaryFileTarget(during[0]), "1-Graph.bmp");
    EXPECT_EQ(TemporaryFileTarget(".vellora.ini.vellora-partial-a1B2c3"), "vellora.ini");
    // A player's own hidden files, whatever they look like, are never taken for ours.
    for (const char* other :
         {"1-Graph.bmp", ".1-Graph.bmp", ".1-Graph.bmp.abc", ".1-Graph.bmp.abc-ef", ".abcdef",
          ".vellora.ini.backup", ".1-Graph.bmp.oldpic", ".vellora.ini.Ab12Cd", ".x.vellora-partial-abc",
          ".vellora-partial-abcdef", "x.vellora-partial-abcdef"})
        EXPECT_EQ(TemporaryFileTarget(other), std::nullopt) << other;

    // Names are found whatever their letter case; the exact name wins, then the first in byte order.
    std::ofstream(root_ / "VELLORA.INI") << "a";
    std::ofstream(root_ / "Vellora.ini") << "b";
    EXPECT_EQ(FindIgnoringCase(root_.string(), "vellora.ini"), (root_ / "VELLORA.INI").string());
    EXPECT_EQ(FindIgnoringCase(root_.string(), "Vellora.ini"), (root_ / "Vellora.ini").string());
    EXPECT_EQ(FindIgnoringCase(root_.string(), "none.ini"), (root_ / "none.ini").string());
}

TEST_F(FileIoTest, WriterKilledBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path file = root_ / "settings.ini";
    std::ofstream(file, std::ios::binary) << "[M1]\r\nCoin=1000\r\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The new file is written and flushed; the process dies before it takes the old one's place.
        WriteFileAtomically(file.string(), "[M1]\r\nCoin=1\r\n", [] { ::kill(::getpid(), SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(file), "[M1]\r\nCoin=1000\r\n");
}

}  // namespace
}  // namespace vellora::platform
