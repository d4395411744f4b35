#include "sim/guess_command.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "sim/json_writer.h"
#include "sim/options.h"

namespace vellora::sim {

namespace {

using analysis::BonusCounts;
using analysis::SettingEstimate;
using analysis::TimingModel;

constexpr const char* kUsage =
    "usage: vellora-sim guess --games N --big B --reg R [--timing random|auto] [--json]\n"
    "\n"
    "The probability of each setting 1..6 given N normal games with B BIGs and R REGs (uniform prior),\n"
    "from the long-run odds of random timing (default) or of the machine's auto play, and the payout\n"
    "rate expected under the estimate.\n";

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

}  // namespace

std::string GuessJson(const BonusCounts& counts, TimingModel model, const SettingEstimate& estimate) {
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
    json.EndArray().EndObject();
    return json.str();
}

int RunGuess(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    BonusCounts counts;
    TimingModel model = TimingModel::RandomTiming;
    bool json = false;
    try {
        const Options a(args, {"games", "big", "reg", "timing"}, {"json"});
        counts.games = Count(a, "games", 1);
        counts.big = Count(a, "big", 0);
        counts.reg = Count(a, "reg", 0);
        if (const auto timing = a.Value("timing")) {
            if (*timing == "auto") {
                model = TimingModel::AutoPlay;
            } else if (*timing != "random") {
                throw UsageError("guess: option --timing: " + Quoted(*timing) + " is not random or auto");
            }
        }
        json = a.Switch("json");
        if (const char* error = analysis::BonusCountsError(counts))
            throw UsageError(std::string("guess: ") + error + " (--big and --reg together at most --games)");
    } catch (const UsageError& e) {
        return ReportUsageError(err, e.what());
    }
    try {
        const SettingEstimate estimate = analysis::EstimateSetting(analysis::OddsFor(model), counts);
        if (json) {
            out << GuessJson(counts, model, estimate) << '\n';
        } else {
            out << GuessText(counts, model, estimate);
        }
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: guess: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
