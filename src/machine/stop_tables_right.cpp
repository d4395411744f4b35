// SPDX-License-Identifier: GPL-3.0-or-later

// The right reel's stop-control rules, one table per stop-order case. Rules are tried in order; within a
// rule the clauses are evaluated in the order written for each slide 0..4.
#include "machine/stop_rules.h"

namespace vellora::stoprules {
namespace {

// Case 1: the right reel stops first.
constexpr Rule kCase1[] = {
    Collect(1, Mid | Single, {bot == 5, Force(top == 5)}),
    Collect(2, Low | Single, {bot == 6, Force(top == 6)}),
    Collect(3, High, {bot == 4, cen == 4, top == 4, Force(cen == 4 && InBigGame)}),
    Collect(4, Replay, {bot == 3, cen == 3 && BonusHeld, top == 3}),
    Collect(5, Mid, {bot == 5, cen == 5, top == 5}),
    Collect(6, Low, {bot == 6, cen == 6, top == 6}),
    Collect(7, Reg, {bot == 1, cen == 1, top == 1}),
    Collect(8, Big, {bot == 0, cen == 0, top == 0}),
    Coin(9),
};

// Case 2: second stop, the left reel stands.
constexpr Rule kCase2[] = {
    Collect(1, Big | Single,
            {L.P == 20 && P.In({20, 14}), L.P == 0 && P.In({0, 15}), L.P == 0 && P.In({19, 13})}),
    Collect(2, Reg | Single,
            {L.P == 1 && P.In({14, 20}), L.P == 0 && P.In({15, 0}), L.P == 0 && P.In({13, 19})}),
    Collect(3, Mid | Single, {L.P == 20 && bot == 5, L.P == 20 && top == 5}),
    Collect(4, Low | Single, {L.P == 1 && bot == 6, L.P == 1 && top == 6}),
    Collect(5, High,
            {bot == 4 && L.bot == 4, top == 4 && L.bot == 4, cen == 4 && L.cen == 4, bot == 4 && L.top == 4,
             top == 4 && L.top == 4, Force(L.cen == 4 && cen == 4 && InBigGame)}),
    Collect(6, Replay, LeftWindowSingleFree,
            {bot == 3 && L.bot == 3, top == 3 && L.bot == 3, cen == 3 && L.cen == 3 && BonusHeld,
             bot == 3 && L.top == 3, top == 3 && L.top == 3}),
    Collect(7, Mid, LeftWindowSingleFree,
            {bot == 5 && L.bot == 5, top == 5 && L.bot == 5, cen == 5 && L.cen == 5, bot == 5 && L.top == 5,
             top == 5 && L.top == 5}),
    Collect(8, Low, LeftWindowSingleFree,
            {bot == 6 && L.bot == 6, top == 6 && L.bot == 6, cen == 6 && L.cen == 6 && NoBonusHeld&& L.P != 7,
             bot == 6 && L.top == 6, top == 6 && L.top == 6, cen == 6 && L.cen == 6 && BonusHeld&& L.P == 7}),
    Collect(9, Reg, LeftWindowSingleFree,
            {Force(bot == 1 && L.bot == 1), Force(top == 1 && L.bot == 1), Force(cen == 1 && L.cen == 1),
             Force(bot == 1 && L.top == 1), Force(top == 1 && L.top == 1), Force(L.cen == 0 && cen == 0),
             Force(L.cen == 0 && cen == 1), Force(L.cen == 1 && cen == 0)}),
    Collect(10, Big, LeftWindowSingleFree,
            {Force(bot == 0 && L.bot == 0), Force(top == 0 && L.bot == 0), Force(cen == 0 && L.cen == 0),
             Force(bot == 0 && L.top == 0), Force(top == 0 && L.top == 0), L.cen == 1 && cen == 1,
             L.cen == 0 && cen == 1, L.cen == 1 && cen == 0}),
    FallbackExcluding(
        11, {L.P == 0 && bot.In({0, 1}), L.P == 0 && top.In({0, 1}), L.P == 20 && cen.In({0, 1}),
             L.P == 1 && cen.In({0, 1}), L.P == 13 && P == 1, L.P == 17 && P == 1, NoLinePairsWith(L)}),
};

// Case 3: second stop, the middle reel stands; the left reel still turns.
constexpr Rule kCase3[] = {
    Collect(1, Big | Single, {M.top == 0 && top == 0, M.cen == 0 && cen == 0, M.cen == 0 && bot == 0}),
    Collect(2, Reg | Single, {M.cen == 1 && top == 1, M.cen == 1 && cen == 1, M.cen == 1 && bot == 1}),
    Collect(3, Mid | Single, {M.top == 5 && top == 5, M.cen == 5 && bot == 5}),
    Collect(4, Low | Single, {M.bot == 6 && bot == 6, M.cen == 6 && top == 6}),
    Collect(5, High,
            {bot == 4 && M.bot == 4, top == 4 && M.cen == 4, cen == 4 && M.cen == 4, bot == 4 && M.cen == 4,
             top == 4 && M.top == 4, Force(M.cen == 4 && cen == 4 && InBigGame)}),
    Collect(6, Replay,
            {bot == 3 && M.bot == 3, top == 3 && M.cen == 3, cen == 3 && M.cen == 3 && NoBonusHeld,
             bot == 3 && M.cen == 3, top == 3 && M.top == 3, Force(M.cen == 3 && cen == 3 && BonusHeld)}),
    Collect(7, Mid,
            {bot == 5 && M.bot == 5, top == 5 && M.cen == 5, cen == 5 && M.cen == 5, bot == 5 && M.cen == 5,
             top == 5 && M.top == 5}),
    Collect(8, Low,
            {bot == 6 && M.bot == 6, top == 6 && M.cen == 6, cen == 6 && M.cen == 6, bot == 6 && M.cen == 6,
             top == 6 && M.top == 6}),
    Collect(9, Reg,
            {Force(bot == 1 && M.bot == 1), Force(top == 1 && M.cen == 1), Force(cen == 1 && M.cen == 1),
             Force(bot == 1 && M.cen == 1), Force(top == 1 && M.top == 1), M.cen == 0 && cen == 1,
             M.cen == 1 && cen == 0}),
    Collect(10, Big,
            {Force(bot == 0 && M.bot == 0), Force(top == 0 && M.cen == 0), Force(cen == 0 && M.cen == 0),
             Force(bot == 0 && M.cen == 0), Force(top == 0 && M.top == 0), M.cen == 0 && cen == 1,
             M.cen == 1 && cen == 0, M.cen == 1 && cen == 1}),
    FallbackAdmitting(11, {LinePairsWith(M)}),
};

// Case 4: the right reel stops last.
constexpr Rule kCase4[] = {
    Collect(1, Big | Single,
            {L.P == 20 && M.cen == 0 && cen == 0, L.P == 0 && M.cen == 0 && bot == 0,
             L.P == 0 && M.top == 0 && top == 0}),
    Collect(2, Reg | Single,
            {L.P == 0 && M.bot == 1 && bot == 1, L.P == 0 && M.cen == 1 && top == 1,
             L.P == 1 && M.cen == 1 && cen == 1}),
    Collect(3, Mid | Single, {L.P == 20 && M.top == 5 && top == 5, L.P == 20 && M.cen == 5 && bot == 5}),
    Collect(4, Low | Single, {L.P == 1 && M.bot == 6 && bot == 6, L.P == 1 && M.cen == 6 && top == 6}),
    Collect(5, High,
            {BottomRow.Shows(4), RisingDiagonal.Shows(4), CentreRow.Shows(4), FallingDiagonal.Shows(4),
             TopRow.Shows(4)}),
    Collect(6, Replay, LeftWindowSingleFree,
            {BottomRow.Shows(3), RisingDiagonal.Shows(3), CentreRow.Shows(3), FallingDiagonal.Shows(3),
             TopRow.Shows(3)}),
    Collect(7, Mid, LeftWindowSingleFree,
            {BottomRow.Shows(5), RisingDiagonal.Shows(5), CentreRow.Shows(5), FallingDiagonal.Shows(5),
             TopRow.Shows(5)}),
    Collect(8, Low, LeftWindowSingleFree,
            {BottomRow.Shows(6), RisingDiagonal.Shows(6), CentreRow.Shows(6), FallingDiagonal.Shows(6),
             TopRow.Shows(6)}),
    Collect(9, Reg, LeftWindowSingleFree,
            {Force(BottomRow.Shows(1)), Force(RisingDiagonal.Shows(1)), Force(CentreRow.Shows(1)),
             Force(FallingDiagonal.Shows(1)), Force(TopRow.Shows(1)), L.cen == 0 && M.cen == 0 && cen == 1}),
    Collect(10, Big, LeftWindowSingleFree,
            {Force(BottomRow.Shows(0)), Force(RisingDiagonal.Shows(0)), Force(CentreRow.Shows(0)),
             Force(FallingDiagonal.Shows(0)), Force(TopRow.Shows(0)), L.cen == 0 && M.cen == 0 && cen == 1}),
    Screen(11, Single, L.Shows(2),
           {LineOfThree, L.P == 0 && bot.In({0, 1}), L.P == 0 && top.In({0, 1}), L.P == 20 && cen.In({0, 1}),
            L.P == 1 && cen.In({0, 1})}),
    FallbackExcluding(12,
                      {LineOfThree, L.cen == 0 && M.cen == 0 && cen == 1, L.P == 0 && bot.In({0, 1}),
                       L.P == 0 && top.In({0, 1}), L.P == 20 && cen.In({0, 1}), L.P == 1 && cen.In({0, 1})}),
};

// Compile-time guard over the four tables; 2 is the index of the right reel, counted as in
// ReelStrip (0 left, 1 middle, 2 right). The tables are constexpr, so one that fails the check
// stops the build instead of choosing wrong stops in a game. The check is given a table and a reel
// but no case number, so it cannot tell which other reels stand in that case. That part is kept by
// hand: kCase1 reads neither L nor M, kCase2 reads L, kCase3 reads M, and kCase4 reads both. A new
// clause has to keep to the same reels.
static_assert(NamesOnlyOtherReels(kCase1, 2) && NamesOnlyOtherReels(kCase2, 2) &&
              NamesOnlyOtherReels(kCase3, 2) && NamesOnlyOtherReels(kCase4, 2));

}  // namespace

// The position of an entry is what ties a table to its stop order: right reel first, second after
// the left, second after the middle, last. The check above looks at each table alone and would
// pass in any order, so a swap here goes unnoticed by it. With the second and third entries
// exchanged, clauses on L would be tried while the left reel still turns, and clauses on M while
// the middle one does. Rule numbers start again at 1 in each table, so a number identifies a rule
// only together with its case. The tables have internal linkage; other files reach them through
// this object.
const ReelRules kRightReelRules = {CaseRules(kCase1), CaseRules(kCase2), CaseRules(kCase3),
                                   CaseRules(kCase4)};

}  // namespace vellora::stoprules
