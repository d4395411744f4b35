// SPDX-License-Identifier: GPL-3.0-or-later

// Calibration of the setting estimates on simulated visits through the real cabinet and machine code: every
// setting equally often, each visit played until the data counter (fed by the cabinet's reports, as in the
// game) has counted the visit's normal games, then estimated as the counter does, both from BIGs and REGs
// alone and from everything seen (the forward filter over every normal game's lines). Among the estimates
// that give a setting a probability p, that setting should be in force about p of the time; the tables show
// it by bins of 10%, with the average probability given to the true setting, how often the likeliest
// setting is the true one and the mean log score, a summary row per estimate, and a line comparing the two
// on the same visits.
//
// A third estimate is the ceiling: what no player can see, the bonus flags the lottery drew, game by game.
// The settings differ only in the odds of the BIG and REG draws (the small flags have the same odds in all
// six), so a visit says nothing about its setting beyond how many normal games could draw a bonus flag (no
// flag held) and how many BIG and REG flags they drew; the posterior from those is exact and no estimate
// from what lines up can do better on average. Its lines show how much room the estimates have, and how far
// the visits' luck alone moves a share like "likeliest is true".
//
//   setting_calibration auto|random [VISITS_PER_SETTING [THREADS [LENGTH...]]]   defaults 100, 1, 2000 8000
//
// auto: the machine's auto play plays every game (the counter then weighs the auto-play odds). random: the
// player's presses at random moments, through the trace driver: every game stops the reels left, middle,
// right at press positions drawn uniformly from 0..20 (the counter weighs the random-timing odds).
// Visit v of setting s uses seed 100000 + 1000 s + v, and from v = 1000 on 10000000 + 100000 s + v (apart
// from the seeds that measured the auto-play odds; the presses draw from a generator seeded the same way;
// at most 100000 visits per setting) and a credit of 50000, so that no visit ends
// early. The output does not depend on THREADS.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "analysis/full_evidence.h"
#include "analysis/setting_estimate.h"
#include "analysis/setting_odds.h"
#include "cabinet/visit_counter.h"
#include "machine/tables.h"
#include "platform/input.h"
#include "sim/headless_visit.h"
#include "sim/trace.h"

