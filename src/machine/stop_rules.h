// The language of the stop-control rule tables, shared by the three tables and their interpreter.
//
// A table is written so that it reads like the rules it holds: one Rule per row, its clauses in the order
// they are evaluated, each clause a conjunction of atoms joined with &&:
//
//     Collect(6, Replay, SingleFree, {bot == 3, cen == 3 && BonusHeld, top == 3}),
//
// Terms: bot, cen, top and P are the reel being stopped after slide l (P its top-row strip index); L, M and R
// name the standing reels (L.cen, M.top, R.P ...). Symbol and position tests take a set with In({...}).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vellora::stoprules {

inline constexpr std::uint8_t kSelfReel = 3;  // the reel being stopped, whichever it is
inline constexpr int kMaxAtoms = 4;
inline constexpr int kMaxClauses = 10;

enum class AtomKind : std::uint8_t {
    SymbolIn,        // some row of `reel` in the row set `index` shows a symbol of `mask`
    PositionIn,      // the top-row strip index of `reel` is in `mask`
    LineShows,       // every reel's row on payline `index` shows the one symbol of `mask`
    AnyLineOfThree,  // some payline shows three equal symbols
    NoLinePairs,     // no payline shows the same symbol on the stopped reel and on `reel`
    SomeLinePairs,   // some payline does
    InBigGame,       // the game is a BIG general game
    BonusHeld,       // BigFlag or RegFlag
    NoBonusHeld,     // neither BigFlag nor RegFlag
};

struct Atom {
    AtomKind kind = AtomKind::InBigGame;
    std::uint8_t reel = kSelfReel;
    std::uint8_t index = 0;  // a set of rows (bit 0 bottom, 1 centre, 2 top), or the payline for LineShows
    std::uint32_t mask = 0;
};

constexpr std::uint32_t MaskOf(std::initializer_list<int> values) {
    std::uint32_t mask = 0;
    for (int v : values) mask |= 1u << v;
    return mask;
}

// A conjunction of atoms; a true force clause replaces the candidate list by its slide and ends the scan.
struct Clause {
    std::array<Atom, kMaxAtoms> atoms{};
    std::uint8_t count = 0;
    bool force = false;

    constexpr Clause() = default;
    constexpr Clause(Atom a) : atoms{a}, count(1) {}  // NOLINT: an atom is a clause of one
};

constexpr Clause operator&&(Clause c, Atom a) {
    if (c.count == kMaxAtoms) throw "too many atoms in one clause";
    c.atoms[c.count++] = a;
    return c;
}
constexpr Clause operator&&(Atom a, Atom b) {
    return Clause(a) && b;
}

// "R.bot = 6 or R.top = 6": rows of one reel tested for the same symbols.
constexpr Atom operator||(Atom a, Atom b) {
    if (a.kind != AtomKind::SymbolIn || b.kind != AtomKind::SymbolIn || a.reel != b.reel || a.mask != b.mask)
        throw "only rows of one reel tested for the same symbols can be joined with ||";
    a.index = static_cast<std::uint8_t>(a.index | b.index);
    return a;
}

constexpr Clause Force(Clause c) {
    c.force = true;
    return c;
}

struct RowTerm {
    std::uint8_t reel;
    std::uint8_t rows;  // bit set of rows
    constexpr Atom operator==(int symbol) const { return {AtomKind::SymbolIn, reel, rows, MaskOf({symbol})}; }
    constexpr Atom In(std::initializer_list<int> symbols) const {
        return {AtomKind::SymbolIn, reel, rows, MaskOf(symbols)};
    }
};

struct PositionTerm {
    std::uint8_t reel;
    constexpr Atom operator==(int p) const { return {AtomKind::PositionIn, reel, 0, MaskOf({p})}; }
    constexpr Atom operator!=(int p) const {
        return {AtomKind::PositionIn, reel, 0, ((1u << 21) - 1) & ~MaskOf({p})};
    }
    constexpr Atom In(std::initializer_list<int> positions) const {
        return {AtomKind::PositionIn, reel, 0, MaskOf(positions)};
    }
};

struct ReelTerm {
    std::uint8_t reel;
    RowTerm bot{reel, 1};
    RowTerm cen{reel, 2};
    RowTerm top{reel, 4};
    PositionTerm P{reel};
    constexpr explicit ReelTerm(std::uint8_t r) : reel(r) {}
    // "the window shows s": some row of the reel does.
    constexpr Atom Shows(int symbol) const { return {AtomKind::SymbolIn, reel, 7, MaskOf({symbol})}; }
};

inline constexpr ReelTerm L{0}, M{1}, R{2};

// The reel being stopped, after slide l.
inline constexpr RowTerm bot{kSelfReel, 1}, cen{kSelfReel, 2}, top{kSelfReel, 4};
inline constexpr PositionTerm P{kSelfReel};
// "a row shows s" of the reel being stopped: one clause however many rows show it.
constexpr Atom RowShows(int symbol) {
    return {AtomKind::SymbolIn, kSelfReel, 7, MaskOf({symbol})};
}

struct LineTerm {
    std::uint8_t line;
    // "the line shows s s s"
    constexpr Atom Shows(int symbol) const {
        return {AtomKind::LineShows, kSelfReel, line, MaskOf({symbol})};
    }
};
// The five paylines in evaluation order.
inline constexpr LineTerm BottomRow{0}, RisingDiagonal{1}, CentreRow{2}, FallingDiagonal{3}, TopRow{4};

