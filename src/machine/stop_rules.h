// SPDX-License-Identifier: GPL-3.0-or-later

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

#include "machine/internal_flags.h"

namespace vellora::stoprules {

inline constexpr int kMaxAtoms = 4;
inline constexpr int kMaxClauses = 10;

// What the rules can ask about one slide, as bit sets in a few words. Every atom of a rule tests one word
// against a mask: it holds when they share a bit. The interpreter fills the words for each slide.
enum Word : std::uint8_t {
    kRowsLeft = 0,  // kRowsLeft + reel: bit 8 * row + symbol for each row (0 bottom, 1 centre, 2 top)
    kRowsSelf = 3,  // the same for the reel being stopped, whichever it is
    kPosLeft = 4,   // kPosLeft + reel: bit p for the top-row strip index p
    kPosSelf = 7,
    kLines = 8,  // bit 8 * line + s when the payline shows s s s, and kAnyLineOfThreeBit; on request
    kPairs = 9,  // the pair bits below; on request
    kGame = 10,  // the game facts below, the same for every slide
    kWordCount = 11,
};

inline constexpr int kAnyLineOfThreeBit = 40;  // of kLines: some payline shows three equal symbols
// Bits of kPairs, + reel: some payline shows the same symbol on that reel and on the stopped one; none does.
inline constexpr int kPairsBit = 0;
inline constexpr int kNoPairsBit = 3;
// Bits of kGame.
inline constexpr int kInBigGameBit = 0;
inline constexpr int kBonusHeldBit = 1;  // Big or Reg
inline constexpr int kNoBonusHeldBit = 2;

struct Atom {
    std::uint8_t word = kGame;
    std::uint64_t bits = 0;
};

constexpr std::uint64_t Bit(int n) {
    return std::uint64_t{1} << n;
}

constexpr std::uint64_t MaskOf(std::initializer_list<int> values) {
    std::uint64_t mask = 0;
    for (int v : values) mask |= Bit(v);
    return mask;
}

// A conjunction of atoms; a true force clause replaces the candidate list by its slide and ends the scan.
// Once in a rule, its atoms are ordered: those about the standing reels and the game first (fixedCount of
// them, the same for every slide), then those about the slide.
struct Clause {
    std::array<Atom, kMaxAtoms> atoms{};
    std::uint8_t count = 0;
    std::uint8_t fixedCount = 0;
    std::uint8_t asks =
        0;  // bit 0: some atom tests kLines; bit 1 + reel: some atom asks pairs with that reel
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

// "R.bot = 6 or R.top = 6": two tests of one word.
constexpr Atom operator||(Atom a, Atom b) {
    if (a.word != b.word || a.word > kRowsSelf) throw "only rows of one reel can be joined with ||";
    return {a.word, a.bits | b.bits};
}

constexpr Clause Force(Clause c) {
    c.force = true;
    return c;
}

// Rows of one reel (a bit set: 1 bottom, 2 centre, 4 top).
struct RowTerm {
    std::uint8_t reel;
    std::uint8_t rows;
    constexpr Atom In(std::initializer_list<int> symbols) const {
        std::uint64_t bits = 0;
        for (int row = 0; row < 3; ++row)
            if (rows & (1 << row))
                for (int s : symbols) bits |= Bit(8 * row + s);
        return {static_cast<std::uint8_t>(kRowsLeft + reel), bits};
    }
    constexpr Atom operator==(int symbol) const { return In({symbol}); }
};

struct PositionTerm {
    std::uint8_t reel;
    constexpr Atom In(std::initializer_list<int> positions) const {
        return {static_cast<std::uint8_t>(kPosLeft + reel), MaskOf(positions)};
    }
    constexpr Atom operator==(int p) const { return In({p}); }
    constexpr Atom operator!=(int p) const {
        return {static_cast<std::uint8_t>(kPosLeft + reel), (Bit(21) - 1) & ~Bit(p)};
    }
};

inline constexpr std::uint8_t kSelfReel = 3;  // the reel being stopped, whichever it is

struct ReelTerm {
    std::uint8_t reel;
    RowTerm bot{reel, 1};
    RowTerm cen{reel, 2};
    RowTerm top{reel, 4};
    PositionTerm P{reel};
    constexpr explicit ReelTerm(std::uint8_t r) : reel(r) {}
    // "the window shows s": some row of the reel does.
    constexpr Atom Shows(int symbol) const { return RowTerm{reel, 7}.In({symbol}); }
};

inline constexpr ReelTerm L{0}, M{1}, R{2};

// The reel being stopped, after slide l.
inline constexpr RowTerm bot{kSelfReel, 1}, cen{kSelfReel, 2}, top{kSelfReel, 4};
inline constexpr PositionTerm P{kSelfReel};
// "a row shows s" of the reel being stopped: one clause however many rows show it.
constexpr Atom RowShows(int symbol) {
    return RowTerm{kSelfReel, 7}.In({symbol});
}

struct LineTerm {
    std::uint8_t line;
    // "the line shows s s s"
    constexpr Atom Shows(int symbol) const { return {kLines, Bit(8 * line + symbol)}; }
};
// The five paylines in evaluation order.
inline constexpr LineTerm BottomRow{0}, RisingDiagonal{1}, CentreRow{2}, FallingDiagonal{3}, TopRow{4};

inline constexpr Atom LineOfThree{kLines, Bit(kAnyLineOfThreeBit)};  // "a line shows three equal symbols"
constexpr Atom NoLinePairsWith(ReelTerm other) {
    return {kPairs, Bit(kNoPairsBit + other.reel)};
}
constexpr Atom LinePairsWith(ReelTerm other) {
    return {kPairs, Bit(kPairsBit + other.reel)};
}

inline constexpr Atom InBigGame{kGame, Bit(kInBigGameBit)};
inline constexpr Atom BonusHeld{kGame, Bit(kBonusHeldBit)};      // Big or Reg held
inline constexpr Atom NoBonusHeld{kGame, Bit(kNoBonusHeldBit)};  // neither Big nor Reg held

// Flags a rule needs, all of them set, before it is taken: Big | Single, High ..., or Always (none).
using enum InternalFlag;
inline constexpr FlagSet Always{};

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
    FlagSet when = Always;
    RuleKind kind = RuleKind::Collect;
    Marking marking = Marking::None;
    bool bigGamePreDraw = false;  // the left reel's last-stop replay rule in a BIG general game
    Clause requirement{};         // of a screen rule
    std::uint8_t clauseCount = 0;
    std::array<Clause, kMaxClauses> clauses{};
};

namespace detail {
constexpr bool IsFixed(const Atom& a) {
    return a.word < kRowsSelf || (a.word >= kPosLeft && a.word < kPosSelf) || a.word == kGame;
}
constexpr Clause Compile(Clause c) {
    Clause out = c;
    out.count = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < c.count; ++i)
            if (IsFixed(c.atoms[i]) == (pass == 0)) out.atoms[out.count++] = c.atoms[i];
    out.fixedCount = 0;
    out.asks = 0;
    for (int i = 0; i < out.count; ++i) {
        if (IsFixed(out.atoms[i])) ++out.fixedCount;
        if (out.atoms[i].word == kLines) out.asks |= 1;
        if (out.atoms[i].word == kPairs)
            for (int reel = 0; reel < 3; ++reel)
                if (out.atoms[i].bits & (Bit(kPairsBit + reel) | Bit(kNoPairsBit + reel)))
                    out.asks |= 2 << reel;
    }
    return out;
}
constexpr Rule MakeRule(int number, FlagSet when, RuleKind kind, Marking marking,
                        std::initializer_list<Clause> clauses) {
    if (clauses.size() > kMaxClauses) throw "too many clauses in one rule";
    Rule rule;
    rule.number = static_cast<std::uint8_t>(number);
    rule.when = when;
    rule.kind = kind;
    rule.marking = marking;
    for (const Clause& c : clauses) rule.clauses[rule.clauseCount++] = Compile(c);
    return rule;
}
}  // namespace detail