namespace {

using vellora::analysis::kSettingCount;
using vellora::analysis::TimingModel;

struct VisitEstimate {
    int setting = 0;                                  // 0..5, the one in force
    vellora::analysis::SettingEstimate estimate;      // from BIGs and REGs
    vellora::analysis::SettingEstimate fullEvidence;  // from every normal game's lines
    vellora::analysis::SettingEstimate flagsKnown;    // from the drawn flags: the ceiling
    TimingModel model = TimingModel::RandomTiming;
};

// What the lottery drew in one normal game, as far as the setting is concerned.
enum class Draw : std::uint8_t { FlagHeld, Nothing, Big, Reg };

// The lottery's draw in a normal game from whether a bonus flag was held before it and the flags after it.
Draw DrawOf(bool heldBefore, vellora::FlagSet flags) {
    if (heldBefore) return Draw::FlagHeld;
    if (flags.Has(vellora::InternalFlag::Big)) return Draw::Big;
    if (flags.Has(vellora::InternalFlag::Reg)) return Draw::Reg;
    return Draw::Nothing;
}

// The exact posterior from the draws: a game without a held flag draws BIG with 1/B, else REG with 1/R, a
// multinomial over those games as the BIG/REG-only estimate weighs one over every normal game.
vellora::analysis::SettingEstimate FromDraws(const std::vector<Draw>& draws) {
    vellora::analysis::SettingOddsTable odds{};
    for (int s = 0; s < kSettingCount; ++s) {
        const auto& lottery = vellora::LotteryTable[static_cast<std::size_t>(s)];
        const double big = 1.0 / lottery[vellora::InternalFlag::Big];
        odds[static_cast<std::size_t>(s)] = {big, (1 - big) / lottery[vellora::InternalFlag::Reg], 0};
    }
    const auto drawn = [&](Draw d) { return std::count(draws.begin(), draws.end(), d); };
    return vellora::analysis::EstimateSetting(
        odds,
        {drawn(Draw::Nothing) + drawn(Draw::Big) + drawn(Draw::Reg), drawn(Draw::Big), drawn(Draw::Reg)});
}

VisitEstimate PlayVisit(int setting, std::uint32_t seed, std::int64_t normalGames, bool randomTiming) {
    vellora::sim::VisitOptions options;
    options.seed = seed;
    options.setting = vellora::Setting::FromNumber(setting + 1);
    options.coin = 50000;
    vellora::sim::HeadlessVisit visit(options);
    vellora::VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();
    vellora::MachineState& state = visit.state();
    std::vector<Draw> draws;  // by normal game, in order
    if (randomTiming) {
        vellora::sim::TraceDriver driver(visit);
        std::mt19937 presses(seed);
        std::uniform_int_distribution<int> position(0, 20);
        while (counter.normalGames() < normalGames) {
            vellora::sim::ScriptGame game;
            game.order = {0, 1, 2};
            for (int& p : game.press) p = position(presses);
            const bool heldBefore = state.flagHeldGames > 0;
            const std::optional<vellora::sim::GameRecord> record = driver.Play(game);
            if (!record || visit.Ended()) throw std::runtime_error("a visit ended before its games");
            if (std::strcmp(record->mode, "normal") != 0) continue;
            draws.push_back(DrawOf(heldBefore, record->flags));
        }
    } else {
        visit.Queue(&vellora::Cabinet::ToggleAutoPlay);
        while (counter.normalGames() < normalGames) {
            const bool readyBefore = state.gameReady;
            if (!visit.Turn() || visit.Ended()) throw std::runtime_error("a visit ended before its games");
            // After the lever's lottery a flag held before counts its second game or more.
            if (readyBefore && !state.gameReady && state.IsNormalGame())
                draws.push_back(DrawOf(state.flagHeldGames > 1, state.flags));
        }
    }
    // The last lever may have started the next game.
    if (static_cast<std::int64_t>(draws.size()) != normalGames &&
        static_cast<std::int64_t>(draws.size()) != normalGames + 1)
        throw std::runtime_error("the normal games' draws do not match the games counted");
    draws.resize(static_cast<std::size_t>(normalGames));
    // Every flag drawn has lined up, but for one that may still be held.
    const auto drawn = [&](Draw d) { return std::count(draws.begin(), draws.end(), d); };
    const std::int64_t unseenBig = drawn(Draw::Big) - counter.big();
    const std::int64_t unseenReg = drawn(Draw::Reg) - counter.reg();
    if (unseenBig < 0 || unseenReg < 0 || unseenBig + unseenReg > 1)
        throw std::runtime_error("the draws read do not match the bonuses counted");
    visit.cabinet().SetPlayObserver(nullptr);
    VisitEstimate result;
    result.setting = setting;
    result.model = counter.MostlyAutoPlay() ? TimingModel::AutoPlay : TimingModel::RandomTiming;
    result.estimate = vellora::analysis::EstimateSetting(
        vellora::analysis::OddsFor(result.model), {counter.normalGames(), counter.big(), counter.reg()});
    vellora::analysis::EvidenceFilter filter(result.model);
    for (const vellora::SeenLines& game : counter.normalGameLines())
        filter.Observe({game.lineSymbols, game.singlePaid});
    result.fullEvidence = filter.Estimate();
    result.flagsKnown = FromDraws(draws);
    return result;
}

struct Summary {
    double meanTrue = 0, argmax = 0, logScore = 0;
};

using Estimate = vellora::analysis::SettingEstimate VisitEstimate::*;

struct NamedEstimate {
    const char* name;
    Estimate estimate;
};
constexpr NamedEstimate kBonusesOnly{"BIG and REG only", &VisitEstimate::estimate};
constexpr NamedEstimate kEverythingSeen{"everything seen", &VisitEstimate::fullEvidence};
constexpr NamedEstimate kFlagsKnown{"flags known (the ceiling)", &VisitEstimate::flagsKnown};

Summary Report(std::int64_t length, int visitsPerSetting, bool randomTiming,
               const std::vector<VisitEstimate>& visits, const NamedEstimate& which) {
    struct Bin {
        long predictions = 0, hits = 0;
        double sumP = 0;
    };
    std::vector<Bin> bins(10);
    double sumTrue = 0, logScore = 0;
    long argmaxHits = 0, autoModel = 0;
    for (const VisitEstimate& visit : visits) {
        VisitEstimate v = visit;
        v.estimate = visit.*which.estimate;
        int top = 0;
        for (int s = 0; s < kSettingCount; ++s) {
            const double p = v.estimate.probability[static_cast<std::size_t>(s)];
            Bin& bin = bins[static_cast<std::size_t>(std::min(9, static_cast<int>(p * 10)))];
            ++bin.predictions;
            bin.sumP += p;
            if (s == v.setting) ++bin.hits;
            if (p > v.estimate.probability[static_cast<std::size_t>(top)]) top = s;
        }
        const double pTrue = v.estimate.probability[static_cast<std::size_t>(v.setting)];
        sumTrue += pTrue;
        logScore += std::log(std::max(pTrue, 1e-300));
        if (top == v.setting) ++argmaxHits;
        if (v.model == TimingModel::AutoPlay) ++autoModel;
    }
    const double n = static_cast<double>(visits.size());
    const char* odds = autoModel == static_cast<long>(visits.size()) ? "auto play"
                       : autoModel == 0                              ? "random timing"
                                                                     : "mixed";
    std::printf("\n%s; visits of %lld normal games: %zu visits (%d per setting), %s; odds weighed: %s\n",
                which.name, static_cast<long long>(length), visits.size(), visitsPerSetting,
                randomTiming ? "random timing" : "auto play", odds);
    std::printf("  bin        estimates   mean p   in force   std. error   off by\n");
    for (int b = 0; b < 10; ++b) {
        const Bin& bin = bins[static_cast<std::size_t>(b)];
        if (bin.predictions == 0) {
            std::printf("  %3d-%3d%%  %9d        -          -            -        -\n", 10 * b, 10 * b + 10,
                        0);
            continue;
        }
        const double mean = bin.sumP / static_cast<double>(bin.predictions);
        const double share = static_cast<double>(bin.hits) / static_cast<double>(bin.predictions);
        const double se = std::sqrt(mean * (1 - mean) / static_cast<double>(bin.predictions));
        // How many standard errors the share in force lies from the mean stated.
        std::printf("  %3d-%3d%%  %9ld  %6.1f%%  %8.1f%%  %10.1f%%  %+7.2f\n", 10 * b, 10 * b + 10,
                    bin.predictions, 100 * mean, 100 * share, 100 * se, (share - mean) / se);
    }
    std::printf("  average probability of the true setting: %.1f%% (uniform: 16.7%%)\n", 100 * sumTrue / n);
    std::printf("  the likeliest setting is the true one in %.1f%% of the visits\n",
                100 * static_cast<double>(argmaxHits) / n);
    std::printf("  mean log score of the true setting: %.3f (uniform: %.3f)\n", logScore / n,
                std::log(1.0 / 6));
    return {sumTrue / n, static_cast<double>(argmaxHits) / n, logScore / n};
}

int Likeliest(const vellora::analysis::SettingEstimate& estimate) {
    int top = 0;
    for (int s = 1; s < kSettingCount; ++s)
        if (estimate.probability[static_cast<std::size_t>(s)] >
            estimate.probability[static_cast<std::size_t>(top)])
            top = s;
    return top;
}

// Two estimates on the same visits: the visits where only one of them finds the true setting likeliest,
// and the difference of the shares and of the mean log scores with their standard errors (of the paired
// differences, so what the visits share cancels).
void Paired(const std::vector<VisitEstimate>& visits, const NamedEstimate& first,
            const NamedEstimate& second) {
    long onlySecond = 0, onlyFirst = 0, tied = 0;
    double sum = 0, sumSquares = 0;
    for (const VisitEstimate& v : visits) {
        const vellora::analysis::SettingEstimate& a = v.*first.estimate;
        const vellora::analysis::SettingEstimate& b = v.*second.estimate;
        const bool secondFinds = Likeliest(b) == v.setting;
        const bool firstFinds = Likeliest(a) == v.setting;
        onlySecond += secondFinds && !firstFinds;
        onlyFirst += firstFinds && !secondFinds;
        for (const auto* e : {&a, &b}) {
            const auto& p = e->probability;
            tied += std::count(p.begin(), p.end(), p[static_cast<std::size_t>(Likeliest(*e))]) > 1;
        }
        const auto s = static_cast<std::size_t>(v.setting);
        const double d =
            std::log(std::max(a.probability[s], 1e-300)) - std::log(std::max(b.probability[s], 1e-300));
        sum += d;
        sumSquares += d * d;
    }
    const double n = static_cast<double>(visits.size());
    const double shift = static_cast<double>(onlyFirst - onlySecond) / n;
    const double shiftError =
        std::sqrt(std::max(0.0, static_cast<double>(onlyFirst + onlySecond) / n - shift * shift) / n);
    const double mean = sum / n;
    const double meanError = std::sqrt(std::max(0.0, sumSquares / n - mean * mean) / n);
    std::printf(
        "paired, %s minus %s: likeliest is true %+.2f%% (std. error %.2f%%; %ld visits only by %s, %ld only "
        "by %s; %ld estimates with a tie at the top); log score %+.4f (std. error %.4f)\n",
        first.name, second.name, 100 * shift, 100 * shiftError, onlyFirst, first.name, onlySecond,
        second.name, tied, mean, meanError);
}

}  // namespace

