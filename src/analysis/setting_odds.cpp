// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/setting_odds.h"

#include "analysis/sheet.h"

namespace vellora::analysis {

namespace {

// Auto play, measured by bench/analysis/auto_play_odds with its defaults: for each setting, 100 visits of
// 40000 auto-played games (seeds 1..100, a credit of 50000), about 3.5 million normal games and 17000
// bonuses per setting. BIGs and REGs per normal game, coins paid per coin bet, as exact ratios of the counts.
// The standard error of each bonus odds is about 1% (1 / sqrt(count)); re-measure when the rules change.
constexpr SettingOddsTable kAutoPlayOdds = {{
    {9428.0 / 3560937, 7230.0 / 3560937, 10040785.0 / 10246021},
    {9869.0 / 3538452, 7727.0 / 3538452, 10327609.0 / 10219672},
    {10307.0 / 3519747, 7899.0 / 3519747, 10562112.0 / 10192119},
    {11728.0 / 3464110, 7869.0 / 3464110, 11269615.0 / 10126800},
    {12502.0 / 3428751, 8421.0 / 3428751, 11732659.0 / 10080185},
    {13852.0 / 3373077, 8637.0 / 3373077, 12439048.0 / 10012565},
}};

}  // namespace

std::string_view TimingModelName(TimingModel model) {
    return model == TimingModel::AutoPlay ? "auto" : "random";
}

const SettingOddsTable& OddsFor(TimingModel model) {
    if (model == TimingModel::AutoPlay) return kAutoPlayOdds;
    static const SettingOddsTable randomTiming = [] {
        SettingOddsTable odds;
        for (Setting setting : kSettings) {
            const PlayFigures& figures = RandomTimingSheet(setting).randomTiming;
            odds[static_cast<std::size_t>(setting.Index())] =
                SettingOdds{figures.bigPerNormalGame, figures.regPerNormalGame, figures.payoutRate};
        }
        return odds;
    }();
    return randomTiming;
}

}  // namespace vellora::analysis