inline constexpr Atom LineOfThree{AtomKind::AnyLineOfThree, kSelfReel, 0, 0};
constexpr Atom NoLinePairsWith(ReelTerm other) {
    return {AtomKind::NoLinePairs, other.reel, 0, 0};
}
constexpr Atom LinePairsWith(ReelTerm other) {
    return {AtomKind::SomeLinePairs, other.reel, 0, 0};
}

inline constexpr Atom InBigGame{AtomKind::InBigGame, kSelfReel, 0, 0};
inline constexpr Atom BonusHeld{AtomKind::BonusHeld, kSelfReel, 0, 0};      // BigFlag or RegFlag
inline constexpr Atom NoBonusHeld{AtomKind::NoBonusHeld, kSelfReel, 0, 0};  // no BigFlag and no RegFlag

// Flags a rule needs, all of them set, before it is taken.
enum FlagBit : std::uint8_t {
    Always = 0,
    Big = 1,
    Reg = 2,
    Single = 4,
    Replay = 8,
    Mid = 16,
    Low = 32,
    High = 64,
};
constexpr FlagBit operator|(FlagBit a, FlagBit b) {
    return static_cast<FlagBit>(+a | +b);
}

enum class RuleKind : std::uint8_t {
    Collect,            // each true clause adds the slide; the draw picks one entry
    Screen,             // slides meeting the requirement and none of the exclusions; the draw picks one
    FallbackExcluding,  // slides meeting none of the clauses: first, or second on an even draw
    FallbackAdmitting,  // slides meeting some clause: first, or second on an even draw
    Coin,               // slide = draw mod 2
};

enum class Marking : std::uint8_t {
    None,
    SingleFree,            // slides that leave SingleSymbol in the stopped reel's window are skipped
    LeftWindowSingleFree,  // the rule collects nothing while the standing left reel shows SingleSymbol
};

struct Rule {
    std::uint8_t number = 0;
    FlagBit when = Always;
    RuleKind kind = RuleKind::Collect;
    Marking marking = Marking::None;
    bool bigGamePreDraw = false;  // the left reel's last-stop replay rule in a BIG general game
    Clause requirement{};         // of a screen rule
    std::uint8_t clauseCount = 0;
    std::array<Clause, kMaxClauses> clauses{};
};

namespace detail {
constexpr Rule MakeRule(int number, FlagBit when, RuleKind kind, Marking marking,
                        std::initializer_list<Clause> clauses) {
    if (clauses.size() > kMaxClauses) throw "too many clauses in one rule";
    Rule rule;
    rule.number = static_cast<std::uint8_t>(number);
    rule.when = when;
    rule.kind = kind;
    rule.marking = marking;
    for (const Clause& c : clauses) rule.clauses[rule.clauseCount++] = c;
    return rule;
}
}  // namespace detail

inline constexpr Marking SingleFree = Marking::SingleFree;
inline constexpr Marking LeftWindowSingleFree = Marking::LeftWindowSingleFree;

constexpr Rule Collect(int number, FlagBit when, std::initializer_list<Clause> clauses) {
    return detail::MakeRule(number, when, RuleKind::Collect, Marking::None, clauses);
}
constexpr Rule Collect(int number, FlagBit when, Marking marking, std::initializer_list<Clause> clauses) {
    return detail::MakeRule(number, when, RuleKind::Collect, marking, clauses);
}
// Rule 6 of the left reel's last stop: in a BIG general game it draws first and collects only when the
// draw is 0 mod 4; otherwise it takes slide 0 if that shows ReplaySymbol, or decides nothing.
constexpr Rule CollectAfterBigGameDraw(int number, FlagBit when, Marking marking,
                                       std::initializer_list<Clause> clauses) {
    Rule rule = detail::MakeRule(number, when, RuleKind::Collect, marking, clauses);
    rule.bigGamePreDraw = true;
    return rule;
}
// Admissible when `requirement` holds and none of `exclusions` does.
constexpr Rule Screen(int number, FlagBit when, Clause requirement,
                      std::initializer_list<Clause> exclusions) {
    Rule rule = detail::MakeRule(number, when, RuleKind::Screen, Marking::None, exclusions);
    rule.requirement = requirement;
    return rule;
}
constexpr Rule FallbackExcluding(int number, std::initializer_list<Clause> exclusions) {
    return detail::MakeRule(number, Always, RuleKind::FallbackExcluding, Marking::None, exclusions);
}
constexpr Rule FallbackAdmitting(int number, std::initializer_list<Clause> admissions) {
    return detail::MakeRule(number, Always, RuleKind::FallbackAdmitting, Marking::None, admissions);
}
constexpr Rule Coin(int number) {
    return detail::MakeRule(number, Always, RuleKind::Coin, Marking::None, {});
}

// One reel's rules: a table per stop-order case 1..4, each ending with its fallback or coin rule.
using CaseRules = std::span<const Rule>;
using ReelRules = std::array<CaseRules, 4>;

extern const ReelRules kLeftReelRules;
extern const ReelRules kMiddleReelRules;
extern const ReelRules kRightReelRules;

}  // namespace vellora::stoprules