int main(int argc, char** argv) {
    const bool modeGiven =
        argc > 1 && (std::strcmp(argv[1], "auto") == 0 || std::strcmp(argv[1], "random") == 0);
    const bool randomTiming = modeGiven && std::strcmp(argv[1], "random") == 0;
    const int perSetting = argc > 2 ? std::atoi(argv[2]) : 100;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    std::vector<std::int64_t> lengths;
    for (int i = 4; i < argc; ++i) lengths.push_back(std::atoll(argv[i]));
    if (lengths.empty()) lengths = {2000, 8000};
    if (!modeGiven || perSetting < 1 || perSetting > 100000 || threads < 1) {
        std::fprintf(stderr,
                     "usage: setting_calibration auto|random [VISITS_PER_SETTING [THREADS [LENGTH...]]]\n");
        return 2;
    }
    std::printf(
        "setting estimate calibration: %d visits per setting and length, seeds 100000 + 1000 s + v "
        "(from v = 1000: 10000000 + 100000 s + v)\n",
        perSetting);
    for (std::int64_t length : lengths) {
        const int jobs = kSettingCount * perSetting;
        std::vector<VisitEstimate> results(static_cast<std::size_t>(jobs));
        std::atomic<int> next{0};
        auto work = [&] {
            for (int job = next++; job < jobs; job = next++) {
                const int setting = job / perSetting;
                const int v = job % perSetting;
                const auto seed = static_cast<std::uint32_t>(
                    v < 1000 ? 100000 + 1000 * (setting + 1) + v : 10000000 + 100000 * (setting + 1) + v);
                results[static_cast<std::size_t>(job)] = PlayVisit(setting, seed, length, randomTiming);
            }
        };
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);
        for (std::thread& t : pool) t.join();
        std::vector<std::pair<const char*, Summary>> summaries;
        for (const NamedEstimate* which : {&kBonusesOnly, &kEverythingSeen, &kFlagsKnown})
            summaries.emplace_back(which->name, Report(length, perSetting, randomTiming, results, *which));
        std::printf("\n| play | games | estimate | P(true setting) | likeliest is true | mean log score |\n");
        for (const auto& [name, sum] : summaries)
            std::printf("| %s | %lld | %s | %.1f%% | %.1f%% | %.3f |\n",
                        randomTiming ? "random timing" : "auto play", static_cast<long long>(length), name,
                        100 * sum.meanTrue, 100 * sum.argmax, sum.logScore);
        Paired(results, kEverythingSeen, kBonusesOnly);
        Paired(results, kFlagsKnown, kBonusesOnly);
        Paired(results, kFlagsKnown, kEverythingSeen);
        std::fflush(stdout);
    }
    return 0;
}
