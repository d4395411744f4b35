// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/sheet.h"

#include <mutex>
#include <stdexcept>

#include "analysis/bonus_chain.h"
#include "analysis/outcome_tables.h"
#include "analysis/perfect_play.h"
#include "machine/setting.h"

namespace vellora::analysis {

struct SheetModel::Parts {
    OutcomeTables tables;
    BonusChain chain{tables};
};

namespace {

PlayFigures FiguresOf(const BonusChain& chain, const std::vector<double>& lotteryOdds,
                      const std::vector<double>& prob, const ChainSolution& solution) {
    PlayFigures f;
    double bigStarts = 0, regStarts = 0, jacIns = 0, bigFlagGames = 0, regFlagGames = 0;
    double bigIn = 0, bigOut = 0, regIn = 0, regOut = 0;
    for (int i = 0; i < chain.StateCount(); ++i) {
        const double pi = solution.stationary[static_cast<std::size_t>(i)];
        const BonusState& from = chain.State(i);
        ModeFigures& mode = f.modes[static_cast<std::size_t>(from.mode)];
        mode.share += pi;
        for (const BonusChain::Slot& slot : chain.Slots(i)) {
            const double slotWeight = pi * lotteryOdds[slot.firstEdge];
            for (InternalFlag flag : kInternalFlags)
                if (slot.flags.Has(flag)) f.flagPerGame[flag] += slotWeight;
            if (from.mode == GameMode::Normal && slot.flags.Has(InternalFlag::Big))
                bigFlagGames += slotWeight;
            if (from.mode == GameMode::Normal && slot.flags.Has(InternalFlag::Reg))
                regFlagGames += slotWeight;

            const auto& classes = chain.tables().Game(slot.kind).classes();
            for (std::size_t c = 0; c < classes.size(); ++c) {
                const std::size_t e = slot.firstEdge + c;
                const double w = pi * prob[e];
                if (w == 0) continue;
                const BonusChain::Edge& edge = chain.EdgeAt(e);
                const BonusState& to = chain.State(static_cast<int>(edge.to));
                const double in = w * chain.CoinsIn(i);
                const double out = w * edge.out;
                f.inPerGame += in;
                f.outPerGame += out;
                if (from.mode == GameMode::Normal && to.mode == GameMode::BigGeneral) bigStarts += w;
                if (from.mode == GameMode::Normal && to.mode == GameMode::Jac) regStarts += w;
                if (from.mode == GameMode::BigGeneral && to.mode == GameMode::Jac) {
                    jacIns += w;
                    mode.jacIn += w;
                }
                if (from.inBig) {
                    bigIn += in;
                    bigOut += out;
                } else if (from.mode == GameMode::Jac) {
                    regIn += in;
                    regOut += out;
                }
                for (int s = 0; s < 7; ++s)
                    if ((classes[c].lineSymbols >> s) & 1) mode.lines[static_cast<std::size_t>(s)] += w;
                if (classes[c].singlePaid) mode.single += w;
                if (classes[c].jacWin) mode.jacWin += w;
                mode.payout[static_cast<std::size_t>(edge.out)] += w;
            }
        }
    }
    for (ModeFigures& mode : f.modes) {
        if (mode.share == 0) continue;
        for (double& x : mode.lines) x /= mode.share;
        for (double& x : mode.payout) x /= mode.share;
        mode.single /= mode.share;
        mode.jacIn /= mode.share;
        mode.jacWin /= mode.share;
    }
    const double normalGames = f.modes[0].share;
    f.payoutRate = f.outPerGame / f.inPerGame;
    f.bigPerNormalGame = bigStarts / normalGames;
    f.regPerNormalGame = regStarts / normalGames;
    f.bigLinedUp = bigStarts / bigFlagGames;
    f.regLinedUp = regStarts / regFlagGames;
    f.bigCoinsOut = bigOut / bigStarts;
    f.bigCoinsIn = bigIn / bigStarts;
    f.regCoinsOut = regOut / regStarts;
    f.regCoinsIn = regIn / regStarts;
    f.jacInsPerBig = jacIns / bigStarts;
    return f;
}

}  // namespace

SheetModel::SheetModel() : parts_(std::make_unique<Parts>()) {}
SheetModel::~SheetModel() = default;

int SheetModel::StateCount() const {
    return parts_->chain.StateCount();
}

SettingSheet SheetModel::Compute(Setting setting, const SheetOptions& options) const {
    const BonusChain& chain = parts_->chain;
    SettingSheet sheet;
    sheet.setting = setting;
    sheet.order = options.order;
    for (int m = 0; m < kLotteryModeCount; ++m) {
        LotteryFigures& l = sheet.lottery[static_cast<std::size_t>(m)];
        l.sets = LotteryOdds(static_cast<LotteryMode>(m), setting);
        for (const FlagSetOdds& o : l.sets)
            for (InternalFlag flag : kInternalFlags)
                if (o.flags.Has(flag)) l.flag[flag] += o.probability;
    }
    sheet.bigFlagPerGame = sheet.lottery[0].flag[InternalFlag::Big];
    sheet.regFlagPerGame = sheet.lottery[0].flag[InternalFlag::Reg];

    const std::vector<double> lotteryOdds = EdgeLotteryOdds(chain, setting);
    std::vector<double> timing(chain.EdgeCount(), 0.0);
    for (int i = 0; i < chain.StateCount(); ++i) {
        for (const BonusChain::Slot& slot : chain.Slots(i)) {
            const auto& odds = chain.tables().Game(slot.kind).RandomTiming(options.order);
            for (std::size_t c = 0; c < odds.size(); ++c) timing[slot.firstEdge + c] = odds[c];
        }
    }
    std::vector<double> prob(chain.EdgeCount());
    for (std::size_t e = 0; e < prob.size(); ++e) prob[e] = lotteryOdds[e] * timing[e];
    sheet.randomTiming = FiguresOf(chain, lotteryOdds, prob, SolveChain(chain, prob));

    if (options.perfectInformation) {
        const PerfectPlay best = SolvePerfectPlay(chain, lotteryOdds, timing);
        for (std::size_t e = 0; e < prob.size(); ++e) prob[e] = lotteryOdds[e] * best.classOdds[e];
        sheet.hasPerfect = true;
        sheet.perfect = FiguresOf(chain, lotteryOdds, prob, SolveChain(chain, prob));
    }
    return sheet;
}

const SettingSheet& RandomTimingSheet(Setting setting) {
    if (!setting.Playable()) throw std::invalid_argument("setting must be 1..6");
    static const std::array<SettingSheet, Setting::kCount> sheets = [] {
        const SheetModel model;
        std::array<SettingSheet, Setting::kCount> all;
        for (Setting s : kSettings)
            all[static_cast<std::size_t>(s.Index())] = model.Compute(s, {{0, 1, 2}, false});
        return all;
    }();
    return sheets[static_cast<std::size_t>(setting.Index())];
}

}  // namespace vellora::analysis
