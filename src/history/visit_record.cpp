// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/visit_record.h"

#include <cstdio>

#include "platform/texts.h"

namespace vellora::history {

namespace {

// Serves both directions of the conversion. The names are in stored rows, so after renaming one
// here, Visits would read the old rows as Left.
constexpr std::array<std::pair<VisitEnding, std::string_view>, 5> kEndingNames = {{
    {VisitEnding::Left, "left"},
    {VisitEnding::Goal, "goal"},
    {VisitEnding::GameOver, "gameover"},
    {VisitEnding::Signal, "signal"},
    {VisitEnding::SessionEnd, "session"},
}};

std::string Format(const char* format, auto... values) {
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    // snprintf returns the length the whole text would have had, so it is capped at the 159 bytes
    // that fit before the terminator: 200 gives 159. A negative result, an error, gives an empty
    // string.
    return std::string(buffer, n < 0 ? 0 : static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// 1000 games with 4 hits give "1/250.0"; no hits give "-", avoiding a division by zero.
std::string Odds(std::int64_t games, std::int64_t hits) {
    if (hits == 0) return "-";
    return Format("1/%.1f", static_cast<double>(games) / static_cast<double>(hits));
}

}  // namespace

std::optional<double> VisitRecord::PayoutRate() const {
    if (coinsIn == 0) return std::nullopt;
    return static_cast<double>(coinsOut) / static_cast<double>(coinsIn);
}

int VisitRecord::LikeliestSetting() const {
    int top = 1;
    for (int s = 2; s <= kSettings; ++s)
        if (EstimateOf(s) > EstimateOf(top)) top = s;
    return top;
}

std::string_view EndingName(VisitEnding ending) {
    for (const auto& [e, name] : kEndingNames)
        if (e == ending) return name;
    return "left";
}

std::optional<VisitEnding> EndingFromName(std::string_view name) {
    for (const auto& [e, n] : kEndingNames)
        if (n == name) return e;
    return std::nullopt;
}

bool ResultShown(VisitEnding ending) {
    return ending != VisitEnding::Signal && ending != VisitEnding::SessionEnd;
}

std::string ResultText(const VisitRecord& r) {
    const std::optional<double> rate = r.PayoutRate();
    const int top = r.LikeliestSetting();
    // A translation must keep the conversions in the same order and of the same types, since
    // snprintf reads its arguments by them. The temporary strings behind c_str() live until the
    // whole call has finished.
    std::string text =
        Format(vellora::platform::Texts::Tr("前回の結果: 通常 %lldG  BIG %lld (%s)  REG %lld (%s)\n").c_str(),
               static_cast<long long>(r.normalGames), static_cast<long long>(r.big),
               Odds(r.normalGames, r.big).c_str(), static_cast<long long>(r.reg),
               Odds(r.normalGames, r.reg).c_str());
    // A rate of 0.973 shows as "97.3%", a missing one as "-".
    text +=
        Format(vellora::platform::Texts::Tr("投入 %lld枚  払出 %lld枚  機械割 %s  差枚 %+lld\n").c_str(),
               static_cast<long long>(r.coinsIn), static_cast<long long>(r.coinsOut),
               rate ? Format("%.1f%%", 100 * *rate).c_str() : "-", static_cast<long long>(r.Difference()));
    // EstimateOf subtracts 1 to index the array, so r.setting must be within 1..6 here.
    text += Format(
        vellora::platform::Texts::Tr("設定は %d でした (推測 %.1f%%)  推測の最有力: 設定 %d (%.1f%%)\n")
            .c_str(),
        r.setting, 100 * r.EstimateOf(r.setting), top, 100 * r.EstimateOf(top));
    return text;
}

}  // namespace vellora::history
