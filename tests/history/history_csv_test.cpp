// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_csv.h"

#include <gtest/gtest.h>

#include "history_fixture.h"

namespace vellora::history {
namespace {

// Checks that visit records survive the trip to CSV text and back, and that damaged text is
// refused with a message. ToCsv writes the records and FromCsv reads them, so the first test
// compares whole records, the second pins the exact text, and the third spoils good output in one
// place at a time.
TEST(HistoryCsv, RoundTripsEveryFieldAndAwkwardNames) {
    std::vector<VisitRecord> records;
    // The names cover what CSV must quote and what a spreadsheet would take for a formula. Those
    // that already begin with an apostrophe must keep it when the guarding one is taken off again.
    const char* names[] = {"たろう", "a,b",  "say \"hi\"", "=1+2", "+x",
                           "-5",     "@sum", "'quoted",    "''",   "日本 語"};
    for (int n = 0; n < 10; ++n) {
        VisitRecord r = test::SampleVisit(n, 1 + n);
        r.id = 100 + n;
        r.name = names[n];
        r.archived = n == 3;
        // These need all their digits to compare equal on return: a difference of 1e-13, endless
        // fractions, and a value that fixed decimals would turn into 0.
        r.estimate = {0.1 + 1e-13 * n, 1.0 / 3.0, 2.0 / 7.0, 1e-300, 0.0, 1.0};
        records.push_back(r);
    }
    records[4].coinsIn = 0;  // no payout rate
    for (bool bom : {false, true}) {
        const std::string csv = ToCsv(records, bom);
        EXPECT_EQ(csv.starts_with("\xEF\xBB\xBF"), bom);
        std::string error;
        const auto back = FromCsv(csv, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, records);
    }
}

TEST(HistoryCsv, HeaderNamesTheColumnsAndFormulasAreDefused) {
    VisitRecord r = test::SampleVisit(0);
    r.id = 7;
    r.name = "=HYPERLINK(\"x\")";
    r.setting = 3;
    r.normalGames = 500;
    r.big = 2;
    r.reg = 1;
    r.coinsIn = 1200;
    r.coinsOut = 1500;
    r.ending = VisitEnding::Goal;
    r.mostlyAutoPlay = true;
    r.estimate = {0.5, 0.25, 0.125, 0.0625, 0.0625, 0};
    const std::string csv = ToCsv({r});
    const std::string header = csv.substr(0, csv.find("\r\n"));
    EXPECT_EQ(
        header,
        "id,started,ended,slot,name,setting,normal_games,big,reg,coins_in,coins_out,coins_at_start,"
        "coins_at_end,difference,payout_rate,ending,auto_play,p1,p2,p3,p4,p5,p6,likeliest_setting,archived");
    const std::string row = csv.substr(header.size() + 2);
    // The name gains a leading apostrophe, its inner quotes are doubled, and the whole field is
    // quoted.
    EXPECT_NE(row.find(",\"'=HYPERLINK(\"\"x\"\")\",3,500,2,1,1200,1500,"), std::string::npos) << row;
    // The derived columns: 1500 - 1200 = 300, 1500 / 1200 = 1.2500, and setting 1 as the likeliest
    // with 0.5.
    EXPECT_NE(row.find(",300,1.2500,goal,1,0.5,0.25,0.125,0.0625,0.0625,0,1,0\r\n"), std::string::npos)
        << row;
}

TEST(HistoryCsv, RefusesWhatIsNotAHistory) {
    const std::string good = ToCsv({test::SampleVisit(1)});
    const std::string header = good.substr(0, good.find("\r\n") + 2);
    // In order: no header, a wrong header, too few fields, an open quote, an archived flag that is
    // no number, and an unknown ending.
    const std::string cases[] = {
        "",
        "a,b,c\r\n",
        header + "1,2\r\n",
        header + "\"unterminated",
        good.substr(0, good.rfind(",0\r\n")) + ",x\r\n",
        std::string(good).replace(good.find(",goal,"), 6, ",late,"),  // the sample visit reached the goal
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(FromCsv(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace vellora::history
