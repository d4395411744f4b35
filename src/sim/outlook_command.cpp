// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/outlook_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/outlook.h"
#include "machine/setting.h"
#include "platform/texts.h"
#include "sim/json_writer.h"
#include "sim/options.h"
#include "sim/outlook_check.h"

namespace vellora::sim {

namespace {

using analysis::CoinDistribution;
using analysis::kOutlookQuantiles;
using analysis::OutlookFigures;
using analysis::OutlookStart;

// Computes the exact coin distribution for each chosen setting, optionally measures the same
// chances by play, and prints both as a text table or a JSON array. RunOutlook parses the options,
// builds one distribution and its summary per setting, and only then, if visits were asked for,
// runs the check and lets CheckOf compare each sample with its distribution. Settings,
// distributions, figures and checks are matched by index throughout, so their order must stay the
// same. An empty list of checks tells both writers that no check ran.
constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim outlook --games N [--setting 1..6] [--from fresh|big|reg] [--check VISITS] [--seed X]\n"
    "                            [--json]\n"
    "\n"
    "ランダム押しで次の通常ゲーム N 回の差枚 (払出から投入を引いた数、ボーナスゲームを含む) の正確な分布を、\n"
    "すべての設定 (または指定した設定) について、新しい遊技 (既定) から、または BIG か REG のフラグを持った\n"
    "ところから求めます: 平均、標準偏差、プラスになる確率、500 枚以上勝つ・負ける確率、分位点。--check では\n"
    "設定ごとに通常ゲーム N 回 (N は 10000 まで) の区間を VISITS 回、すべてのコアでゲームを通して遊び、\n"
    "測った確率を正確な確率と並べます。\n");

// The limit for the exact calculation alone; with --check the lower kMaxCheckedGames applies.
constexpr std::uint32_t kMaxGames = 1000000;

// The parsed command line. The order of settings fixes the order of the table columns and of the
// JSON objects.
struct OutlookOptions {
    std::int64_t games = 0;
    std::vector<int> settings;
    OutlookStart from = OutlookStart::Fresh;
    std::int64_t check = 0;  // visits per setting, 0: no check
    std::uint32_t seed = 4357;
    bool json = false;
};

// Gives back the words that --from accepts, so the JSON names the start as the user would type it.
const char* StartName(OutlookStart start) {
    switch (start) {
        case OutlookStart::BigHeld:
            return "big";
        case OutlookStart::RegHeld:
            return "reg";
        case OutlookStart::Fresh:
            break;
    }
    return "fresh";
}

OutlookOptions ParseOptions(std::span<const std::string_view> argv) {
    const Options args(argv, {"games", "setting", "from", "check", "seed"}, {"json"});
    OutlookOptions o;
    if (!args.Has("games")) throw UsageError("outlook: option --games is required");
    // The fallback is never used, since a missing --games has already thrown; the same holds for
    // the other numbers read after a Has test.
    o.games = args.Number("games", 1, kMaxGames, 1);
    if (args.Has("setting")) {
        o.settings = {static_cast<int>(args.Number("setting", 1, Setting::kCount, 1))};
    } else {
        o.settings = {1, 2, 3, 4, 5, 6};
    }
    if (const auto from = args.Value("from")) {
        if (*from == "big") {
            o.from = OutlookStart::BigHeld;
        } else if (*from == "reg") {
            o.from = OutlookStart::RegHeld;
        } else if (*from != "fresh") {
            throw UsageError("outlook: option --from: " + Quoted(*from) + " is not fresh, big or reg");
        }
    }
    if (args.Has("check")) {
        o.check = args.Number("check", 1, 1000000, 1);
        // Checked here so that the user gets a usage error. RunOutlookCheck refuses such a length
        // too, but its exception would come out as an internal error with status 1.
        if (o.games > kMaxCheckedGames)
            throw UsageError("outlook: --check plays at most " + std::to_string(kMaxCheckedGames) +
                             " normal games per visit (--games)");
    }
    // This fallback overwrites the default in OutlookOptions, so a new default seed has to be set
    // here as well.
    o.seed = args.Number("seed", 0, 4294967295u, 4357);
    o.json = args.Switch("json");
    return o;
}

// A measured chance beside the exact one: the share of visits, its standard error under the exact chance,
// and the distance in standard errors.
struct Measured {
    double exact = 0;
    double measured = 0;
    double error = 0;
    double distance = 0;
};

// For an exact chance of 0.5 and 220 hits in 400 visits, the measured share is 0.55, the standard
// error is sqrt(0.25 / 400) = 0.025 and the distance is +2. The number of visits must not be 0.
Measured Measure(double exact, std::int64_t hits, std::int64_t visits) {
    Measured m;
    m.exact = exact;
    m.measured = static_cast<double>(hits) / static_cast<double>(visits);
    m.error = std::sqrt(exact * (1 - exact) / static_cast<double>(visits));
    // An exact chance of 0 or 1 has no spread to divide by, so the distance is 0 on a match and
    // infinite otherwise.
    m.distance = m.error > 0 ? (m.measured - exact) / m.error : (m.measured == exact ? 0.0 : INFINITY);
    return m;
}

// The check of one setting; entry i of both arrays belongs to kOutlookQuantiles[i].
struct SettingCheck {
    Measured ahead;
    std::array<Measured, kOutlookQuantiles.size()> atMost;           // P(difference <= each exact quantile)
    std::array<std::int64_t, kOutlookQuantiles.size()> quantiles{};  // the measured quantiles
};

// Takes the sample by value because it sorts it. The sample must hold at least one visit, which
// the lower bound of 1 on --check ensures.
SettingCheck CheckOf(const CoinDistribution& d, const OutlookFigures& f, std::vector<std::int64_t> seen) {
    const auto visits = static_cast<std::int64_t>(seen.size());
    SettingCheck c;
    // Strictly above 0: a visit that breaks even is not ahead.
    c.ahead = Measure(f.ahead, std::count_if(seen.begin(), seen.end(), [](std::int64_t x) { return x > 0; }),
                      visits);
    std::sort(seen.begin(), seen.end());
    for (std::size_t i = 0; i < kOutlookQuantiles.size(); ++i) {
        const std::int64_t q = f.quantiles[i];
        // upper_bound finds the first value above q, so its index in the sorted sample is the
        // number of visits at or below q, ties included.
        const auto below = std::upper_bound(seen.begin(), seen.end(), q) - seen.begin();
        // The exact side is the chance of ending at or below q, not the nominal quantile level:
        // coin differences are whole numbers, so the chance at q can lie above that level.
        c.atMost[i] = Measure(d.AtMost(q), below, visits);
        // The measured quantile is the smallest sample value that reaches the level. A level of
        // 0.5 over 5 visits gives ceil(2.5) - 1 = 2, the third smallest. The two bounds keep the
        // index inside the sample.
        const auto rank = static_cast<std::size_t>(std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::ceil(kOutlookQuantiles[i] * visits)) - 1));
        c.quantiles[i] = seen[std::min(rank, seen.size() - 1)];
    }
    return c;
}

