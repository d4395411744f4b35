// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "test_support.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

class ProgramPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "program");
        fs::create_directories(root_ / "home");
    }

    std::string Program() const { return (root_ / "program").string(); }
    std::string Home() const { return (root_ / "home").string(); }

    test::TempDir tmp_{"vellora-paths"};
    const fs::path root_ = tmp_.path();
};

TEST_F(ProgramPathsTest, PortableFolderKeepsThePlayersData) {
    fs::create_directories(root_ / "program" / "data");
    ProgramPaths paths;
    ASSERT_TRUE(ResolveProgramPaths(Program(), Home(), paths));
    EXPECT_EQ(paths.assetFolder, Program() + "/data");
    EXPECT_EQ(paths.playerFolder, Program() + "/data");
    EXPECT_EQ(paths.helpFile, Program() + "/help/help.html");
    EXPECT_FALSE(fs::exists(root_ / "home" / "vellora")) << "nothing is created in the user's folder";
}

// An installed copy: the program's data folder cannot take new files (here it is a plain file, which
// blocks writes even for root), so the players' data moves to the user's data folder, created on demand.
TEST_F(ProgramPathsTest, UnwritableProgramFolderUsesTheUsersDataFolder) {
    std::ofstream(root_ / "program" / "data") << "not a folder";
    ProgramPaths paths;
    ASSERT_TRUE(ResolveProgramPaths(Program(), Home(), paths));
    EXPECT_EQ(paths.assetFolder, Program() + "/data");
    EXPECT_EQ(paths.playerFolder, Home() + "/vellora/data");
    EXPECT_TRUE(fs::is_directory(paths.playerFolder));
    EXPECT_TRUE(FolderIsWritable(paths.playerFolder));
}

// An installed copy is known by the marker the installation leaves, also where root could write its folder.
TEST_F(ProgramPathsTest, InstalledProgramFolderIsNeverWritten) {
    fs::create_directories(root_ / "program" / "data");
    std::ofstream(root_ / "program" / kInstalledMarker) << "installed\n";
    ProgramPaths paths;
    ASSERT_TRUE(ResolveProgramPaths(Program(), Home(), paths));
    EXPECT_EQ(paths.playerFolder, Home() + "/vellora/data");
    EXPECT_TRUE(paths.inUserFolder);
    EXPECT_TRUE(fs::is_empty(root_ / "program" / "data"));
}

// An installed copy whose program folder already holds records (copied there before it was made read-only,
// or by the player): the user's folder starts from them, once; the originals stay where and as they are.
TEST_F(ProgramPathsTest, UsersFolderStartsFromTheProgramFoldersRecords) {
    const fs::path program = root_ / "program" / "data";
    fs::create_directories(program);
    const std::map<std::string, std::string> originals = {
        {"VELLORA.INI", "[M1]\r\nName=old\r\n"}, {"1-graph.bmp", "graph"}, {"10-History.bmp", "history"}};
    for (const auto& [name, bytes] : originals) std::ofstream(program / name, std::ios::binary) << bytes;
    std::ofstream(program / "graphics.bmp", std::ios::binary) << "not a record";
    ProgramPaths paths;
    paths.programFolder = Program();
    paths.assetFolder = program.string();
    paths.playerFolder = Home() + "/vellora/data";
    paths.inUserFolder = true;
    fs::create_directories(paths.playerFolder);

    ASSERT_TRUE(SeedPlayerFolder(paths));
    std::set<std::string> copied;
    for (const auto& entry : fs::directory_iterator(paths.playerFolder))
        copied.insert(entry.path().filename().string());
    EXPECT_EQ(copied, (std::set<std::string>{"VELLORA.INI", "1-graph.bmp", "10-History.bmp"}));
    for (const auto& [name, bytes] : originals) {
        EXPECT_EQ(test::ReadAll(program / name), bytes) << "the original stays: " << name;
        EXPECT_EQ(test::ReadAll(fs::path(paths.playerFolder) / name), bytes) << name;
    }

    // Once the user's folder has its own settings file, it is never overwritten from the program folder.
    std::ofstream(fs::path(paths.playerFolder) / "VELLORA.INI", std::ios::binary) << "played since";
    std::ofstream(program / "1-graph.bmp", std::ios::binary) << "changed";
    ASSERT_TRUE(SeedPlayerFolder(paths));
    EXPECT_EQ(test::ReadAll(fs::path(paths.playerFolder) / "VELLORA.INI"), "played since");
    EXPECT_EQ(test::ReadAll(fs::path(paths.playerFolder) / "1-graph.bmp"), "graph");

    // Data kept in the program folder itself, or in a folder the caller named, is never seeded.
    ProgramPaths named;
    ASSERT_TRUE(ResolveProgramPaths(Program(), Home(), named, (root_ / "named" / "data").string()));
    EXPECT_EQ(named.playerFolder, (root_ / "named" / "data").string());
    EXPECT_TRUE(fs::is_directory(named.playerFolder)) << "created on demand";
    EXPECT_FALSE(named.inUserFolder);
    ASSERT_TRUE(SeedPlayerFolder(named));
    EXPECT_TRUE(fs::is_empty(named.playerFolder));
}

TEST_F(ProgramPathsTest, NoWritablePlaceAtAllNamesThePortableFolder) {
    std::ofstream(root_ / "program" / "data") << "not a folder";
    std::ofstream(root_ / "home" / "vellora") << "not a folder either";
    ProgramPaths paths;
    EXPECT_FALSE(ResolveProgramPaths(Program(), Home(), paths));
    EXPECT_EQ(paths.playerFolder, Program() + "/data");
}

}  // namespace
}  // namespace vellora
