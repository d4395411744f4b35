#include "sim/trace.h"

#include "machine/tables.h"
#include "platform/input.h"

namespace vellora::sim {

namespace {

// No phase of a game needs more frames than this: a lever wait, a full turn of a reel at the slowest
// step and a payout take a few thousand.
constexpr int kTurnLimit = 200000;

constexpr const char* kFlagNames[7] = {"BIG", "REG", "SINGLE", "REPLAY", "MID", "LOW", "HIGH"};
constexpr int kStopKeys[3] = {'B', 'N', 'M'};

int TopRow(std::int32_t offset) {
    return (offset - kSymbolHeight) / kSymbolHeight;
}

}  // namespace

void TraceDriver::Turn() {
    if (!visit_.Turn()) throw StalledVisit("the visit stalled: nothing is left to happen");
}

StopRecord TraceDriver::StopReel(int reel, int press) {
    MachineState& s = visit_.state();
    const std::int32_t step = visit_.player().Skip;
    // The key is served at the start of the next turn, whose frame moves the reel by one step and then
    // plans the stop: press when the offset after that move reads the wanted position.
    int turns = 0;
    for (;;) {
        if (visit_.cabinet().StopKeyWouldBeAccepted(reel)) {
            std::int32_t next = s.reelOffset[reel] - step;
            if (next < kSymbolHeight) next += kReelTurnPixels;
            if (TopRow(next) == press) break;
        }
        Turn();
        if (++turns > kTurnLimit) throw StalledVisit("a stop was never accepted");
    }
    visit_.PressKey(kStopKeys[reel]);
    Turn();
    if (s.stopPlanned[reel] != 1 || s.windowBase[reel] != press)
        throw StalledVisit("a stop key was not planned at the position it was pressed for");
    for (turns = 0; s.reelStopped[reel] == 0; ++turns) {
        if (turns > kTurnLimit) throw StalledVisit("a reel never halted");
        Turn();
    }
    const int stop = TopRow(s.reelOffset[reel]);
    return StopRecord{reel, press, (press - stop + kStripLength) % kStripLength, stop};
}

std::optional<GameRecord> TraceDriver::Play(const ScriptGame& game) {
    MachineState& s = visit_.state();
    PlayerRecord& p = visit_.player();

    int turns = 0;
    while (!visit_.cabinet().SpaceWouldStartGame()) {
        if (visit_.Ended()) return std::nullopt;
        Turn();
        if (++turns > kTurnLimit) throw StalledVisit("the lever was never accepted");
    }
    GameRecord r;
    r.game = ++games_;
    r.mode = s.inJac == 1 ? "jac" : s.inBigGame == 1 ? "big" : "normal";
    visit_.PressKey(platform::key::Space);
    Turn();
    if (s.gameReady != 0 || s.gameRunning != 1) throw StalledVisit("the lever was not taken");
    r.flags = {s.BigFlag != 0, s.RegFlag != 0, s.SingleFlag != 0, s.ReplayFlag != 0,
               s.MidFlag != 0, s.LowFlag != 0, s.HighFlag != 0};
    r.alt = s.altStartSound;
    // The chase of a notice may already be over when the lever start returns, but then it has stepped.
    r.notice = (visit_.cabinet().timer(NoticeChaseTimer).Enabled() || s.chaseStep > 0) ? s.noticeKind : -1;

    for (int i = 0; i < 3; ++i) r.stops[i] = StopReel(game.order[i], game.press[game.order[i]]);
    // The evaluation runs in the frame that halts the third reel.
    for (turns = 0; s.gameReady == 0; ++turns) {
        if (turns > kTurnLimit) throw StalledVisit("the game was never evaluated");
        Turn();
    }

    r.lank = p.Lank;
    for (int reel = 0; reel < 3; ++reel) {
        const int base = TopRow(s.reelOffset[reel]);
        for (int k = 0; k < 3; ++k) r.window[3 * reel + k] = ReelStrip[reel][(base + 2 - k) % kStripLength];
    }
    r.payout = s.paidCount;
    r.coin = p.Coin;
    r.replay = s.replayWon;
    r.inBig = s.inBig;
    r.inBigGame = s.inBigGame;
    r.inJac = s.inJac;
    r.bigGamesLeft = s.bigGamesLeft;
    r.jacGamesLeft = s.jacGamesLeft;
    r.jacWins = s.jacWins;
    r.jacSetsLeft = s.jacSetsLeft;
    r.jacInsLeft = s.jacInsLeft;
    r.big = p.Big;
    r.reg = p.Reg;
    r.play = p.Play;
    r.total = p.Total;
    r.lcg = visit_.machine().lcg.s;
    return r;
}

std::string ToJson(const GameRecord& r) {
    std::string out = "{\"game\":" + std::to_string(r.game) + ",\"mode\":\"" + r.mode +
                      "\",\"lank\":" + std::to_string(r.lank) + ",\"flags\":[";
    bool first = true;
    for (int i = 0; i < 7; ++i) {
        if (!r.flags[i]) continue;
        if (!first) out += ',';
        out += '"';
        out += kFlagNames[i];
        out += '"';
        first = false;
    }
    out += "],\"alt\":" + std::to_string(r.alt) + ",\"notice\":" + std::to_string(r.notice) + ",\"stops\":[";
    for (int i = 0; i < 3; ++i) {
        const StopRecord& st = r.stops[i];
        if (i > 0) out += ',';
        out += "{\"reel\":\"";
        out += "LMR"[st.reel];
        out += "\",\"press\":" + std::to_string(st.press) + ",\"slide\":" + std::to_string(st.slide) +
               ",\"stop\":" + std::to_string(st.stop) + "}";
    }
    out += "],\"window\":[";
    for (int i = 0; i < 9; ++i) {
        if (i > 0) out += ',';
        out += std::to_string(r.window[i]);
    }
    auto field = [&out](const char* name, long long value) {
        out += ",\"";
        out += name;
        out += "\":" + std::to_string(value);
    };
    out += "]";
    field("payout", r.payout);
    field("coin", r.coin);
    field("replay", r.replay);
    field("inBig", r.inBig);
    field("inBigGame", r.inBigGame);
    field("inJac", r.inJac);
    field("bigGamesLeft", r.bigGamesLeft);
    field("jacGamesLeft", r.jacGamesLeft);
    field("jacWins", r.jacWins);
    field("jacSetsLeft", r.jacSetsLeft);
    field("jacInsLeft", r.jacInsLeft);
    field("big", r.big);
    field("reg", r.reg);
    field("play", r.play);
    field("total", r.total);
    field("lcg", r.lcg);
    out += '}';
    return out;
}

}  // namespace vellora::sim
