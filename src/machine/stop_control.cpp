// SPDX-License-Identifier: GPL-3.0-or-later

// One interpreter for the rule tables of all three reels. It allocates nothing: the candidate list is a
// fixed array, and a plan reads the window read-out in place.
#include "machine/stop_control.h"

#include <bit>

#include "machine/stop_rules.h"
#include "machine/tables.h"

namespace vellora {

namespace {

using namespace stoprules;

// Row bits of `symbol` in any of the three rows.
constexpr std::uint64_t AnyRow(int symbol) {
    return Bit(symbol) | Bit(8 + symbol) | Bit(16 + symbol);
}

std::uint64_t RowBits(const std::int32_t* rows) {
    return Bit(rows[0]) | Bit(8 + rows[1]) | Bit(16 + rows[2]);
}

// The words the rules test, for the slide last selected, taken from the read-out in place.
class SlideFacts {
  public:
    SlideFacts(const MachineState& s, int self) : ws_(s.windowSymbols.data()), self_(self) {
        for (int r = 0; r < kReelCount; ++r) {
            w_[kRowsLeft + r] = RowBits(ws_ + 7 * r);
            w_[kPosLeft + r] = Bit(s.windowBase[r]);
        }
        const bool bonusHeld = s.flags.HasAny(kBonusFlags);
        w_[kGame] = (s.inBigGame ? Bit(kInBigGameBit) : 0) | Bit(bonusHeld ? kBonusHeldBit : kNoBonusHeldBit);
        for (int l = 0; l <= 4; ++l) {
            rows_[l] = RowBits(ws_ + 7 * self + l);
            int p = s.windowBase[self] - l;
            if (p < 0) p += kStripLength;
            pos_[l] = Bit(p);
        }
    }

    // The stopped reel's rows after slide l.
    std::uint64_t Rows(int l) const { return rows_[l]; }
    std::uint64_t Word(int w) const { return w_[w]; }

    // The atoms about the standing reels and the game, which no slide changes.
    bool FixedHolds(const Clause& c) const { return Holds(c, 0, c.fixedCount); }

    // The clauses of `rule` whose fixed atoms hold, as a bit set; only these can hold for any slide.
    unsigned Live(const Rule& rule) const {
        unsigned live = 0;
        for (int i = 0; i < rule.clauseCount; ++i)
            if (FixedHolds(rule.clauses[i])) live |= 1u << i;
        return live;
    }

    // Makes the words describe slide l; the payline words only when `asks` wants them.
    void Select(int l, unsigned asks) {
        w_[kRowsSelf] = rows_[l];
        w_[kPosSelf] = pos_[l];
        if (asks & ~known_[l]) Learn(l, asks & ~known_[l]);
        w_[kLines] = lines_[l];
        w_[kPairs] = pairs_[l];
    }

    // The remaining atoms, for the slide selected.
    bool SlideHolds(const Clause& c) const { return Holds(c, c.fixedCount, c.count); }

  private:
    bool Holds(const Clause& c, int from, int to) const {
        for (int i = from; i < to; ++i)
            if ((w_[c.atoms[i].word] & c.atoms[i].bits) == 0) return false;
        return true;
    }

    void Learn(int l, unsigned asks) {
        if (asks & 1) lines_[l] = Lines(l);
        if (asks & 14) pairs_[l] |= Pairs(l, asks >> 1);
        known_[l] |= asks;
    }

