// SPDX-License-Identifier: GPL-3.0-or-later

// The bonus state machine as a Markov chain over the states that decide what a game can do: a normal game
// with no bonus flag, with the Big or the Reg flag held; BIG general games by games and JAC sets left; JAC
// games by games, wins and sets left (and, inside a BIG, the general games to go back to); each with whether
// the game before won a replay (no coins are bet then). Its transitions come from running the machine's own
// evaluation once for each state, flag set and outcome class, so every rule of the bonus progress - the
// JAC-in in the last general game included - is followed as the machine runs it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/outcome_tables.h"
#include "machine/setting.h"

namespace vellora::analysis {

// The bonus flag a normal game holds from an earlier one.
enum class HeldBonusFlag : std::uint8_t { None, Big, Reg };

struct BonusState {
    GameMode mode = GameMode::Normal;
    HeldBonusFlag held = HeldBonusFlag::None;  // normal games only
    bool replay = false;  // the game before won a replay, JAC-in or JAC win (false in JAC games)
    bool inBig = false;
    std::uint8_t bigGamesLeft = 0;  // a count below 0 is kept as 0: the two end the same way
    std::uint8_t jacSetsLeft = 0;
    std::uint8_t jacInsLeft = 0;
    std::uint8_t jacGamesLeft = 0;
    std::uint8_t jacWins = 0;

    friend bool operator==(const BonusState&, const BonusState&) = default;
    LotteryMode Lottery() const;
};

class BonusChain {
  public:
    // One outcome class of one flag set of one state: where the game leaves the machine and what it paid.
    struct Edge {
        std::uint32_t to = 0;
        std::int32_t out = 0;  // coins paid
    };
    // One flag set a state's lottery draws; its edges follow one per outcome class of its kind.
    struct Slot {
        FlagSet flags{};
        int kind = 0;
        std::uint32_t firstEdge = 0;
    };

    explicit BonusChain(const OutcomeTables& tables);

    int StateCount() const { return static_cast<int>(states_.size()); }
    const BonusState& State(int i) const { return states_[static_cast<std::size_t>(i)]; }
    // Coins bet at the lever start of a game in state i.
    std::int32_t CoinsIn(int i) const { return coinsIn_[static_cast<std::size_t>(i)]; }
    std::span<const Slot> Slots(int i) const;
    std::size_t EdgeCount() const { return edges_.size(); }
    const Edge& EdgeAt(std::size_t e) const { return edges_[e]; }
    int EdgeCountOf(const Slot& slot) const {
        return static_cast<int>(tables_.Game(slot.kind).classes().size());
    }
    const OutcomeTables& tables() const { return tables_; }

    // Normal-game states, and the bonus states in an order in which every transition between two different
    // bonus states goes forward (a bonus state's only cycle is a transition to itself).
    const std::vector<int>& NormalStates() const { return normal_; }
    const std::vector<int>& BonusOrder() const { return bonusOrder_; }
    // Position of a state in NormalStates (or -1).
    int NormalIndex(int i) const { return normalIndex_[static_cast<std::size_t>(i)]; }

  private:
    const OutcomeTables& tables_;
    std::vector<BonusState> states_;
    std::vector<std::int32_t> coinsIn_;
    std::vector<std::uint32_t> firstSlot_;  // by state, one past the end at StateCount()
    std::vector<Slot> slots_;
    std::vector<Edge> edges_;
    std::vector<std::size_t> edgeBegin_;  // by state, one past the end at StateCount()
    std::vector<int> normal_;
    std::vector<int> normalIndex_;
    std::vector<int> bonusOrder_;
};

// For every edge, the probability that the lottery of the setting draws its flag set.
std::vector<double> EdgeLotteryOdds(const BonusChain& chain, Setting setting);

// The long-run behaviour of the chain under given transition probabilities (one per edge: the probability
// of its flag set times that of its outcome class). The chain must have one recurrent class that holds a
// normal state.
struct ChainSolution {
    std::vector<double> stationary;  // per state, sums to 1
    std::vector<double> exits;       // per bonus state, [NormalStates().size()] normal states it ends in
};
ChainSolution SolveChain(const BonusChain& chain, std::span<const double> edgeProb);

// Relative values (bias) of the states for a reward per edge, given the chain's gain for that reward (its
// long-run average per game); 0 at the first normal state.
std::vector<double> RelativeValues(const BonusChain& chain, std::span<const double> edgeProb,
                                   std::span<const double> edgeReward, double gain,
                                   const ChainSolution& solution);

}  // namespace vellora::analysis
