// SPDX-License-Identifier: GPL-3.0-or-later

// Whole visits through the real frame loop, lever start, stop controls and evaluation on the virtual
// platform, driven only by injected keys.
#include <algorithm>

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using platform::Key;
using platform::PictureKind;
using platform::Rect;

TEST(VisitPlayTest, AutoPlayRunsAVisitThroughBonusesToGameOver) {
    CabinetRig rig(PictureKind::Null);
    MachineState& s = rig.s();
    rig.p().coins = 150;
    rig.m.rng.Seed(2);  // a visit of some 1400 games with BIG and REG bonuses
    rig.window.Show();
    rig.cabinet->StartGame();
    rig.window.InjectKeyDown(Key::A);

    int games = 0;
    bool wasEvaluated = true;
    bool boundaries = true;
    const bool ended = rig.loop.RunUntil(
        [&] {
            const bool evaluated = s.evalDoneTime != 0;
            if (evaluated && !wasEvaluated) {
                ++games;
                for (int r = 0; r < 3; ++r) boundaries = boundaries && s.reelOffset[r] % 48 == 0;
            }
            wasEvaluated = evaluated;
            return rig.view.returns > 0;
        },
        20'000'000);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(boundaries);
    EXPECT_GT(games, 1000);
    EXPECT_GT(rig.p().bigCount, 0);
    EXPECT_GT(rig.p().regCount, 0);
    EXPECT_EQ(rig.p().historyRow,
              std::min(4, rig.p().bigCount + rig.p().regCount - 1));  // a row per bonus, five at most

    ASSERT_FALSE(rig.desktop.Boxes().empty());
    EXPECT_EQ(rig.desktop.Boxes().back().caption, "ゲームオーバー");
    EXPECT_EQ(rig.p().coins, 0);
    EXPECT_TRUE(s.gameHalted);
    EXPECT_FALSE(s.autoPlay);
    EXPECT_FALSE(rig.window.Visible());
    EXPECT_EQ(rig.loop.Stalls(), 0u);
}

// Plays games by keys as a player would: space when the lever takes it, then the three stop keys in the
// given order as soon as each is accepted.
struct KeyPlayer {
    KeyPlayer(CabinetRig& r, std::array<int, 3> o) : rig(r), order(o) {}

    CabinetRig& rig;
    std::array<int, 3> order;
    int games = 0;
    int stopsSent = 0;
    bool wasEvaluated = true;
    bool normalAtLever = true;
    std::vector<std::string> faults;

    bool Step() {
        MachineState& s = rig.s();
        const bool evaluated = s.evalDoneTime != 0;
        if (evaluated && !wasEvaluated) Finished();
        if (!evaluated && wasEvaluated) {
            normalAtLever = s.IsNormalGame();
            stopsSent = 0;
        }
        wasEvaluated = evaluated;
        if (rig.loop.PendingEvents() > 0) return false;
        const bool standing = s.reelStopped[0] && s.reelStopped[1] && s.reelStopped[2];
        if (standing && s.gameReady && !s.gameRunning &&
            !rig.cabinet->timer(EffectTimer::NoticeChase).Enabled() &&
            rig.loop.Now() - s.evalDoneTime > 200) {
            rig.window.InjectKeyDown(Key::Space);
        } else if (!standing && stopsSent < 3 && s.spinTicks > 10 && !s.stopRequested[0] &&
                   !s.stopRequested[1] && !s.stopRequested[2]) {
            rig.window.InjectKeyDown(std::array<Key, 3>{Key::B, Key::N, Key::M}[order[stopsSent]]);
            ++stopsSent;
        }
        return false;
    }

    void Finished() {
        ++games;
        MachineState& s = rig.s();
        for (int r = 0; r < 3; ++r) {
            if (s.reelOffset[r] % 48 != 0) faults.push_back("reel off a boundary");
        }
        // Cells the evaluation did not mark show the normal strip where the reel halted.
        if (!normalAtLever || !s.IsNormalGame() || !s.reelStopped[0]) return;
        for (int cell = 0; cell < 9; ++cell) {
            if (s.winLit[cell]) continue;
            const int reel = cell / 3, row = cell % 3;
            const int src = s.reelOffset[reel] + 48 * (2 - row);
            const platform::Picture& strip = *rig.pics->reelStripPictures[reel][0];
            if (!rig.CanvasShows(ReelX(ReelAt(reel)), ReelRowTop(2 - row), strip,
                                 Rect{0, src, 80, src + 48})) {
                faults.push_back("game " + std::to_string(games) + " cell " + std::to_string(cell));
            }
        }
    }
};

TEST(VisitPlayTest, KeyPlayedGamesStopWhereTheStopControlsSay) {
    CabinetRig rig;
    rig.p().coins = 600;
    rig.p().totalGames = 100;
    rig.m.rng.Seed(777);
    rig.window.Show();
    rig.cabinet->StartGame();
    for (const auto& order : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{2, 0, 1}}) {
        KeyPlayer player(rig, order);
        const bool done = rig.loop.RunUntil(
            [&] {
                player.Step();
                return player.games >= 25;
            },
            5'000'000);
        ASSERT_TRUE(done);
        EXPECT_TRUE(player.faults.empty()) << player.faults.front();
    }
    EXPECT_FALSE(rig.s().gameHalted);
    EXPECT_GE(rig.p().totalGames, 100 + 1);
    EXPECT_EQ(rig.loop.Stalls(), 0u);
}

}  // namespace
}  // namespace vellora::testing
