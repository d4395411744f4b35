// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/visit_log.h"

#include <gtest/gtest.h>

#include <numeric>

#include "../cabinet/cabinet_fixture.h"
#include "analysis/setting_odds.h"
#include "history_fixture.h"
#include "test_support.h"

namespace vellora::history {
namespace {

using platform::BoxAnswer;

// Plays short visits on a test cabinet and checks the record that VisitLog makes of each. The log
// is the cabinet's play observer: it counts the games it is told of, and when the visit ends it
// builds one record, saves it if a store is set, and hands it to the recorded callback, which
// collects it here. Games are fed to the log directly, so the counts don't depend on reels or
// chance.
class VisitLogTest : public ::testing::Test, public vellora::testing::CabinetRig {
  protected:
    VisitLogTest() : CabinetRig(platform::PictureKind::Null) {
        test::EnsureCoreApp();
        cabinet->SetPlayObserver(&log);
        log.recorded = [this](const VisitRecord& r) { recorded.push_back(r); };
        m.state.currentPlayer = 0;
        p().coins = 500;
    }
    void PlayThreeGames() {
        // The counter sees the games as the cabinet reports them: 3 bet and 0 paid, then a BIG's start.
        log.GameEvaluated(SeenGame{GameMode::Normal, 3, 0, std::nullopt, false, false});
        // The game that starts the BIG is still a normal one, so normal games come to 2. The BIG's
        // own game adds only coins: 3 * 3 = 9 in and 0 + 15 + 15 = 30 out.
        log.GameEvaluated(SeenGame{GameMode::Normal, 3, 15, BonusKind::Big, false, false});
        log.GameEvaluated(SeenGame{GameMode::BigGeneral, 3, 15, std::nullopt, true, false});
    }

    // The last argument is a clock that always reads "T", which makes the start time predictable.
    VisitLog log{m, [this] { return cabinet->LastEnding(); }, [] { return std::string("T"); }};
    std::vector<VisitRecord> recorded;
};

TEST_F(VisitLogTest, EveryKindOfEndingIsRecordedWithTheCountsTheSettingAndTheEstimate) {
    struct Case {
        const char* what;
        std::function<void()> end;
        VisitEnding ending;
        bool shown;
    };
    const Case cases[] = {
        {"Esc and Yes",
         [&] {
             desktop.QueueAnswer(BoxAnswer::Yes);
             cabinet->AskToEndVisit();
         },
         VisitEnding::Left, true},
        {"goal", [&] { cabinet->host().GoalReached(); }, VisitEnding::Goal, true},
        {"game over", [&] { cabinet->host().GameOver(); }, VisitEnding::GameOver, true},
        {"signal", [&] { cabinet->EndVisitWithoutAsking(VisitEnding::Signal); }, VisitEnding::Signal, false},
        {"session end", [&] { cabinet->EndVisitWithoutAsking(VisitEnding::SessionEnd); },
         VisitEnding::SessionEnd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases share one cabinet and log, so the record of the case before has to go.
        recorded.clear();
        cabinet->StartGame();
        // Read during the visit, to compare with what the record says after it has ended.
        const int setting = static_cast<int>(p().setting->Number());
        PlayThreeGames();
        // Differs on purpose from 500 - 9 + 30 = 521: the record must take the player's real
        // balance, not work it out from the counts.
        p().coins = 520;
        c.end();
        ASSERT_EQ(recorded.size(), 1u);
        const VisitRecord& r = recorded[0];
        EXPECT_EQ(r.ending, c.ending);
        EXPECT_EQ(ResultShown(r.ending), c.shown);
        EXPECT_EQ(r.setting, setting);
        EXPECT_EQ(r.slot, 1);
        EXPECT_EQ(r.name, "Tester");
        EXPECT_EQ(r.started, "T");
        EXPECT_EQ(r.normalGames, 2);
        EXPECT_EQ(r.big, 1);
        EXPECT_EQ(r.reg, 0);
        EXPECT_EQ(r.coinsIn, 9);
        EXPECT_EQ(r.coinsOut, 30);
        EXPECT_EQ(r.coinsAtStart, 500);
        EXPECT_EQ(r.coinsAtEnd, 520);
        EXPECT_FALSE(r.mostlyAutoPlay);
        // The same estimate made straight from 2 normal games, 1 BIG and 0 REG; the record must
        // carry it unchanged.
        const auto expected = analysis::EstimateSetting(
            analysis::OddsFor(analysis::TimingModel::RandomTiming), analysis::BonusCounts{2, 1, 0});
        for (std::size_t i = 0; i < r.estimate.size(); ++i)
            EXPECT_DOUBLE_EQ(r.estimate[i], expected.probability[i]);
        // Back to the balance that the next case expects at its start.
        p().coins = 500;
    }
}

TEST_F(VisitLogTest, RowsGoToTheStoreAndTheResultTextNamesTheFigures) {
    vellora::test::TempDir dir("visit-log");
    std::string error;
    auto store = HistoryStore::Open((dir.path() / kHistoryFileName).string(), Access::ReadWrite, error);
    ASSERT_TRUE(store) << error;
    log.SetStore(store.get());
    cabinet->StartGame();
    PlayThreeGames();
    cabinet->host().GameOver();
    ASSERT_EQ(recorded.size(), 1u);
    // The callback gets the record after it was stored, so the id is already filled in.
    EXPECT_GT(recorded[0].id, 0);
    EXPECT_EQ(store->Visits(1, Archived::Excluded, error), recorded);
    const std::string text = ResultText(recorded[0]);
    EXPECT_NE(text.find("通常 2G"), std::string::npos) << text;
    // 2 normal games for 1 BIG give 1/2.0. With no REG there is nothing to divide by, so a dash
    // stands in.
    EXPECT_NE(text.find("BIG 1 (1/2.0)"), std::string::npos) << text;
    EXPECT_NE(text.find("REG 0 (-)"), std::string::npos) << text;
    // 30 / 9 is 333.3%, and 30 - 9 is +21.
    EXPECT_NE(text.find("投入 9枚  払出 30枚  機械割 333.3%  差枚 +21"), std::string::npos) << text;
    EXPECT_NE(text.find("設定は " + std::to_string(recorded[0].setting) + " でした"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace vellora::history
