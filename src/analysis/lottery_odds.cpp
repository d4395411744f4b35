// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/lottery_odds.h"

#include <bitset>
#include <map>
#include <stdexcept>

#include "machine/lottery.h"

namespace vellora::analysis {

namespace {

constexpr int kMaxBelow = 512;  // the lottery draws RandomBelow(n) with n up to 480

// Runs the lottery again and again, each time taking the next way its comparisons can go (depth first),
// and keeps for every draw the set of values that agree with the comparisons made so far. A run's
// probability is the product over its draws of (values left) / n.
class DrawEnumerator {
  public:
    // What a draw yields: comparing it with a constant decides (or follows) one branch of the enumeration.
    class Value {
      public:
        Value(DrawEnumerator& e, int draw) : e_(&e), draw_(draw) {}
        friend bool operator==(Value v, std::int32_t c) {
            return v.Test([c](int x) { return x == c; });
        }
        friend bool operator!=(Value v, std::int32_t c) { return !(v == c); }
        friend bool operator<(Value v, std::int32_t c) {
            return v.Test([c](int x) { return x < c; });
        }

      private:
        template <class Pred>
        bool Test(Pred pred) const {
            return e_->Decide(draw_, pred);
        }

        DrawEnumerator* e_;
        int draw_;
    };

    Value Below(std::int32_t n) {
        if (n < 1 || n > kMaxBelow) throw std::logic_error("lottery draw out of the enumerated range");
        Draw d;
        d.n = n;
        for (int x = 0; x < n; ++x) d.left.set(static_cast<std::size_t>(x));
        draws_.push_back(d);
        return Value(*this, static_cast<int>(draws_.size()) - 1);
    }

    // Starts a run along the current path of branch choices.
    void BeginRun() {
        draws_.clear();
        next_ = 0;
    }

    double RunProbability() const {
        double p = 1;
        for (const Draw& d : draws_) p *= static_cast<double>(d.left.count()) / d.n;
        return p;
    }

    // Moves to the next path; false when every path has been run.
    bool NextPath() {
        path_.resize(next_);
        while (!path_.empty() && !path_.back()) path_.pop_back();
        if (path_.empty()) return false;
        path_.back() = false;
        return true;
    }

  private:
    struct Draw {
        std::int32_t n = 0;
        std::bitset<kMaxBelow> left;
    };

    template <class Pred>
    bool Decide(int draw, Pred pred) {
        Draw& d = draws_[static_cast<std::size_t>(draw)];
        std::bitset<kMaxBelow> yes;
        for (int x = 0; x < d.n; ++x)
            if (d.left.test(static_cast<std::size_t>(x)) && pred(x)) yes.set(static_cast<std::size_t>(x));
        const std::bitset<kMaxBelow> no = d.left & ~yes;
        if (yes.none() || no.none()) return yes.any();  // already decided by earlier comparisons
        if (next_ == path_.size()) path_.push_back(true);
        const bool choice = path_[next_++];
        d.left = choice ? yes : no;
        return choice;
    }

    std::vector<Draw> draws_;
    std::vector<bool> path_;  // branch choices of the current run, true first
    std::size_t next_ = 0;
};

MachineState StateFor(LotteryMode mode) {
    MachineState s;
    switch (mode) {
        case LotteryMode::Normal:
            break;
        case LotteryMode::NormalBigHeld:
            s.flags.Set(InternalFlag::Big);
            break;
        case LotteryMode::NormalRegHeld:
            s.flags.Set(InternalFlag::Reg);
            break;
        case LotteryMode::BigGeneral:
            s.inBigGame = true;
            break;
        case LotteryMode::Jac:
            s.inJac = true;
            break;
    }
    return s;
}

}  // namespace

std::vector<FlagSetOdds> LotteryOdds(LotteryMode mode, Setting setting) {
    if (!setting.Playable()) throw std::invalid_argument("setting must be 1..6");
    const MachineState start = StateFor(mode);
    std::map<FlagSet, double> odds;
    DrawEnumerator e;
    do {
        e.BeginRun();
        MachineState s = start;
        DrawFlags(s, setting, [&e](std::int32_t n) { return e.Below(n); });
        odds[s.flags] += e.RunProbability();
    } while (e.NextPath());
    std::vector<FlagSetOdds> out;
    for (const auto& [flags, p] : odds) out.push_back({flags, p});
    return out;
}

}  // namespace vellora::analysis