inline constexpr Marking SingleFree = Marking::SingleFree;
inline constexpr Marking LeftWindowSingleFree = Marking::LeftWindowSingleFree;

constexpr Rule Collect(int number, FlagSet when, std::initializer_list<Clause> clauses) {
    return detail::MakeRule(number, when, RuleKind::Collect, Marking::None, clauses);
}
constexpr Rule Collect(int number, FlagSet when, Marking marking, std::initializer_list<Clause> clauses) {
    return detail::MakeRule(number, when, RuleKind::Collect, marking, clauses);
}
// Rule 6 of the left reel's last stop: in a BIG general game it draws first and collects only when the
// draw is 0 mod 4; otherwise it takes slide 0 if that shows ReplaySymbol, or decides nothing.
constexpr Rule CollectAfterBigGameDraw(int number, FlagSet when, Marking marking,
                                       std::initializer_list<Clause> clauses) {
    Rule rule = detail::MakeRule(number, when, RuleKind::Collect, marking, clauses);
    rule.bigGamePreDraw = true;
    return rule;
}
// Admissible when `requirement` holds and none of `exclusions` does.
constexpr Rule Screen(int number, FlagSet when, Clause requirement,
                      std::initializer_list<Clause> exclusions) {
    Rule rule = detail::MakeRule(number, when, RuleKind::Screen, Marking::None, exclusions);
    rule.requirement = detail::Compile(requirement);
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

// True when no rule names the reel `self` by its letter: the stopped reel is always bot, cen, top and P.
constexpr bool NamesOnlyOtherReels(std::span<const Rule> rules, int self) {
    const auto names = [self](const Clause& c) {
        for (int i = 0; i < c.count; ++i)
            if (c.atoms[i].word == kRowsLeft + self || c.atoms[i].word == kPosLeft + self) return true;
        return false;
    };
    for (const Rule& rule : rules) {
        if (names(rule.requirement)) return false;
        for (int i = 0; i < rule.clauseCount; ++i)
            if (names(rule.clauses[i])) return false;
    }
    return true;
}

// One reel's rules: a table per stop-order case 1..4, each ending with its fallback or coin rule.
using CaseRules = std::span<const Rule>;
using ReelRules = std::array<CaseRules, 4>;

extern const ReelRules kLeftReelRules;
extern const ReelRules kMiddleReelRules;
extern const ReelRules kRightReelRules;

}  // namespace vellora::stoprules
