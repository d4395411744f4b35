// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/guess_command.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/texts.h"
#include "sim/json_writer.h"
#include "sim/options.h"
#include "sim/trace_sightings.h"

namespace vellora::sim {

namespace {

using analysis::BonusCounts;
using analysis::SettingEstimate;
using analysis::TimingModel;

constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim guess --games N --big B --reg R [--bell N --melon N --plum N --cherry N --replay N]\n"
    "                          [--timing random|auto] [--json]\n"
    "        vellora-sim guess --trace FILE|- [--timing random|auto] [--json]\n"
    "\n"
    "通常ゲーム N 回で BIG B 回、REG R 回のときの設定 1..6 それぞれの確率 (事前分布は一様) を、ランダム押し\n"
    "(既定) またはマシンの自動実行の長期の確率から求め、その推測のもとで見込まれる機械割を示します。小役と\n"
    "リプレイそれぞれの回数、または vellora-sim trace の出力 (1 ゲームずつ) を与えると、見たものすべてからの\n"
    "推測も示します。\n");

using analysis::kSmallWinCount;
using analysis::kSmallWins;
using analysis::SmallWin;
using analysis::SmallWinName;

std::int64_t Count(const Options& args, std::string_view name, std::uint32_t min) {
    const auto text = args.Value(name);
    if (!text) throw UsageError("guess: option --" + std::string(name) + " is required");
    if (text->size() > 1 && text->front() == '-' && ParseNumber(text->substr(1), 0, UINT32_MAX))
        throw UsageError("guess: option --" + std::string(name) + " must not be negative");
    return args.Number(name, min, UINT32_MAX, 0);
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Odds(double perGame) {
    return perGame > 0 ? "1/" + Fixed(1 / perGame, 1) : std::string("-");
}

std::string CountOdds(std::int64_t games, std::int64_t hits) {
    return hits == 0 ? std::string("-") : "1/" + Fixed(static_cast<double>(games) / hits, 1);
}

std::string GuessText(const BonusCounts& c, TimingModel model, const SettingEstimate& e) {
    const analysis::SettingOddsTable& odds = analysis::OddsFor(model);
    std::string text = std::to_string(c.games) + " normal games: BIG " + std::to_string(c.big) + " (" +
                       CountOdds(c.games, c.big) + "), REG " + std::to_string(c.reg) + " (" +
                       CountOdds(c.games, c.reg) + "), combined " + CountOdds(c.games, c.big + c.reg) +
                       "\nodds of " +
                       (model == TimingModel::AutoPlay ? "the machine's auto play" : "random timing") +
                       "\n\nsetting  BIG odds   REG odds   payout  probability\n";
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        const auto& o = odds[static_cast<std::size_t>(i)];
        const double p = e.probability[static_cast<std::size_t>(i)];
        char line[160];
        std::snprintf(line, sizeof line, "%7d  %-9s  %-9s  %5.1f%%  %10.1f%%  %s\n", i + 1,
                      Odds(o.big).c_str(), Odds(o.reg).c_str(), 100 * o.rate, 100 * p,
                      std::string(static_cast<std::size_t>(std::lround(p * 40)), '#').c_str());
        text += line;
    }
    text += "\nexpected payout rate under the estimate: " + Fixed(100 * e.expectedRate, 1) + "%\n";
    return text;
}

int MostLikely(const SettingEstimate& estimate) {
    int mostLikely = 0;
    for (int i = 1; i < analysis::kSettingCount; ++i) {
        if (estimate.probability[static_cast<std::size_t>(i)] >
            estimate.probability[static_cast<std::size_t>(mostLikely)])
            mostLikely = i;
    }
    return mostLikely + 1;
}

std::string FullEvidenceText(const BonusCounts& c, TimingModel model, const FullEvidenceGuess& full,
                             const SettingEstimate& bonusesOnly) {
    const analysis::SmallWinOddsTable& odds = analysis::SmallWinOdds(model);
    std::string text = std::string("\nsmall wins and replays per normal game") +
                       (full.fromTrace ? " (from the trace, game by game)" : "") +
                       "\n          bell       melon      plum       cherry     replay\n";
    const auto cells = [&](const std::string& label, auto cell) {
        std::string line = label;
        line.resize(10, ' ');
        for (SmallWin win : kSmallWins) {
            std::string value = cell(static_cast<std::size_t>(win));
            value.resize(11, ' ');
            line += value;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + '\n';
    };
    cells("counted", [&](std::size_t w) { return std::to_string(full.smallWins[w]); });
    cells("seen", [&](std::size_t w) { return CountOdds(c.games, full.smallWins[w]); });
    for (int i = 0; i < analysis::kSettingCount; ++i)
        cells("setting " + std::to_string(i + 1),
              [&](std::size_t w) { return Odds(odds[static_cast<std::size_t>(i)][w]); });
    text += std::string("\nsetting  everything seen  BIG and REG only") +
            (full.fromTrace ? "" : "   (counts: each small win weighed on its own)") + "\n";
    for (std::size_t i = 0; i < analysis::kSettingCount; ++i) {
        char line[120];
        std::snprintf(line, sizeof line, "%7zu  %14.1f%%  %15.1f%%\n", i + 1,
                      100 * full.estimate.probability[i], 100 * bonusesOnly.probability[i]);
        text += line;
    }
    text +=
        "\nexpected payout rate under everything seen: " + Fixed(100 * full.estimate.expectedRate, 1) + "%\n";
    return text;
}

}  // namespace

std::string GuessJson(const BonusCounts& counts, TimingModel model, const SettingEstimate& estimate,
                      const FullEvidenceGuess* full) {
    const analysis::SettingOddsTable& odds = analysis::OddsFor(model);
    int mostLikely = 0;
    for (int i = 1; i < analysis::kSettingCount; ++i) {
        if (estimate.probability[static_cast<std::size_t>(i)] >
            estimate.probability[static_cast<std::size_t>(mostLikely)])
            mostLikely = i;
    }
    JsonWriter json;
    json.BeginObject()
        .Field("games", static_cast<std::int64_t>(counts.games))
        .Field("big", static_cast<std::int64_t>(counts.big))
        .Field("reg", static_cast<std::int64_t>(counts.reg))
        .Field("timing", analysis::TimingModelName(model))
        .Key("probability")
        .BeginArray();
    for (double p : estimate.probability) json.Value(p);
    json.EndArray().Field("mostLikely", mostLikely + 1).Field("expectedRate", estimate.expectedRate);
    json.Key("odds").BeginArray();
    for (const auto& o : odds)
        json.BeginObject().Field("big", o.big).Field("reg", o.reg).Field("rate", o.rate).EndObject();
    json.EndArray();
    if (full != nullptr) {
        json.Key("smallWins").BeginObject();
        for (SmallWin win : kSmallWins)
            json.Field(SmallWinName(win), full->smallWins[static_cast<std::size_t>(win)]);
        json.EndObject()
            .Key("fullEvidence")
            .BeginObject()
            .Field("source", full->fromTrace ? "trace" : "counts");
        json.Key("probability").BeginArray();
        for (double p : full->estimate.probability) json.Value(p);
        json.EndArray()
            .Field("mostLikely", MostLikely(full->estimate))
            .Field("expectedRate", full->estimate.expectedRate)
            .Key("smallWinOdds")
            .BeginArray();
        for (const auto& perSetting : analysis::SmallWinOdds(model)) {
            json.BeginObject();
            for (SmallWin win : kSmallWins)
                json.Field(SmallWinName(win), perSetting[static_cast<std::size_t>(win)]);
            json.EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndObject();
    return json.str();
}

namespace {

// The trace's normal games, from a file or standard input ("-").
std::vector<analysis::Sighting> ReadTrace(std::string_view path, bool& unreadable) {
    std::string error;
    std::optional<std::vector<analysis::Sighting>> games;
    if (path == "-") {
        games = ReadTraceSightings(std::cin, error, unreadable);
    } else {
        std::ifstream file{std::string(path)};
        if (!file) {
            unreadable = true;
            throw UsageError("guess: cannot open the trace " + Quoted(path));
        }
        games = ReadTraceSightings(file, error, unreadable);
    }
    if (!games) throw UsageError("guess: " + error);
    return *games;
}

// What the command line asks for.
struct GuessRequest {
    BonusCounts counts;
    TimingModel model = TimingModel::RandomTiming;
    bool json = false;
    std::optional<FullEvidenceGuess> full;
    std::vector<analysis::Sighting> trace;
    std::optional<std::string> unreadableTrace;  // why the trace could not be read: not a usage error
};

// Reads the command line; throws UsageError at a bad one.
GuessRequest ParseRequest(std::span<const std::string_view> args) {
    GuessRequest r;
    const Options a(args,
                    {"games", "big", "reg", "timing", "bell", "melon", "plum", "cherry", "replay", "trace"},
                    {"json"});
    if (const auto timing = a.Value("timing")) {
        if (*timing == "auto") {
            r.model = TimingModel::AutoPlay;
        } else if (*timing != "random") {
            throw UsageError("guess: option --timing: " + Quoted(*timing) + " is not random or auto");
        }
    }
    r.json = a.Switch("json");
    bool anySmallWin = false;
    for (SmallWin win : kSmallWins) anySmallWin = anySmallWin || a.Has(SmallWinName(win));
    if (const auto path = a.Value("trace")) {
        if (a.Has("games") || a.Has("big") || a.Has("reg") || anySmallWin)
            throw UsageError(
                "guess: --trace takes the counts from the trace (no --games, --big, --reg or small wins)");
        bool unreadable = false;
        try {
            r.trace = ReadTrace(*path, unreadable);
        } catch (const UsageError& e) {
            if (!unreadable) throw;
            r.unreadableTrace = e.what();
            return r;
        }
        if (r.trace.empty()) throw UsageError("guess: the trace holds no normal game");
        r.full.emplace();
        r.full->fromTrace = true;
        r.counts.games = static_cast<std::int64_t>(r.trace.size());
        for (const analysis::Sighting& game : r.trace) {
            r.counts.big += game.lineSymbols & 1;
            r.counts.reg += (game.lineSymbols >> 1) & 1;
            for (SmallWin win : kSmallWins)
                r.full->smallWins[static_cast<std::size_t>(win)] += analysis::Shows(game, win) ? 1 : 0;
        }
    } else {
        r.counts.games = Count(a, "games", 1);
        r.counts.big = Count(a, "big", 0);
        r.counts.reg = Count(a, "reg", 0);
        if (anySmallWin) {
            r.full.emplace();
            for (SmallWin win : kSmallWins)
                r.full->smallWins[static_cast<std::size_t>(win)] = Count(a, SmallWinName(win), 0);
        }
    }
    if (const char* error = analysis::BonusCountsError(r.counts))
        throw UsageError(std::string("guess: ") + error + " (--big and --reg together at most --games)");
    if (r.full && !r.full->fromTrace) {
        if (const char* error = analysis::SightingCountsError({r.counts, r.full->smallWins}))
            throw UsageError(std::string("guess: ") + error + " (each small win at most --games)");
    }
    return r;
}

}  // namespace

int RunGuess(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    GuessRequest r;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] { r = ParseRequest(args); }))
        return *done;
    if (r.unreadableTrace) {
        err << "vellora-sim: " << *r.unreadableTrace << '\n';
        return 1;
    }
    try {
        const SettingEstimate estimate = analysis::EstimateSetting(analysis::OddsFor(r.model), r.counts);
        if (r.full) {
            r.full->estimate = r.full->fromTrace
                                   ? analysis::EstimateFromSightings(r.model, r.trace)
                                   : analysis::EstimateFromCounts(r.model, {r.counts, r.full->smallWins});
        }
        if (r.json) {
            out << GuessJson(r.counts, r.model, estimate, r.full ? &*r.full : nullptr) << '\n';
        } else {
            out << GuessText(r.counts, r.model, estimate);
            if (r.full) out << FullEvidenceText(r.counts, r.model, *r.full, estimate);
        }
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: guess: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
