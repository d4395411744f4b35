#include "app/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(ProgramPathsTest, NoWritablePlaceAtAllNamesThePortableFolder) {
    std::ofstream(root_ / "program" / "data") << "not a folder";
    std::ofstream(root_ / "home" / "vellora") << "not a folder either";
    ProgramPaths paths;
    EXPECT_FALSE(ResolveProgramPaths(Program(), Home(), paths));
    EXPECT_EQ(paths.playerFolder, Program() + "/data");
}

}  // namespace
}  // namespace vellora
