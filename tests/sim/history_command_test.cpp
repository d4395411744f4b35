// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/history_command.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "history/history_csv.h"
#include "history/history_store.h"
#include "test_support.h"

namespace vellora::sim {
namespace {

// Runs the history command against a database built for each test and checks its status, output
// and error text. The fixture writes twelve visits through HistoryStore and keeps the same records
// in rows, which serve as the expected content. History then calls RunHistory with string streams
// and returns the result as an Output. One test reads the database in each format and confirms the
// file was not modified; the other goes through missing data, bad options and a file that is no
// database.
struct Output {
    int status;
    std::string out, err;
};

Output History(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = RunHistory(args, out, err);
    return {status, out.str(), err.str()};
}

class HistoryCommandTest : public ::testing::Test {
  protected:
    // Qt keeps references to argc and argv for the life of the application object, so they are
    // static. A process may hold only one such object, so later tests reuse the first.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "history_command_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
        std::string error;
        auto store = history::HistoryStore::Open(Db(), history::Access::ReadWrite, error);
        ASSERT_TRUE(store) << error;
        for (int n = 0; n < 12; ++n) {
            history::VisitRecord r;
            // The first eleven visits belong to slot 1 and the twelfth to slot 4. Slot 1 therefore
            // totals 11 x 100 = 1100 normal games.
            r.slot = n < 11 ? 1 : 4;
            r.name = "P";
            // Settings run 1 to 6 and repeat, so setting 1 falls on n = 0 and n = 6, the visits
            // with ids 1 and 7.
            r.setting = 1 + n % 6;
            r.normalGames = 100;
            r.coinsIn = 300;
            r.coinsOut = 280 + n;
            // The first entry belongs to setting 1 and is the largest in every visit, which fixes
            // the expected calibration hits at two.
            r.estimate = {0.5, 0.1, 0.1, 0.1, 0.1, 0.1};
            ASSERT_TRUE(store->Append(r, error)) << error;
            rows.push_back(r);
        }
        // Archiving keeps the row in the file but takes it out of slot 4's visits. The expected
        // copy in rows must be marked too, or the CSV comparison would fail.
        ASSERT_TRUE(store->ForgetSlot(4, true, error));
        rows.back().archived = true;
    }
    std::string Db() const { return (dir.path() / "history.sqlite").string(); }

    test::TempDir dir{"sim-history"};
    std::vector<history::VisitRecord> rows;
};

TEST_F(HistoryCommandTest, PrintsTheRowsAsCsvJsonAndTextWithoutWriting) {
    const std::string folder = dir.path().string();
    // Taken after SetUp has finished writing, so a later difference can only come from the
    // commands run below.
    const auto before = std::filesystem::last_write_time(Db());
    Output r = History({"--data", folder, "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, history::ToCsv(rows));  // every row, the archived one too

    r = History({"--data", folder, "--slot", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 matches only at the very start of the text, so this is a prefix test.
    EXPECT_EQ(r.out.rfind(R"({"visits":[{"id":1,"started":)", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(R"("totals":{"visits":11,"normalGames":1100,)"), std::string::npos) << r.out;
    // Eleven rows: the calibration is there; the likeliest setting (1) was in force in visits 1 and 7.
    EXPECT_NE(r.out.find(R"("calibration":{"visits":11,"hits":2,)"), std::string::npos) << r.out;

    r = History({"--data", folder, "--slot", "4", "--json"});
    EXPECT_NE(r.out.find(R"("visits":[],)"), std::string::npos) << r.out;  // its player was deleted
    EXPECT_NE(r.out.find(R"("calibration":null)"), std::string::npos) << r.out;

    r = History({"--data", folder, "--slot", "1"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("11 visits: 1100 normal games", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("was in force in 2 of 11 visits"), std::string::npos) << r.out;
    EXPECT_EQ(std::filesystem::last_write_time(Db()), before);
}

// Status 1 stands for data that cannot be read and status 2 for a bad command line; either way
// nothing goes to the normal output.
TEST_F(HistoryCommandTest, MissingOrBrokenFilesAndBadOptions) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
    };
    test::TempDir empty("sim-history-empty");
    const std::string emptyFolder = empty.path().string();
    const std::string folder = dir.path().string();  // the cases below view these strings
    std::ofstream(empty.path() / "junk") << "x";
    const Case cases[] = {
        {{"--data", emptyFolder}, 1},
        {{"--csv"}, 2},
        {{"--data", folder, "--slot", "11"}, 2},
        {{"--data", folder, "--csv", "--json"}, 2},
        {{"--data", folder, "extra"}, 2},
    };
    for (const Case& c : cases) {
        const Output r = History(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind("vellora-sim: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "history.sqlite"));  // read-only: nothing created
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the command opens it. This must follow the check above, which needs the file to be absent.
    std::ofstream(empty.path() / "history.sqlite") << std::string(2048, 'z');
    EXPECT_EQ(History({"--data", emptyFolder}).status, 1);
}

}  // namespace
}  // namespace vellora::sim
