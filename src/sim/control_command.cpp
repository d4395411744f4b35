// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/control_command.h"

#include <array>
#include <cstdio>
#include <string>

#include "machine/machine.h"
#include "machine/stop_control.h"
#include "machine/tables.h"
#include "machine/window_readout.h"
#include "platform/texts.h"
#include "sim/json_writer.h"
#include "sim/options.h"

namespace vellora::sim {

namespace {

constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim control --reel L|M|R [--flags F,F,...] [--big-game] [--left P|-] [--middle P|-]\n"
    "                            [--right P|-] [--lcg S] [--json]\n"
    "  フラグ: BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH。位置は 0..20、まだ回っているリールは '-'\n");

constexpr std::array<std::string_view, 3> kReelLetters = {"L", "M", "R"};
constexpr std::array<std::string_view, 3> kReelNames = {"left", "middle", "right"};
constexpr std::array<std::string_view, 7> kSymbolNames = {"BIG",  "REG", "SINGLE", "REPLAY",
                                                          "HIGH", "MID", "LOW"};
constexpr int kTurning = -1;

struct ControlOptions {
    int reel = 0;
    FlagSet flags{};
    bool bigGame = false;
    std::array<int, 3> positions = {kTurning, kTurning, kTurning};  // the stopped reel's own is ignored
    std::uint32_t lcg = 1;
    bool json = false;
};

int ParseReel(std::string_view text) {
    for (int r = 0; r < 3; ++r)
        if (text == kReelLetters[r]) return r;
    throw UsageError("option --reel: " + Quoted(text) + " is not L, M or R");
}

FlagSet ParseFlags(std::string_view text) {
    FlagSet flags;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        bool known = false;
        for (InternalFlag flag : kInternalFlags) {
            if (name == NameOf(flag)) {
                flags.Set(flag);
                known = true;
            }
        }
        if (!known)
            throw UsageError("option --flags: unknown flag " + Quoted(name) +
                             " (BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH)");
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) throw UsageError("option --flags: empty flag name after ','");
    }
    return flags;
}

int ParsePosition(const Options& args, std::string_view name) {
    const auto text = args.Value(name);
    if (!text || *text == "-") return kTurning;
    const auto p = ParseNumber(*text, 0, 20);
    if (!p) throw UsageError("option --" + std::string(name) + ": " + Quoted(*text) + " is not 0..20 or -");
    return static_cast<int>(*p);
}

ControlOptions ParseOptions(std::span<const std::string_view> argv) {
    const Options args(argv, {"reel", "flags", "left", "middle", "right", "lcg"}, {"big-game", "json"});
    ControlOptions o;
    const auto reel = args.Value("reel");
    if (!reel) throw UsageError("control: option --reel L|M|R is required");
    o.reel = ParseReel(*reel);
    if (const auto flags = args.Value("flags")) o.flags = ParseFlags(*flags);
    o.bigGame = args.Switch("big-game");
    o.positions = {ParsePosition(args, "left"), ParsePosition(args, "middle"), ParsePosition(args, "right")};
    o.positions[o.reel] = kTurning;
    o.lcg = args.Number("lcg", 0, 4294967295u, 1);
    o.json = args.Switch("json");
    return o;
}

// The state the frame loop leaves when it plans a stop: the reel being stopped turning and reading `press`
// (offset 48 * (press + 1)), the others standing at their positions or turning.
void SetUpPress(MachineState& s, const ControlOptions& o, int press) {
    s = MachineState{};
    SetStartupValues(s);
    for (int r = 0; r < kReelCount; ++r) {
        const int at = r == o.reel ? press : o.positions[r];
        s.reelStopped[r] = r != o.reel && at != kTurning;
        s.reelOffset[r] = kSymbolHeight * ((at == kTurning ? 20 : at) + 1);
        s.stopRequested[r] = r == o.reel;
        s.stopPlanned[r] = false;
        s.stopSlip[r] = 4;
    }
    s.gameReady = false;
    s.gameRunning = true;
    s.flags = o.flags;
    s.inBigGame = o.bigGame;
    s.inBig = o.bigGame;
    s.inJac = false;
    ReadWindow(s);
}

