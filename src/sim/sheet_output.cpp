// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/sheet_output.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "machine/game_mode.h"
#include "machine/tables.h"
#include "sim/json_writer.h"

namespace vellora::sim {

namespace {

using analysis::LotteryMode;
using analysis::PlayFigures;
using analysis::SettingSheet;

// Turns the computed sheets, and the measured figures if there are any, into one JSON object per
// setting or into a text table with a column per setting. SheetJson nests its parts through one
// JsonWriter, with PlayJson and MeasuredJson each writing a whole object after the caller's key.
// WriteSheetText queues rows in a Table, asking small functions for the cell of each column, and
// the Table prints them when it is destroyed. Both paths take sheet i and check entry i to be the
// same setting.
constexpr std::size_t kLabelWidth = 36;
constexpr std::size_t kColumnWidth = 12;
constexpr double kNormal95 = 1.959963984540054;  // two-sided 95% quantile of the normal distribution

// Symbol codes, and their names as the tool names the flags that allow them.
constexpr std::array<const char*, 7> kSymbolNames = {"BIG", "REG", "SINGLE", "REPLAY", "HIGH", "MID", "LOW"};

std::string Format(const char* format, double value) {
    // snprintf cuts the text at 63 characters and a null rather than writing past the buffer. The
    // format must hold exactly one conversion, for a double.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "1/x" with x to one decimal, "-" for never.
std::string Odds(double p) {
    // The test also keeps 1 / p from dividing by zero. A p of 0.004 gives "1/250.0".
    return p <= 0 ? std::string("-") : "1/" + Format("%.1f", 1 / p);
}

std::string Percent(double p) {
    return Format("%.2f%%", 100 * p);
}

// Distance of a measured figure from the exact one, in standard errors.
std::string Distance(double measured, double exact, double error) {
    // With no spread there is no unit to measure in: equal figures count as zero distance and
    // others show "-". Otherwise 0.97 measured against 0.95 with an error of 0.01 gives "
    // (+2.0se)".
    if (error <= 0) return measured == exact ? " (0.0se)" : " (-)";
    return Format(" (%+.1fse)", (measured - exact) / error);
}

// Rows are kept until the end, so that every column is as wide as its widest cell.
class Table {
  public:
    // The stream is held by reference and must outlive the table, since the destructor still
    // writes to it.
    Table(std::ostream& out, std::size_t columns) : out_(out), columns_(columns) {}
    ~Table() { Flush(); }

    void Heading(const std::string& text) { rows_.push_back({text, {}, true}); }

    // Calls cell at once, in column order, and keeps only the texts, so a callback may refer to
    // locals of the caller.
    void Row(const std::string& label, const std::function<std::string(std::size_t)>& cell) {
        Line line{"  " + label, {}, false};
        for (std::size_t i = 0; i < columns_; ++i) line.cells.push_back(cell(i));
        rows_.push_back(std::move(line));
    }

    void Flush() {
        std::size_t width = kColumnWidth;
        // One width serves all columns of all rows, and leaves at least two blanks before a cell.
        // A 15-character cell such as "97.31% (+0.4se)" widens them from 12 to 17. This also keeps
        // the unsigned subtraction below from wrapping.
        for (const Line& line : rows_)
            for (const std::string& cell : line.cells) width = std::max(width, cell.size() + 2);
        for (const Line& line : rows_) {
            if (line.heading) {
                out_ << line.label << '\n';
                continue;
            }
            std::string text = line.label;
            // Pads a short label and cuts a long one, so the cells start at the same place either
            // way.
            text.resize(kLabelWidth, ' ');
            for (const std::string& cell : line.cells) text += std::string(width - cell.size(), ' ') + cell;
            out_ << text << '\n';
        }
        // Clearing lets the destructor follow an explicit Flush without printing the rows twice.
        rows_.clear();
    }

  private:
    struct Line {
        std::string label;
        std::vector<std::string> cells;
        bool heading = false;
    };
    std::ostream& out_;
    std::size_t columns_;
    std::vector<Line> rows_;
};

// JSON null, through the writer's verbatim path.
void WriteNull(JsonWriter& w) {
    w.FormattedNumber("null");
}

const analysis::ModeFigures& Mode(const PlayFigures& f, GameMode mode) {
    // The enum value is the index, so its order must be that of the keys in PlayJson: normal,
    // bigGame, jac.
    return f.modes[static_cast<std::size_t>(mode)];
}

// Expects the key to be written already and adds one complete object; random timing and perfect
// information thus get the same fields.
void PlayJson(JsonWriter& w, const PlayFigures& f) {
    w.BeginObject()
        .Field("rate", f.payoutRate)
        .Field("inPerGame", f.inPerGame)
        .Field("outPerGame", f.outPerGame)
        .Field("bigPerNormalGame", f.bigPerNormalGame)
        .Field("regPerNormalGame", f.regPerNormalGame)
        .Field("bigLinedUp", f.bigLinedUp)
        .Field("regLinedUp", f.regLinedUp)
        .Field("bigCoinsOut", f.bigCoinsOut)
        .Field("bigCoinsIn", f.bigCoinsIn)
        .Field("regCoinsOut", f.regCoinsOut)
        .Field("regCoinsIn", f.regCoinsIn)
        .Field("jacInsPerBig", f.jacInsPerBig);
    w.Key("flags").BeginObject();
    for (InternalFlag flag : kInternalFlags) w.Field(NameOf(flag), f.flagPerGame[flag]);
    w.EndObject();
    static constexpr std::array<const char*, 3> kModeKeys = {"normal", "bigGame", "jac"};
    w.Key("modes").BeginObject();
    for (std::size_t m = 0; m < 3; ++m) {
        const analysis::ModeFigures& mode = f.modes[m];
        w.Key(kModeKeys[m]).BeginObject().Field("share", mode.share);
        w.Key("lines").BeginObject();
        // SINGLE is left out of the lines because it has a figure of its own, written right after
        // them.
        for (std::size_t s = 0; s < kSymbolNames.size(); ++s)
            if (s != SingleSymbol) w.Field(kSymbolNames[s], mode.lines[s]);
        w.EndObject().Field("single", mode.single).Field("jacIn", mode.jacIn).Field("jacWin", mode.jacWin);
        w.Key("payout").BeginArray();
        for (double p : mode.payout) w.Value(p);
        w.EndArray().EndObject();
    }
    w.EndObject().EndObject();
}

// The payout rate divides by coins bet, BIG and REG by normal games, and the flags by all games;
// an error must be taken over the same pair of counters as its figure. The game count is a double
// in CycleStats and is cast back so that it is written as a whole number.
void MeasuredJson(JsonWriter& w, const CycleStats& c, bool withFlags) {
    using C = CycleStats;
    w.BeginObject()
        .Field("games", static_cast<std::int64_t>(c.Total(C::kGames)))
        .Field("cycles", c.Cycles())
        .Field("rate", c.Ratio(C::kOut, C::kIn))
        .Field("rateError", c.RatioError(C::kOut, C::kIn))
        .Field("bigPerNormalGame", c.Ratio(C::kBig, C::kNormalGames))
        .Field("bigError", c.RatioError(C::kBig, C::kNormalGames))
        .Field("regPerNormalGame", c.Ratio(C::kReg, C::kNormalGames))
        .Field("regError", c.RatioError(C::kReg, C::kNormalGames));
    if (withFlags) {
        w.Key("flags").BeginObject();
        for (InternalFlag flag : kInternalFlags)
            w.Field(NameOf(flag), c.Ratio(C::FlagCounter(flag), C::kGames));
        w.EndObject().Key("flagErrors").BeginObject();
        for (InternalFlag flag : kInternalFlags)
            w.Field(NameOf(flag), c.RatioError(C::FlagCounter(flag), C::kGames));
        w.EndObject();
    }
    w.EndObject();
}

}  // namespace

std::string OrderName(const analysis::ReelOrder& order) {
    std::string name;
    // Each entry must be 0, 1 or 2, as it indexes the letters: {0, 2, 1} gives "LRM".
    for (int r : order) name += "LMR"[r];
    return name;
}

std::string SheetJson(const SettingSheet& sheet, const SheetCheck* check, std::size_t at) {
    // Matched to sheet.lottery by position, so the two must keep the same order.
    static constexpr std::array<const char*, analysis::kLotteryModeCount> kLotteryKeys = {
        "normal", "bigHeld", "regHeld", "bigGame", "jac"};
    JsonWriter w;
    w.BeginObject().Field("setting", sheet.setting.Number()).Field("order", OrderName(sheet.order));
    w.Key("lottery").BeginObject();
    for (std::size_t m = 0; m < kLotteryKeys.size(); ++m) {
        const analysis::LotteryFigures& l = sheet.lottery[m];
        w.Key(kLotteryKeys[m]).BeginObject();
        for (InternalFlag flag : kInternalFlags) w.Field(NameOf(flag), l.flag[flag]);
        w.Key("sets").BeginArray();
        // Gives the probability of each listed combination, where the fields above give that of
        // each single flag. A set without flags shows as an empty array.
        for (const analysis::FlagSetOdds& o : l.sets) {
            w.BeginObject().Key("flags").BeginArray();
            for (InternalFlag flag : kInternalFlags)
                if (o.flags.Has(flag)) w.Value(NameOf(flag));
            w.EndArray().Field("p", o.probability).EndObject();
        }
        w.EndArray().EndObject();
    }
    w.EndObject();
    w.Field("bigFlagPerGame", sheet.bigFlagPerGame).Field("regFlagPerGame", sheet.regFlagPerGame);
    w.Key("randomTiming");
    PlayJson(w, sheet.randomTiming);
    w.Key("perfect");
    // The keys perfect and check are written in either case, with null when there are no figures,
    // so a reader finds the same keys each time.
    if (sheet.hasPerfect) {
        PlayJson(w, sheet.perfect);
    } else {
        WriteNull(w);
    }
    w.Key("check");
    // Only here is the place in the check used, so it has to be a valid index just when there is a
    // check.
    if (check) {
        w.BeginObject().Key("randomTiming");
        MeasuredJson(w, check->randomTiming[at], true);
        w.Key("autoPlay");
        MeasuredJson(w, check->autoPlay[at], false);
        w.EndObject();
    } else {
        WriteNull(w);
    }
    w.EndObject();
    return w.str();
}

void WriteSheetText(std::ostream& out, const std::vector<SettingSheet>& sheets, const SheetCheck* check) {
    // Later rows read the reel order and hasPerfect from sheets[0], which is taken to speak for
    // all columns.
    if (sheets.empty()) return;
    // Printed by its destructor, so the early return for a missing check still writes the rows
    // collected so far.
    Table t(out, sheets.size());
    t.Row("", [&sheets](std::size_t i) { return "setting " + std::to_string(sheets[i].setting.Number()); });
    // Turns a function of a sheet into one of a column index. f is captured by copy because the
    // reference parameter may name a temporary that is gone once the row is built.
    const auto each = [&sheets](const std::function<std::string(const SettingSheet&)>& f) {
        return [&sheets, f](std::size_t i) { return f(sheets[i]); };
    };
    const auto flagRow = [&](LotteryMode mode, InternalFlag flag, const std::string& label) {
        t.Row(label, each([mode, flag](const SettingSheet& s) {
                  return Odds(s.lottery[static_cast<std::size_t>(mode)].flag[flag]);
              }));
    };

    t.Heading("Lottery, odds per game");
    using enum InternalFlag;
    flagRow(LotteryMode::Normal, Big, "BIG flag");
    flagRow(LotteryMode::Normal, Reg, "REG flag");
    // Puts the two lotteries in neighbouring rows for comparison. The held row reads the BIG-held
    // lottery; the REG-held one appears only in the JSON.
    for (InternalFlag flag : {High, Single, Mid, Low, Replay}) {
        flagRow(LotteryMode::Normal, flag, std::string(NameOf(flag)) + " (no bonus flag held)");
        flagRow(LotteryMode::NormalBigHeld, flag, std::string(NameOf(flag)) + " (bonus flag held)");
    }
    for (InternalFlag flag : {Replay, High, Single, Mid, Low})
        flagRow(LotteryMode::BigGeneral, flag, std::string(NameOf(flag)) + " (BIG general game)");
    flagRow(LotteryMode::Jac, Replay, "REPLAY (JAC game)");

    // A pointer to member picks which figures of the sheet to read, so that play serves both
    // random timing and perfect information.
    const PlayFigures SettingSheet::*rt = &SettingSheet::randomTiming;
    const auto play = [&](const PlayFigures SettingSheet::*which, const std::string& label,
                          const std::function<std::string(const PlayFigures&)>& f) {
        t.Row(label, each([which, f](const SettingSheet& s) { return f(s.*which); }));
    };
    t.Heading("Random timing (reels stopped " + OrderName(sheets[0].order) + ", presses uniform)");
    play(rt, "BIG per normal game", [](const PlayFigures& f) { return Odds(f.bigPerNormalGame); });
    play(rt, "REG per normal game", [](const PlayFigures& f) { return Odds(f.regPerNormalGame); });
    // Odds cannot be added directly, so the probabilities are: 1/250 and 1/500 make 0.006, which
    // is 1/166.7.
    play(rt, "BIG or REG per normal game",
         [](const PlayFigures& f) { return Odds(f.bigPerNormalGame + f.regPerNormalGame); });
    play(rt, "held BIG lined up per game", [](const PlayFigures& f) { return Percent(f.bigLinedUp); });
    play(rt, "held REG lined up per game", [](const PlayFigures& f) { return Percent(f.regLinedUp); });
    play(rt, "coins paid per BIG", [](const PlayFigures& f) { return Format("%.1f", f.bigCoinsOut); });
    play(rt, "coins bet per BIG", [](const PlayFigures& f) { return Format("%.1f", f.bigCoinsIn); });
    play(rt, "JAC-ins per BIG", [](const PlayFigures& f) { return Format("%.3f", f.jacInsPerBig); });
    play(rt, "coins paid per REG", [](const PlayFigures& f) { return Format("%.1f", f.regCoinsOut); });
    play(rt, "coins bet per REG", [](const PlayFigures& f) { return Format("%.1f", f.regCoinsIn); });
    for (int s : {HighSymbol, MidSymbol, LowSymbol, ReplaySymbol})
        play(rt, std::string(kSymbolNames[static_cast<std::size_t>(s)]) + " line per normal game",
             [s](const PlayFigures& f) {
                 return Odds(Mode(f, GameMode::Normal).lines[static_cast<std::size_t>(s)]);
             });
    play(rt, "SINGLE paid per normal game",
         [](const PlayFigures& f) { return Odds(Mode(f, GameMode::Normal).single); });
    play(rt, "HIGH line per BIG general game",
         [](const PlayFigures& f) { return Odds(Mode(f, GameMode::BigGeneral).lines[HighSymbol]); });
    play(rt, "JAC-in per BIG general game",
         [](const PlayFigures& f) { return Odds(Mode(f, GameMode::BigGeneral).jacIn); });
    play(rt, "JAC win per JAC game",
         [](const PlayFigures& f) { return Percent(Mode(f, GameMode::Jac).jacWin); });
    play(rt, "coins bet per game", [](const PlayFigures& f) { return Format("%.4f", f.inPerGame); });
    play(rt, "coins paid per game", [](const PlayFigures& f) { return Format("%.4f", f.outPerGame); });
    play(rt, "payout rate", [](const PlayFigures& f) { return Percent(f.payoutRate); });

    if (sheets[0].hasPerfect) {
        const PlayFigures SettingSheet::*best = &SettingSheet::perfect;
        t.Heading("Perfect information (every flag known; order and presses chosen)");
        play(best, "BIG per normal game", [](const PlayFigures& f) { return Odds(f.bigPerNormalGame); });
        play(best, "REG per normal game", [](const PlayFigures& f) { return Odds(f.regPerNormalGame); });
        play(best, "coins paid per BIG", [](const PlayFigures& f) { return Format("%.1f", f.bigCoinsOut); });
        play(best, "payout rate", [](const PlayFigures& f) { return Percent(f.payoutRate); });
    }

    if (!check) return;
    using C = CycleStats;
    // The distance is worked out on the ratio, not on the printed text. In an odds row a positive
    // distance thus means a higher probability, that is, a smaller number after "1/".
    const auto measured = [&](const std::vector<CycleStats>& stats, std::size_t i, C::Counter num,
                              C::Counter den, double exact, bool percent) {
        const double m = stats[i].Ratio(num, den);
        return (percent ? Percent(m) : Odds(m)) + Distance(m, exact, stats[i].RatioError(num, den));
    };
    t.Heading(
        "Check: " + std::to_string(check->games) +
        " random-timing games per setting through the game (se: standard errors from the exact figure)");
    t.Row("payout rate", [&](std::size_t i) {
        return measured(check->randomTiming, i, C::kOut, C::kIn, sheets[i].randomTiming.payoutRate, true);
    });
    t.Row("BIG per normal game", [&](std::size_t i) {
        return measured(check->randomTiming, i, C::kBig, C::kNormalGames,
                        sheets[i].randomTiming.bigPerNormalGame, false);
    });
    t.Row("REG per normal game", [&](std::size_t i) {
        return measured(check->randomTiming, i, C::kReg, C::kNormalGames,
                        sheets[i].randomTiming.regPerNormalGame, false);
    });
    // Divided by all games, not just the normal ones, to match flagPerGame.
    for (InternalFlag flag : kInternalFlags) {
        t.Row(std::string(NameOf(flag)) + " flag per game", [&, flag](std::size_t i) {
            return measured(check->randomTiming, i, C::FlagCounter(flag), C::kGames,
                            sheets[i].randomTiming.flagPerGame[flag], false);
        });
    }
    // Auto play has no exact figure to compare with here, so these rows show measured values
    // alone, with an interval instead of a distance.
    t.Heading("Auto play: " + std::to_string(check->games) + " games per setting (as rates measures it)");
    t.Row("payout rate", [&](std::size_t i) { return Percent(check->autoPlay[i].Ratio(C::kOut, C::kIn)); });
    t.Row("95% interval", [&](std::size_t i) {
        const double r = check->autoPlay[i].Ratio(C::kOut, C::kIn);
        // A ratio of 0.97 with an error of 0.01 gives e = 0.0196 and so "95.0..99.0%".
        const double e = kNormal95 * check->autoPlay[i].RatioError(C::kOut, C::kIn);
        return Format("%.1f", 100 * (r - e)) + Format("..%.1f%%", 100 * (r + e));
    });
    t.Row("BIG per normal game",
          [&](std::size_t i) { return Odds(check->autoPlay[i].Ratio(C::kBig, C::kNormalGames)); });
    t.Row("REG per normal game",
          [&](std::size_t i) { return Odds(check->autoPlay[i].Ratio(C::kReg, C::kNormalGames)); });
}

}  // namespace vellora::sim
