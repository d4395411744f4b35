// SPDX-License-Identifier: GPL-3.0-or-later

// The setting estimate from everything a player sees of the normal games: not only the BIGs and REGs but
// every small win and replay, game by game. What a normal game shows depends on a flag the player cannot
// see - whether a BIG or REG flag is held from an earlier game - so the likelihood of a visit's whole
// sequence comes from a forward filter over that hidden flag, per setting. Under random timing what lines
// up given the flags comes from the exact outcome tables; under the machine's auto play (which aims) from
// tables measured by playing. The lottery's odds are exact in both.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/setting_estimate.h"
#include "analysis/setting_odds.h"

namespace vellora::analysis {

// What a player sees of one normal game: the symbols with a counted line (bit per symbol code: BIG, REG,
// SINGLE, REPLAY, HIGH, MID, LOW) and whether a lone cherry on the left reel paid.
struct Sighting {
    std::uint8_t lineSymbols = 0;
    bool cherryPaid = false;

    std::uint8_t Key() const {
        return static_cast<std::uint8_t>((lineSymbols & 0x7F) | (cherryPaid ? 0x80 : 0));
    }
    static Sighting FromKey(std::uint8_t key) {
        return {static_cast<std::uint8_t>(key & 0x7F), (key & 0x80) != 0};
    }
};
inline constexpr int kSightingKeys = 256;

// The small wins and the replay a player counts, named as the reels show them: bell (HIGH), melon (MID),
// plum (LOW), cherry (a lone SINGLE on the left reel) and replay.
enum class SmallWin : std::uint8_t { Bell, Melon, Plum, Cherry, Replay };
inline constexpr int kSmallWinCount = 5;
inline constexpr std::array<SmallWin, kSmallWinCount> kSmallWins = {
    SmallWin::Bell, SmallWin::Melon, SmallWin::Plum, SmallWin::Cherry, SmallWin::Replay};
// "bell", "melon", "plum", "cherry", "replay", as the tool names them.
std::string_view SmallWinName(SmallWin win);
bool Shows(const Sighting& sighting, SmallWin win);

// Counts of a visit: normal games, bonuses and each small win.
struct SightingCounts {
    BonusCounts bonuses;
    std::array<std::int64_t, kSmallWinCount> smallWins{};  // by SmallWin
};

// Why the counts cannot have been seen, or nullptr.
const char* SightingCountsError(const SightingCounts& counts);

// The long-run chance per normal game of each small win, [setting - 1][SmallWin], under the model.
using SmallWinOddsTable = std::array<std::array<double, kSmallWinCount>, kSettingCount>;
const SmallWinOddsTable& SmallWinOdds(TimingModel model);

// One normal game from each hidden state, per setting: the chance of each sighting and of the hidden flag
// after it, step[setting - 1][held before][sighting key][held after], held as HeldFlag orders it (none, BIG,
// REG).
struct SightingSteps {
    std::array<std::array<std::array<std::array<double, 3>, kSightingKeys>, 3>, kSettingCount> step{};
};
// The model's steps, built on first use and kept. Thread-safe.
const SightingSteps& SightingStepsFor(TimingModel model);

// The whole-sequence estimate, one normal game at a time (a visit starts with no bonus flag held).
class EvidenceFilter {
  public:
    // The model's steps, and its payout rates for the expected rate.
    explicit EvidenceFilter(TimingModel model);
    // Any steps and rates (both must outlive the filter).
    EvidenceFilter(const SightingSteps& steps, const SettingOddsTable& odds, TimingModel model);

    void Observe(const Sighting& game);
    std::int64_t games() const { return games_; }
    TimingModel model() const { return model_; }

    // The posterior over the settings (uniform prior) and the payout rate expected under it.
    SettingEstimate Estimate() const;
    // Given setting s (index s - 1), the chance that no flag, a BIG or a REG flag is held now.
    std::array<std::array<double, 3>, kSettingCount> HeldFlag() const;

  private:
    const SightingSteps* steps_;
    const SettingOddsTable* odds_;
    TimingModel model_;
    std::int64_t games_ = 0;
    std::array<double, kSettingCount> logLikelihood_{};
    std::array<std::array<double, 3>, kSettingCount> held_{};  // per setting, normalised
};

SettingEstimate EstimateFromSightings(TimingModel model, std::span<const Sighting> games);

// From counts alone the order of the games is lost: each count is weighed as a binomial with the model's
// long-run chance per normal game (small wins as if independent of each other and of the bonuses), the
// bonuses as the BIG/REG-only estimate weighs them.
SettingEstimate EstimateFromCounts(TimingModel model, const SightingCounts& counts);

}  // namespace vellora::analysis