int StopOf(int press, int slide) {
    return (press - slide + kStripLength) % kStripLength;
}

std::string CaseText(int reel, int stopCase) {
    const int first = reel == 0 ? 1 : 0;
    const int second = reel == 2 ? 1 : 2;
    switch (stopCase) {
        case 1:
            return "stops first";
        case 2:
            return "second stop, the " + std::string(kReelNames[first]) + " reel stands";
        case 3:
            return "second stop, the " + std::string(kReelNames[second]) + " reel stands";
        default:
            return "stops last";
    }
}

void WriteJsonLine(std::ostream& out, const ControlOptions& o, int press, const StopPlanReport& r,
                   std::uint32_t lcgAfter) {
    JsonWriter w;
    w.BeginObject()
        .Field("reel", kReelLetters[o.reel])
        .Field("press", press)
        .Field("case", r.stopCase)
        .Field("rule", r.rule)
        .Key("list")
        .BeginArray();
    for (int i = 0; i < r.listSize; ++i) w.Value(static_cast<int>(r.list[i]));
    w.EndArray()
        .Field("slide", r.slide)
        .Field("stop", StopOf(press, r.slide))
        .Field("draws", r.draws)
        .Field("lcg", lcgAfter)
        .EndObject();
    out << w.str() << '\n';
}

void WriteTextHeader(std::ostream& out, const ControlOptions& o, int stopCase) {
    out << "Reel control table: " << kReelNames[o.reel] << " reel, case " << stopCase << " ("
        << CaseText(o.reel, stopCase) << ")\n";
    out << "  flags:";
    bool any = false;
    for (InternalFlag flag : kInternalFlags) {
        if (o.flags.Has(flag)) {
            out << ' ' << NameOf(flag);
            any = true;
        }
    }
    if (!any) out << " none";
    out << "; " << (o.bigGame ? "BIG general game" : "normal game");
    for (int r = 0; r < kReelCount; ++r) {
        if (r == o.reel) continue;
        out << "; " << kReelNames[r] << ' ';
        if (o.positions[r] == kTurning) {
            out << "turning";
        } else {
            out << "at " << o.positions[r];
        }
    }
    out << "; lcg " << o.lcg << "\n\n";
    out << "press  rule  stop  top     centre  bottom  probability\n";
}

// One block per press: every stop the control can take, with the window it leaves and its probability; the
// stop taken from the given generator state is marked with '*'.
void WriteTextPress(std::ostream& out, const MachineState& s, const ControlOptions& o, int press,
                    const StopPlanReport& r) {
    const std::array<double, 5> p = SlideProbabilities(s, ReelAt(o.reel));
    bool first = true;
    for (int slide = 0; slide <= 4; ++slide) {
        if (p[slide] <= 0) continue;
        char line[128];
        const std::int32_t* rows = s.windowSymbols.data() + 7 * o.reel + slide;
        if (first) {
            std::snprintf(line, sizeof line, "%5d  %4d", press, r.rule);
        } else {
            std::snprintf(line, sizeof line, "%5s  %4s", "", "");
        }
        out << line;
        std::snprintf(line, sizeof line, "  %4d  %-6s  %-6s  %-6s  %6.2f%%%s\n", StopOf(press, slide),
                      kSymbolNames[rows[2]].data(), kSymbolNames[rows[1]].data(),
                      kSymbolNames[rows[0]].data(), 100.0 * p[slide], slide == r.slide ? " *" : "");
        out << line;
        first = false;
    }
}

}  // namespace

int RunControl(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    ControlOptions o;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] { o = ParseOptions(args); }))
        return *done;

    Machine m;
    for (int press = 0; press < kStripLength; ++press) {
        SetUpPress(m.state, o, press);
        m.lcg.s = o.lcg;
        const MachineState before = m.state;
        StopPlanReport report;
        PlanStopReported(m, ReelAt(o.reel), report);
        if (o.json) {
            WriteJsonLine(out, o, press, report, m.lcg.s);
        } else {
            if (press == 0) WriteTextHeader(out, o, report.stopCase);
            WriteTextPress(out, before, o, press, report);
        }
    }
    return 0;
}

}  // namespace vellora::sim
