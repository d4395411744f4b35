// SPDX-License-Identifier: GPL-3.0-or-later

// The left reel's stop-control rules, one table per stop-order case. Rules are tried in order; within a rule
// the clauses are evaluated in the order written for each slide 0..4.
#include "machine/stop_rules.h"

namespace vellora::stoprules {
namespace {

// Case 1: the left reel stops first.
constexpr Rule kCase1[] = {
    Collect(1, Big | Single, {P.In({0, 20})}),
    Collect(2, Reg | Single, {P.In({0, 1})}),
    Collect(3, Mid | Single, {P == 20}),
    Collect(4, Low | Single, {P == 1}),
    Collect(5, High, {RowShows(4), Force(P == 15 && InBigGame)}),
    Collect(6, Replay, SingleFree, {bot == 3, cen == 3 && BonusHeld, top == 3}),
    Collect(7, Mid, SingleFree, {RowShows(5)}),
    Collect(8, Low, SingleFree,
            {bot == 6, cen == 6 && NoBonusHeld&& P != 7, top == 6, cen == 6 && BonusHeld&& P == 7}),
    Collect(9, Reg, SingleFree, {RowShows(1), P == 15}),
    Collect(10, Big, SingleFree, {RowShows(0), P == 15}),
    Collect(11, Single, {P.In({20, 0, 1})}),
    FallbackExcluding(12, {P.In({15, 5, 10, 20, 0, 1})}),
};

// Case 2: second stop, the middle reel stands.
constexpr Rule kCase2[] = {
    Collect(1, Big | Single,
            {P == 20 && M.P == 20, P == 20 && M.P == 9, P == 0 && M.P == 0, P == 0 && M.P == 20,
             P == 0 && M.P == 10, P == 0 && M.P == 9}),
    Collect(2, Reg | Single, {P == 1 && M.P == 4, P == 0 && M.P == 4, P == 0 && M.P == 3}),
    Collect(3, Mid | Single, {P == 20 && M.top == 5, P == 20 && M.cen == 5}),
    Collect(4, Low | Single, {P == 1 && M.cen == 6, P == 1 && M.bot == 6}),
    Collect(5, High,
            {bot == 4 && M.bot == 4, bot == 4 && M.cen == 4, cen == 4 && M.cen == 4, top == 4 && M.cen == 4,
             top == 4 && M.top == 4, Force(P == 15 && InBigGame)}),
    Collect(6, Replay, SingleFree,
            {bot == 3 && M.bot == 3, bot == 3 && M.cen == 3, cen == 3 && M.cen == 3 && BonusHeld,
             top == 3 && M.cen == 3, top == 3 && M.top == 3}),
    Collect(7, Mid, SingleFree,
            {bot == 5 && M.bot == 5, bot == 5 && M.cen == 5, cen == 5 && M.cen == 5, top == 5 && M.cen == 5,
             top == 5 && M.top == 5}),
    Collect(8, Low, SingleFree,
            {bot == 6 && M.bot == 6, bot == 6 && M.cen == 6, cen == 6 && M.cen == 6 && NoBonusHeld&& P != 7,
             top == 6 && M.cen == 6, top == 6 && M.top == 6, cen == 6 && M.cen == 6 && BonusHeld&& P == 7}),
    Collect(9, Reg, SingleFree,
            {Force(P == 7 && M.P == 20), Force(P == 19 && M.P == 20), Force(bot == 1 && M.bot == 1),
             Force(bot == 1 && M.cen == 1), Force(cen == 1 && M.cen == 1), Force(top == 1 && M.cen == 1),
             Force(top == 1 && M.top == 1), cen == 0 && M.cen == 0, cen == 1 && M.cen == 0, P == 15}),
    Collect(10, Big, SingleFree,
            {Force(P == 7 && M.P == 20), Force(P == 19 && M.P == 20), Force(bot == 0 && M.bot == 0),
             Force(bot == 0 && M.cen == 0), Force(cen == 0 && M.cen == 0), Force(top == 0 && M.cen == 0),
             Force(top == 0 && M.top == 0), cen == 1 && M.cen == 0, P == 15}),
    Collect(11, Single, {RowShows(2)}),
    FallbackExcluding(12, {P.In({15, 20, 0, 1}), P == 7 && M.P == 20, P == 19 && M.P == 20,
                           P == 10 && M.cen.In({0, 1}), NoLinePairsWith(M)}),
};

// Case 3: second stop, the right reel stands.
constexpr Rule kCase3[] = {
    Collect(1, Big | Single,
            {P == 20 && R.cen.In({0, 1}), P == 0 && R.bot.In({0, 1}), P == 0 && R.top.In({0, 1})}),
    Collect(2, Reg | Single,
            {P == 0 && R.bot.In({0, 1}), P == 0 && R.top.In({0, 1}), P == 1 && R.cen.In({0, 1})}),
    Collect(3, Mid | Single, {P == 20 && R.bot == 5, P == 20 && R.top == 5}),
    Collect(4, Low | Single, {P == 1 && R.bot == 6, P == 1 && R.top == 6}),
    Collect(5, High,
            {bot == 4 && R.bot == 4, bot == 4 && R.top == 4, cen == 4 && R.cen == 4, top == 4 && R.bot == 4,
             top == 4 && R.top == 4, Force(P == 15 && InBigGame)}),
    Collect(6, Replay, SingleFree,
            {bot == 3 && R.bot == 3, bot == 3 && R.top == 3, cen == 3 && R.cen == 3 && BonusHeld,
             top == 3 && R.bot == 3, top == 3 && R.top == 3}),
    Collect(7, Mid, SingleFree,
            {bot == 5 && R.bot == 5, bot == 5 && R.top == 5, cen == 5 && R.cen == 5, top == 5 && R.bot == 5,
             top == 5 && R.top == 5}),
    Collect(8, Low, SingleFree,
            {bot == 6 && (R.bot == 6 || R.top == 6), cen == 6 && R.cen == 6 && NoBonusHeld&& P != 7,
             top == 6 && (R.bot == 6 || R.top == 6), cen == 6 && R.cen == 6 && BonusHeld&& P == 7}),
    Collect(9, Reg, SingleFree,
            {Force(bot == 1 && R.bot == 1), Force(bot == 1 && R.top == 1), Force(cen == 1 && R.cen == 1),
             Force(top == 1 && R.bot == 1), Force(top == 1 && R.top == 1), cen == 0 && R.cen == 0,
             cen == 0 && R.cen == 1, cen == 1 && R.cen == 0, P == 15}),
    Collect(10, Big, SingleFree,
            {Force(bot == 0 && R.bot == 0), Force(bot == 0 && R.top == 0), Force(cen == 0 && R.cen == 0),
             Force(top == 0 && R.bot == 0), Force(top == 0 && R.top == 0), cen == 0 && R.cen == 1,
             cen == 1 && R.cen == 0, P == 15}),
    Collect(11, Single, {RowShows(2)}),
    FallbackExcluding(
        12, {P.In({15, 5, 10, 20, 0, 1}), P == 13 && R.P == 1, P == 17 && R.P == 1, NoLinePairsWith(R)}),
};

// Case 4: the left reel stops last.
constexpr Rule kCase4[] = {
    Collect(1, Big | Single,
            {P == 20 && M.cen == 0 && R.cen == 0, P == 0 && M.cen == 0 && R.bot == 0,
             P == 0 && M.top == 0 && R.top == 0}),
    Collect(2, Reg | Single,
            {P == 0 && M.bot == 1 && R.bot == 1, P == 0 && M.cen == 1 && R.top == 1,
             P == 1 && M.cen == 1 && R.cen == 1}),
    Collect(3, Mid | Single, {P == 20 && M.top == 5 && R.top == 5, P == 20 && M.cen == 5 && R.bot == 5}),
    Collect(4, Low | Single, {P == 1 && M.bot == 6 && R.bot == 6, P == 1 && M.cen == 6 && R.top == 6}),
    Collect(5, High,
            {Force(P == 15 && InBigGame), BottomRow.Shows(4) && P != 15, RisingDiagonal.Shows(4) && P != 15,
             CentreRow.Shows(4) && P != 15, FallingDiagonal.Shows(4) && P != 15, TopRow.Shows(4) && P != 15}),
    CollectAfterBigGameDraw(6, Replay, SingleFree,
                            {BottomRow.Shows(3), RisingDiagonal.Shows(3), CentreRow.Shows(3),
                             FallingDiagonal.Shows(3), TopRow.Shows(3)}),
    Collect(7, Mid, SingleFree,
            {BottomRow.Shows(5), RisingDiagonal.Shows(5), CentreRow.Shows(5), FallingDiagonal.Shows(5),
             TopRow.Shows(5)}),
    Collect(8, Low, SingleFree,
            {BottomRow.Shows(6), RisingDiagonal.Shows(6), CentreRow.Shows(6), FallingDiagonal.Shows(6),
             TopRow.Shows(6)}),
    Collect(9, Reg, SingleFree,
            {Force(BottomRow.Shows(1)), Force(RisingDiagonal.Shows(1)), Force(CentreRow.Shows(1)),
             Force(FallingDiagonal.Shows(1)), Force(TopRow.Shows(1)), cen == 0 && M.cen == 0 && R.cen == 1}),
    Collect(10, Big, SingleFree,
            {Force(BottomRow.Shows(0)), Force(RisingDiagonal.Shows(0)), Force(CentreRow.Shows(0)),
             Force(FallingDiagonal.Shows(0)), Force(TopRow.Shows(0)), cen == 0 && M.cen == 0 && R.cen == 1}),
    Screen(11, Single, RowShows(2),
           {LineOfThree, P == 0 && R.bot.In({0, 1}), P == 0 && R.top.In({0, 1}), P == 20 && R.cen.In({0, 1}),
            P == 1 && R.cen.In({0, 1})}),
    FallbackExcluding(12, {LineOfThree, cen == 0 && M.cen == 0 && R.cen == 1, P == 7 && M.P == 20,
                           P == 19 && M.P == 20, P.In({15, 5, 10, 20, 0, 1})}),
};

// In these tables the left reel is the one being stopped, so its atoms must be written bot, cen,
// top and P. An L atom would compile to a fixed atom, which the interpreter tests once, against
// the window before any slide. L.cen == 3, for instance, would hold or fail alike for slides 0 to
// 4, while cen == 3 is tested again at each slide. The check runs at compile time, so such a slip
// stops the build. It looks at row and position words only; a pair atom naming the left reel would
// pass it but never hold, as the interpreter skips the stopped reel when it fills the pair bits.
static_assert(NamesOnlyOtherReels(kCase1, 0) && NamesOnlyOtherReels(kCase2, 0) &&
              NamesOnlyOtherReels(kCase3, 0) && NamesOnlyOtherReels(kCase4, 0));

}  // namespace

// The order is fixed by StopCase, whose result less one is the index: with the middle reel
// standing and the right one turning it returns 2 and picks kCase2. Hence kCase1 names no other
// reel, kCase2 only M and kCase3 only R. The spans point into the arrays above and copy nothing.
// Each table must end with a rule that needs no flags and always decides, here rule 12. In kCase1,
// a top-row index of 17 before sliding gives P = 17, 16, 15, 14, 13; 15 is excluded, so the list
// is 0, 1, 3, 4, and an even draw takes slide 1, an odd one slide 0.
const ReelRules kLeftReelRules = {CaseRules(kCase1), CaseRules(kCase2), CaseRules(kCase3), CaseRules(kCase4)};

}  // namespace vellora::stoprules
