// SPDX-License-Identifier: GPL-3.0-or-later

// The setting estimate from everything a player sees of the normal games: not only the BIGs and REGs but
// every small win and replay, game by game. What a normal game shows depends on a flag the player cannot
// see - whether a BIG or REG flag is held from an earlier game - so the likelihood of a visit's whole
// sequence comes from a forward filter over that hidden flag, per setting. Under random timing what lines
// up given the flags comes from the exact outcome tables; under the machine's auto play (which aims) from
// tables measured by playing, by flags and by how long a bonus flag has been held. The lottery's odds are
// exact in both.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/bonus_chain.h"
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

// What the player cannot see between normal games: whether a BIG or REG flag is held, and for how many
// games so far (1, 2, or 3 and more): auto play presses at once in a held flag's first three games and aims
// from its fourth on, so what lines up depends on the count. Index 0 is no flag held, 1..3 a BIG flag held
// 1, 2 or 3 and more games, 4..6 the same for a REG flag.
inline constexpr int kHiddenStates = 7;
inline constexpr int kCountedHoldGames = 3;
// The index of a flag held for `games` normal games (counts above kCountedHoldGames share the last).
std::size_t HiddenIndex(HeldBonusFlag held, int games);
HeldBonusFlag HeldOf(std::size_t hidden);
// The games a flag has been held in a hidden state (0 when none is held).
int HoldGamesOf(std::size_t hidden);

// One normal game from each hidden state, per setting: the chance of each sighting and of the hidden state
// after it, step[setting - 1][hidden before][sighting key][hidden after].
struct SightingSteps {
    std::array<std::array<std::array<std::array<double, kHiddenStates>, kSightingKeys>, kHiddenStates>,
               kSettingCount>
        step{};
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
    // Given setting s (index s - 1), the chance that no flag, a BIG or a REG flag is held now (in the order
    // of HeldBonusFlag).
    std::array<std::array<double, 3>, kSettingCount> HeldFlag() const;

  private:
    const SightingSteps* steps_;
    const SettingOddsTable* odds_;
    TimingModel model_;
    std::int64_t games_ = 0;
    std::array<double, kSettingCount> logLikelihood_{};
    std::array<std::array<double, kHiddenStates>, kSettingCount> hidden_{};  // per setting, normalised
};

SettingEstimate EstimateFromSightings(TimingModel model, std::span<const Sighting> games);

// From counts alone the order of the games is lost: each count is weighed as a binomial with the model's
// long-run chance per normal game (small wins as if independent of each other and of the bonuses), the
// bonuses as the BIG/REG-only estimate weighs them.
SettingEstimate EstimateFromCounts(TimingModel model, const SightingCounts& counts);

}  // namespace vellora::analysis