    // The three rows of each reel, the stopped one after slide l.
    struct Rows3 {
        std::int32_t a0, a1, a2, b0, b1, b2, c0, c1, c2;
    };
    Rows3 RowsAt(int l) const {
        const std::int32_t* a = ws_ + (self_ == 0 ? l : 0);
        const std::int32_t* b = ws_ + 7 + (self_ == 1 ? l : 0);
        const std::int32_t* c = ws_ + 14 + (self_ == 2 ? l : 0);
        return {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
    }

    // The paylines' rows in evaluation order: (a0 b0 c0) (a0 b1 c2) (a1 b1 c1) (a2 b1 c0) (a2 b2 c2).
    std::uint64_t Lines(int l) const {
        const Rows3 r = RowsAt(l);
        std::uint64_t bits = 0;
        if (r.a0 == r.b0 && r.b0 == r.c0) bits |= Bit(r.a0);
        if (r.a0 == r.b1 && r.b1 == r.c2) bits |= Bit(8 + r.a0);
        if (r.a1 == r.b1 && r.b1 == r.c1) bits |= Bit(16 + r.a1);
        if (r.a2 == r.b1 && r.b1 == r.c0) bits |= Bit(24 + r.a2);
        if (r.a2 == r.b2 && r.b2 == r.c2) bits |= Bit(32 + r.a2);
        return bits ? bits | Bit(kAnyLineOfThreeBit) : 0;
    }

    // The pair bits of the stopped reel with each reel of the set `reels` (bit per reel).
    std::uint64_t Pairs(int l, unsigned reels) const {
        const Rows3 r = RowsAt(l);
        const auto ab = [&r] {
            return (r.a0 == r.b0) | (r.a0 == r.b1) | (r.a1 == r.b1) | (r.a2 == r.b1) | (r.a2 == r.b2);
        };
        const auto bc = [&r] {
            return (r.b0 == r.c0) | (r.b1 == r.c2) | (r.b1 == r.c1) | (r.b1 == r.c0) | (r.b2 == r.c2);
        };
        const auto ac = [&r] {
            return (r.a0 == r.c0) | (r.a0 == r.c2) | (r.a1 == r.c1) | (r.a2 == r.c0) | (r.a2 == r.c2);
        };
        std::uint64_t bits = 0;
        for (int other = 0; other < kReelCount; ++other) {
            if (!(reels & (1u << other)) || other == self_) continue;
            const int pair = self_ + other;  // 1: left-middle, 2: left-right, 3: middle-right
            const bool pairs = pair == 1 ? ab() : pair == 2 ? ac() : bc();
            bits |= Bit((pairs ? kPairsBit : kNoPairsBit) + other);
        }
        return bits;
    }

    const std::int32_t* ws_;
    int self_;
    std::array<std::uint64_t, kWordCount> w_{};
    std::array<std::uint64_t, 5> rows_{};
    std::array<std::uint64_t, 5> pos_{};
    std::array<std::uint64_t, 5> lines_{};  // the payline words of each slide, once asked
    std::array<std::uint64_t, 5> pairs_{};
    std::array<unsigned, 5> known_{};  // which of them are filled
};

unsigned AsksOf(const Rule& rule, unsigned live) {
    unsigned asks = 0;
    for (int i = 0; i < rule.clauseCount; ++i)
        if (live & (1u << i)) asks |= rule.clauses[i].asks;
    return asks;
}

// The clauses of `live`, in order: true when one of them holds for the slide selected.
bool AnyLiveHolds(const SlideFacts& facts, const Rule& rule, unsigned live) {
    for (; live; live &= live - 1)
        if (facts.SlideHolds(rule.clauses[std::countr_zero(live)])) return true;
    return false;
}

const ReelRules& RulesOf(Reel reel) {
    switch (reel) {
        case Reel::Left:
            return kLeftReelRules;
        case Reel::Middle:
            return kMiddleReelRules;
        case Reel::Right:
            break;
    }
    return kRightReelRules;
}

struct Candidates {
    StopPlanReport& report;
    void Clear() { report.listSize = 0; }
    void Add(int l) {
        if (report.listSize < kCandidateCapacity)
            report.list[report.listSize++] = static_cast<std::int8_t>(l);
    }
    void Only(int l) {
        report.listSize = 0;
        Add(l);
    }
    int size() const { return report.listSize; }
    int operator[](int i) const { return report.list[i]; }
};

// Runs the case's rules until one decides; fills the report and returns the slide. `draw` yields the next
// value of the small generator (0..32767) and is called exactly as often as the rules draw.
template <class Draw>
int Interpret(const MachineState& s, Reel reel, Draw&& draw, StopPlanReport& report) {
    report = StopPlanReport{};
    report.stopCase = StopCase(s, reel);
    const CaseRules rules = RulesOf(reel)[report.stopCase - 1];

    SlideFacts facts(s, IndexOf(reel));
    const bool leftWindowSingle = (facts.Word(kRowsLeft) & AnyRow(SingleSymbol)) != 0;
    Candidates list{report};
    const auto next = [&] {
        ++report.draws;
        return draw();
    };
    const auto decide = [&](const Rule& rule, int slide, StopPlanReport::Choice choice) {
        report.rule = rule.number;
        report.slide = slide;
        report.choice = choice;
        return slide;
    };

    for (const Rule& rule : rules) {
        if (!s.flags.HasAll(rule.when)) continue;
        list.Clear();
        switch (rule.kind) {
            case RuleKind::Collect: {
                if (rule.marking == Marking::LeftWindowSingleFree && leftWindowSingle) continue;
                if (rule.bigGamePreDraw && s.inBigGame) {
                    const int x = next();
                    report.preDraw = x;
                    if (x % 4 != 0) {
                        if ((facts.Rows(0) & AnyRow(ReplaySymbol)) == 0) continue;
                        list.Only(0);
                        return decide(rule, 0, StopPlanReport::Choice::Fixed);
                    }
                }
                const unsigned live = facts.Live(rule);
                if (live == 0) continue;
                const unsigned asks = AsksOf(rule, live);
                bool forced = false;
                for (int l = 0; l <= 4 && !forced; ++l) {
                    if (rule.marking == Marking::SingleFree && (facts.Rows(l) & AnyRow(SingleSymbol)) != 0)
                        continue;
                    facts.Select(l, asks);
                    for (unsigned m = live; m; m &= m - 1) {
                        const Clause& c = rule.clauses[std::countr_zero(m)];
                        if (!facts.SlideHolds(c)) continue;
                        if (c.force) {
                            list.Only(l);
                            forced = true;
                            break;
                        }
                        list.Add(l);
                    }
                }
                if (list.size() == 0) continue;
                return decide(rule, list[next() % list.size()], StopPlanReport::Choice::Uniform);
            }
            case RuleKind::Screen: {
                if (!facts.FixedHolds(rule.requirement)) continue;
                const unsigned live = facts.Live(rule);
                const unsigned asks = AsksOf(rule, live) | rule.requirement.asks;
                for (int l = 0; l <= 4; ++l) {
                    facts.Select(l, asks);
                    if (facts.SlideHolds(rule.requirement) && !AnyLiveHolds(facts, rule, live)) list.Add(l);
                }
                if (list.size() == 0) continue;
                return decide(rule, list[next() % list.size()], StopPlanReport::Choice::Uniform);
            }
            case RuleKind::FallbackExcluding:
            case RuleKind::FallbackAdmitting: {
                const bool admitting = rule.kind == RuleKind::FallbackAdmitting;
                const unsigned live = facts.Live(rule);
                const unsigned asks = AsksOf(rule, live);
                for (int l = 0; l <= 4; ++l) {
                    facts.Select(l, asks);
                    if (AnyLiveHolds(facts, rule, live) == admitting) list.Add(l);
                }
                if (list.size() == 0) return decide(rule, 0, StopPlanReport::Choice::Fixed);
                int slide = list[0];
                if (list.size() >= 2 && next() % 2 == 0) slide = list[1];
                return decide(rule, slide, StopPlanReport::Choice::FirstOrSecond);
            }
            case RuleKind::Coin: {
                list.Add(0);
                list.Add(1);
                return decide(rule, next() % 2, StopPlanReport::Choice::Uniform);
            }
        }
    }
    // Every table ends with a fallback or coin rule, which always decides.
    return decide(rules.back(), 0, StopPlanReport::Choice::Fixed);
}

void Plan(Machine& m, Reel reel, StopPlanReport& report) {
    const int slide = Interpret(
        m.state, reel, [&m] { return m.lcg.LcgNext(); }, report);
    m.state.stopSlip[IndexOf(reel)] = slide;
    m.state.stopPlanned[IndexOf(reel)] = true;
}

// The probability, over x uniform in 0..32767, of each slide given how the report's rule chose.
void AddChoice(const StopPlanReport& r, double weight, std::array<double, 5>& p) {
    switch (r.choice) {
        case StopPlanReport::Choice::Fixed:
            p[r.slide] += weight;
            break;
        case StopPlanReport::Choice::FirstOrSecond:
            if (r.listSize == 1) {
                p[r.list[0]] += weight;
            } else {
                p[r.list[0]] += weight / 2;
                p[r.list[1]] += weight / 2;
            }
            break;
        case StopPlanReport::Choice::Uniform:
            for (int i = 0; i < r.listSize; ++i) {
                const int hits = (kLcgValues - 1 - i) / r.listSize + 1;  // x with x mod n = i
                p[r.list[i]] += weight * hits / kLcgValues;
            }
            break;
    }
}

}  // namespace

int StopCase(const MachineState& s, Reel reel) {
    const int first = reel == Reel::Left ? 1 : 0;
    const int second = reel == Reel::Right ? 1 : 2;
    const bool a = s.reelStopped[first];
    const bool b = s.reelStopped[second];
    if (a && b) return 4;
    if (b) return 3;
    if (a) return 2;
    return 1;
}

void PlanStopReported(Machine& m, Reel reel, StopPlanReport& report) {
    Plan(m, reel, report);
}

void PlanStop(Machine& m, Reel reel) {
    StopPlanReport report;
    Plan(m, reel, report);
}

std::array<double, 5> SlideProbabilities(const MachineState& s, Reel reel) {
    std::array<double, 5> p{};
    StopPlanReport report;
    // First drawn value 0: a BIG general game pre-draw (if any) lets its rule collect.
    Interpret(
        s, reel, [] { return 0; }, report);
    if (report.preDraw < 0) {
        AddChoice(report, 1.0, p);
        return p;
    }
    AddChoice(report, 0.25, p);  // x mod 4 = 0
    int calls = 0;
    Interpret(
        s, reel, [&calls] { return calls++ == 0 ? 1 : 0; }, report);
    AddChoice(report, 0.75, p);  // x mod 4 = 1, 2 or 3
    return p;
}

}  // namespace vellora
