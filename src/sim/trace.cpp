// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/trace.h"

#include "machine/tables.h"
#include "sim/json_writer.h"

namespace vellora::sim {

namespace {

// No phase of a game needs more frames than this: a lever wait, a full turn of a reel at the slowest
// step and a payout take a few thousand.
constexpr int kTurnLimit = 200000;

int TopRow(std::int32_t offset) {
    return (offset - kSymbolHeight) / kSymbolHeight;
}

}  // namespace

void TraceDriver::Turn() {
    if (!visit_.Turn()) throw StalledVisit("the visit stalled: nothing is left to happen");
}

StopRecord TraceDriver::StopReel(Reel reel, int press) {
    MachineState& s = visit_.state();
    const int r = IndexOf(reel);
    const std::int32_t step = visit_.player().reelStep;
    // The stop request is served at the start of the next turn, whose frame moves the reel by one step and
    // then plans the stop: request when the offset after that move reads the wanted position.
    int turns = 0;
    for (;;) {
        if (visit_.cabinet().CanRequestStop(reel)) {
            std::int32_t next = s.reelOffset[r] - step;
            if (next < kSymbolHeight) next += kReelTurnPixels;
            if (TopRow(next) == press) break;
        }
        Turn();
        if (++turns > kTurnLimit) throw StalledVisit("a stop was never accepted");
    }
    visit_.Queue([reel](Cabinet& cabinet) { cabinet.RequestStop(reel); });
    Turn();
    if (!s.stopPlanned[r] || s.windowBase[r] != press)
        throw StalledVisit("a stop key was not planned at the position it was pressed for");
    for (turns = 0; !s.reelStopped[r]; ++turns) {
        if (turns > kTurnLimit) throw StalledVisit("a reel never halted");
        Turn();
    }
    const int stop = TopRow(s.reelOffset[r]);
    return StopRecord{reel, press, (press - stop + kStripLength) % kStripLength, stop};
}

std::optional<GameRecord> TraceDriver::Play(const ScriptGame& game) {
    MachineState& s = visit_.state();
    PlayerRecord& p = visit_.player();

    int turns = 0;
    while (!visit_.cabinet().CanPullLever()) {
        if (visit_.Ended()) return std::nullopt;
        Turn();
        if (++turns > kTurnLimit) throw StalledVisit("the lever was never accepted");
    }
    GameRecord r;
    r.game = ++games_;
    r.mode = s.inJac ? "jac" : s.inBigGame ? "big" : "normal";
    visit_.Queue(&Cabinet::PullLever);
    Turn();
    if (s.gameReady || !s.gameRunning) throw StalledVisit("the lever was not taken");
    r.flags = s.flags;
    r.alt = s.altStartSound;
    // The chase of a notice may already be over when the lever start returns, but then it has stepped.
    r.notice = (visit_.cabinet().timer(EffectTimer::NoticeChase).Enabled() || s.chaseStep > 0)
                   ? static_cast<int>(s.noticeLamp)
                   : -1;

    for (int i = 0; i < 3; ++i) r.stops[i] = StopReel(ReelAt(game.order[i]), game.press[game.order[i]]);
    // The evaluation runs in the frame that halts the third reel.
    for (turns = 0; !s.gameReady; ++turns) {
        if (turns > kTurnLimit) throw StalledVisit("the game was never evaluated");
        Turn();
    }

    r.setting = *p.setting;
    // The evaluation read the window of the standing reels before judging it.
    for (int reel = 0; reel < 3; ++reel) {
        for (int k = 0; k < 3; ++k) r.window[3 * reel + k] = s.windowSymbols[7 * reel + k];
    }
    r.payout = s.paidCount;
    r.coin = p.coins;
    r.replay = s.replayWon;
    r.inBig = s.inBig;
    r.inBigGame = s.inBigGame;
    r.inJac = s.inJac;
    r.bigGamesLeft = s.bigGamesLeft;
    r.jacGamesLeft = s.jacGamesLeft;
    r.jacWins = s.jacWins;
    r.jacSetsLeft = s.jacSetsLeft;
    r.jacInsLeft = s.jacInsLeft;
    r.big = p.bigCount;
    r.reg = p.regCount;
    r.play = p.gamesSinceBonus;
    r.total = p.totalGames;
    r.lcg = visit_.machine().lcg.s;
    return r;
}

std::string ToJson(const GameRecord& r) {
    JsonWriter w;
    w.BeginObject().Field("game", r.game).Field("mode", r.mode).Field("lank", r.setting.Index());
    w.Key("flags").BeginArray();
    for (InternalFlag flag : kInternalFlags) {
        if (r.flags.Has(flag)) w.Value(NameOf(flag));
    }
    w.EndArray().Field("alt", r.alt).Field("notice", r.notice);
    w.Key("stops").BeginArray();
    for (const StopRecord& st : r.stops) {
        w.BeginObject()
            .Field("reel", std::string_view(&"LMR"[IndexOf(st.reel)], 1))
            .Field("press", st.press)
            .Field("slide", st.slide)
            .Field("stop", st.stop)
            .EndObject();
    }
    w.EndArray().Key("window").BeginArray();
    for (int symbol : r.window) w.Value(symbol);
    w.EndArray()
        .Field("payout", r.payout)
        .Field("coin", r.coin)
        .Field("replay", r.replay)
        .Field("inBig", r.inBig)
        .Field("inBigGame", r.inBigGame)
        .Field("inJac", r.inJac)
        .Field("bigGamesLeft", r.bigGamesLeft)
        .Field("jacGamesLeft", r.jacGamesLeft)
        .Field("jacWins", r.jacWins)
        .Field("jacSetsLeft", r.jacSetsLeft)
        .Field("jacInsLeft", r.jacInsLeft)
        .Field("big", r.big)
        .Field("reg", r.reg)
        .Field("play", r.play)
        .Field("total", r.total)
        .Field("lcg", r.lcg)
        .EndObject();
    return w.str();
}

}  // namespace vellora::sim