// Adds its fields to the object that is already open; the caller opens and closes it.
void MeasuredJson(JsonWriter& json, const Measured& m) {
    json.Field("exact", m.exact).Field("measured", m.measured).Field("standardError", m.error);
    json.Field("distance", m.distance);
}

std::string OutlookJson(int setting, const OutlookOptions& o, const OutlookFigures& f,
                        const SettingCheck* check) {
    JsonWriter json;
    json.BeginObject()
        .Field("setting", setting)
        .Field("games", o.games)
        .Field("from", StartName(o.from))
        .Field("mean", f.mean)
        .Field("sd", f.standardDeviation)
        .Field("ahead", f.ahead)
        .Field("upBy500", f.upBy500)
        .Field("downBy500", f.downBy500)
        .Key("quantiles")
        .BeginArray();
    for (std::size_t i = 0; i < kOutlookQuantiles.size(); ++i)
        json.BeginObject().Field("q", kOutlookQuantiles[i]).Field("coins", f.quantiles[i]).EndObject();
    json.EndArray().Key("check");
    // The check key is written either way, with null when nothing was played, so a reader finds
    // the same keys in every object.
    if (check == nullptr) {
        json.FormattedNumber("null");
    } else {
        json.BeginObject().Field("visits", o.check).Field("seed", o.seed).Key("ahead").BeginObject();
        MeasuredJson(json, check->ahead);
        json.EndObject().Key("quantiles").BeginArray();
        for (std::size_t i = 0; i < kOutlookQuantiles.size(); ++i) {
            json.BeginObject().Field("q", kOutlookQuantiles[i]).Field("coins", f.quantiles[i]);
            MeasuredJson(json, check->atMost[i]);
            json.Field("measuredCoins", check->quantiles[i]).EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndObject();
    return json.str();
}

// The format must take exactly one double. Text beyond 63 characters is cut by snprintf.
std::string Cell(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void WriteText(std::ostream& out, const OutlookOptions& o, const std::vector<OutlookFigures>& figures,
               const std::vector<SettingCheck>& checks) {
    const char* from = o.from == OutlookStart::BigHeld   ? "with a BIG flag held"
                       : o.from == OutlookStart::RegHeld ? "with a REG flag held"
                                                         : "from a fresh visit";
    out << "Coin difference (paid - bet, bonus games included) over the next " << o.games << " normal games "
        << from << "\nrandom timing (reels stopped LMR, presses uniform), exact\n\n";
    // Writes one line of the table: the label, then cell(i) for each setting. The label column is
    // exactly 26 wide with its indent, so a longer label would be cut.
    const auto row = [&](const std::string& label, auto cell) {
        std::string line = "  " + label;
        line.resize(26, ' ');
        for (std::size_t i = 0; i < figures.size(); ++i) {
            std::string c = cell(i);
            // Right-aligns the cell in 15 places: "55.00% (+2.0)" has 13 characters and gets 2
            // spaces. A cell of 15 or more still gets one space, which keeps neighbours apart at
            // the cost of the alignment.
            line += std::string(c.size() < 15 ? 15 - c.size() : 1, ' ') + c;
        }
        out << line << '\n';
    };
    row("", [&](std::size_t i) { return "setting " + std::to_string(o.settings[i]); });
    row("mean", [&](std::size_t i) { return Cell("%.1f", figures[i].mean); });
    row("standard deviation", [&](std::size_t i) { return Cell("%.1f", figures[i].standardDeviation); });
    row("P(difference > 0)", [&](std::size_t i) { return Cell("%.2f%%", 100 * figures[i].ahead); });
    row("P(difference >= +500)", [&](std::size_t i) { return Cell("%.2f%%", 100 * figures[i].upBy500); });
    row("P(difference <= -500)", [&](std::size_t i) { return Cell("%.2f%%", 100 * figures[i].downBy500); });
    for (std::size_t q = 0; q < kOutlookQuantiles.size(); ++q) {
        row(Cell("%.0f%% quantile", 100 * kOutlookQuantiles[q]),
            [&](std::size_t i) { return std::to_string(figures[i].quantiles[q]); });
    }
    if (checks.empty()) return;
    out << "\nCheck: " << o.check << " visits per setting played through the game (seed " << o.seed
        << "); measured, and its distance from the exact figure in standard errors\n";
    // Both parts go into one cell; the + flag prints the sign, so a share above the exact chance
    // reads as (+2.0) and one below it as (-2.0).
    const auto measured = [](const Measured& m) {
        return Cell("%.2f%%", 100 * m.measured) + Cell(" (%+.1f)", m.distance);
    };
    row("P(difference > 0)", [&](std::size_t i) { return measured(checks[i].ahead); });
    for (std::size_t q = 0; q < kOutlookQuantiles.size(); ++q) {
        row(Cell("P(<= %.0f%% quantile)", 100 * kOutlookQuantiles[q]),
            [&](std::size_t i) { return measured(checks[i].atMost[q]); });
    }
    // These rows show coins rather than chances, to be read against the exact quantile rows of the
    // first table.
    for (std::size_t q = 0; q < kOutlookQuantiles.size(); ++q) {
        row(Cell("measured %.0f%% quantile", 100 * kOutlookQuantiles[q]),
            [&](std::size_t i) { return std::to_string(checks[i].quantiles[q]); });
    }
}

}  // namespace

// All calculation comes before the first write to out, so an exception from the outlook or the
// check leaves no half-written result there.
int RunOutlook(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    OutlookOptions options;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] { options = ParseOptions(args); }))
        return *done;
    try {
        // The full distributions are kept beside their summaries because CheckOf asks them for the
        // chance at each quantile.
        std::vector<CoinDistribution> distributions;
        std::vector<OutlookFigures> figures;
        for (int setting : options.settings) {
            distributions.push_back(
                analysis::Outlook::For(Setting::FromNumber(setting)).Next(options.games, options.from));
            figures.push_back(analysis::Summarise(distributions.back()));
        }
        std::vector<SettingCheck> checks;
        if (options.check > 0) {
            const auto seen =
                RunOutlookCheck(options.games, options.from, options.settings, options.check, options.seed);
            for (std::size_t i = 0; i < seen.size(); ++i)
                checks.push_back(CheckOf(distributions[i], figures[i], seen[i]));
        }
        if (options.json) {
            out << "[\n";
            // The commas between objects are placed here, since each OutlookJson call returns one
            // complete object. The output is an array even for a single setting.
            for (std::size_t i = 0; i < figures.size(); ++i)
                out << OutlookJson(options.settings[i], options, figures[i],
                                   checks.empty() ? nullptr : &checks[i])
                    << (i + 1 < figures.size() ? ",\n" : "\n");
            out << "]\n";
        } else {
            WriteText(out, options, figures, checks);
        }
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: outlook: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
