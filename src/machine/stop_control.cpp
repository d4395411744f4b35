// One interpreter for the rule tables of all three reels. It allocates nothing: the candidate list is a
// fixed array, and a plan reads the window read-out in place.
#include "machine/stop_control.h"

#include "machine/stop_rules.h"
#include "machine/tables.h"

namespace vellora {

namespace {

using namespace stoprules;

// The row each reel (left, middle, right) contributes to each payline, in evaluation order.
constexpr int kLineRows[5][3] = {{0, 0, 0}, {0, 1, 2}, {1, 1, 1}, {2, 1, 0}, {2, 2, 2}};

// The window as the rules see it for one slide of the reel being stopped.
struct View {
    const std::int32_t* ws;
    int self;
    int base;
    bool bigGame;
    bool bonusHeld;
    // Entry of each reel's bottom row and its top-row strip index; [3] repeats the stopped reel.
    std::array<int, 4> off;
    std::array<int, 4> pos;

    void SetSlide(int l) {
        off[self] = off[kSelfReel] = 7 * self + l;
        int p = base - l;
        if (p < 0) p += kStripLength;
        pos[self] = pos[kSelfReel] = p;
    }
    int Row(int reel, int row) const { return ws[off[reel] + row]; }
    bool PairsWith(int other) const {
        for (const auto& rows : kLineRows)
            if (Row(self, rows[self]) == Row(other, rows[other])) return true;
        return false;
    }
};

bool Holds(const Atom& a, const View& v) {
    switch (a.kind) {
        case AtomKind::SymbolIn: {
            const std::int32_t* rows = v.ws + v.off[a.reel];
            for (int row = 0; row < 3; ++row)
                if (((a.index >> row) & 1u) && ((a.mask >> rows[row]) & 1u)) return true;
            return false;
        }
        case AtomKind::PositionIn:
            return (a.mask >> v.pos[a.reel]) & 1u;
        case AtomKind::LineShows: {
            const auto& rows = kLineRows[a.index];
            for (int r = 0; r < kReelCount; ++r)
                if (!((a.mask >> v.Row(r, rows[r])) & 1u)) return false;
            return true;
        }
        case AtomKind::AnyLineOfThree:
            for (const auto& rows : kLineRows) {
                const int s = v.Row(0, rows[0]);
                if (s == v.Row(1, rows[1]) && s == v.Row(2, rows[2])) return true;
            }
            return false;
        case AtomKind::NoLinePairs:
            return !v.PairsWith(a.reel);
        case AtomKind::SomeLinePairs:
            return v.PairsWith(a.reel);
        case AtomKind::InBigGame:
            return v.bigGame;
        case AtomKind::BonusHeld:
            return v.bonusHeld;
        case AtomKind::NoBonusHeld:
            return !v.bonusHeld;
    }
    return false;
}

bool Holds(const Clause& c, const View& v) {
    for (int i = 0; i < c.count; ++i)
        if (!Holds(c.atoms[i], v)) return false;
    return true;
}

bool AnyHolds(const Rule& rule, const View& v) {
    for (int i = 0; i < rule.clauseCount; ++i)
        if (Holds(rule.clauses[i], v)) return true;
    return false;
}

bool ShowsSymbol(const std::int32_t* rows, int symbol) {
    return rows[0] == symbol || rows[1] == symbol || rows[2] == symbol;
}

FlagBit FlagsOf(const MachineState& s) {
    unsigned bits = 0;
    if (s.BigFlag) bits |= Big;
    if (s.RegFlag) bits |= Reg;
    if (s.SingleFlag) bits |= Single;
    if (s.ReplayFlag) bits |= Replay;
    if (s.MidFlag) bits |= Mid;
    if (s.LowFlag) bits |= Low;
    if (s.HighFlag) bits |= High;
    return static_cast<FlagBit>(bits);
}

const ReelRules& RulesOf(int reel) {
    switch (reel) {
        case 0:
            return kLeftReelRules;
        case 1:
            return kMiddleReelRules;
        default:
            return kRightReelRules;
    }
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
int Interpret(const MachineState& s, int reel, Draw&& draw, StopPlanReport& report) {
    report = StopPlanReport{};
    report.stopCase = StopCase(s, reel);
    const CaseRules rules = RulesOf(reel)[report.stopCase - 1];

    View v;
    v.ws = s.windowSymbols.data();
    v.self = reel;
    v.base = s.windowBase[reel];
    v.bigGame = s.inBigGame != 0;
    v.bonusHeld = s.BigFlag != 0 || s.RegFlag != 0;
    for (int r = 0; r < kReelCount; ++r) {
        v.off[r] = 7 * r;
        v.pos[r] = s.windowBase[r];
    }
    v.SetSlide(0);

    const unsigned flags = FlagsOf(s);
    const bool leftWindowSingle = ShowsSymbol(v.ws, SingleSymbol);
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
        if ((flags & rule.when) != rule.when) continue;
        list.Clear();
        switch (rule.kind) {
            case RuleKind::Collect: {
                if (rule.marking == Marking::LeftWindowSingleFree && leftWindowSingle) continue;
                if (rule.bigGamePreDraw && v.bigGame) {
                    const int x = next();
                    report.preDraw = x;
                    if (x % 4 != 0) {
                        if (!ShowsSymbol(v.ws + 7 * reel, ReplaySymbol)) continue;
                        list.Only(0);
                        return decide(rule, 0, StopPlanReport::Choice::Fixed);
                    }
                }
                bool forced = false;
                for (int l = 0; l <= 4 && !forced; ++l) {
                    if (rule.marking == Marking::SingleFree && ShowsSymbol(v.ws + 7 * reel + l, SingleSymbol))
                        continue;
                    v.SetSlide(l);
                    for (int i = 0; i < rule.clauseCount; ++i) {
                        const Clause& c = rule.clauses[i];
                        if (!Holds(c, v)) continue;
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
                for (int l = 0; l <= 4; ++l) {
                    v.SetSlide(l);
                    if (Holds(rule.requirement, v) && !AnyHolds(rule, v)) list.Add(l);
                }
                if (list.size() == 0) continue;
                return decide(rule, list[next() % list.size()], StopPlanReport::Choice::Uniform);
            }
            case RuleKind::FallbackExcluding:
            case RuleKind::FallbackAdmitting: {
                const bool admitting = rule.kind == RuleKind::FallbackAdmitting;
                for (int l = 0; l <= 4; ++l) {
                    v.SetSlide(l);
                    if (AnyHolds(rule, v) == admitting) list.Add(l);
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

void Plan(Machine& m, int reel, StopPlanReport& report) {
    const int slide = Interpret(
        m.state, reel, [&m] { return m.lcg.LcgNext(); }, report);
    m.state.stopSlip[reel] = slide;
    m.state.stopPlanned[reel] = 1;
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

int StopCase(const MachineState& s, int reel) {
    const int first = reel == 0 ? 1 : 0;
    const int second = reel == 2 ? 1 : 2;
    const bool a = s.reelStopped[first] != 0;
    const bool b = s.reelStopped[second] != 0;
    if (a && b) return 4;
    if (b) return 3;
    if (a) return 2;
    return 1;
}

void PlanStopReported(Machine& m, int reel, StopPlanReport& report) {
    Plan(m, reel, report);
}

void PlanStopLeft(Machine& m) {
    StopPlanReport report;
    Plan(m, 0, report);
}

void PlanStopMiddle(Machine& m) {
    StopPlanReport report;
    Plan(m, 1, report);
}

void PlanStopRight(Machine& m) {
    StopPlanReport report;
    Plan(m, 2, report);
}

std::array<double, 5> SlideProbabilities(const MachineState& s, int reel) {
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
