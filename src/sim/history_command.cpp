// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/history_command.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <ostream>

#include "history/calibration.h"
#include "history/history_csv.h"
#include "history/history_store.h"
#include "machine/player_record.h"
#include "platform/texts.h"
#include "sim/json_writer.h"
#include "sim/options.h"

namespace vellora::sim {

namespace {

using history::VisitRecord;

// Runs the history subcommand: the options are read first, then the visit records are fetched
// through a read-only store, and one of three renderers turns them into text, CSV or JSON. The
// text and JSON forms both take their totals from Sum and call Calibrate only from
// kCalibrationMinVisits records on, so the two agree on when a calibration appears. The whole list
// is in memory before any result is written, so a failed read puts its message on err and leaves
// out untouched.
constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim history --data DIR [--slot N] [--csv|--json]\n"
    "\n"
    "DIR/history.sqlite (DIR: vellora.ini のある、プレーヤーのデータフォルダー) に残る遊技履歴を読み取り専用で\n"
    "示します。--slot N (1..10) ではその枠の今のプレーヤーの遊技、なければ削除したプレーヤーの分も含めて残って\n"
    "いるすべての遊技。テキスト: 新しい順の遊技と合計、10 回目の遊技からは設定推測の最有力が実際の設定だった\n"
    "割合とその信頼度の表。--csv: 履歴ウィンドウの CSV 書き出し (列は README に)。--json: 1 つのオブジェクト。\n");

struct Totals {
    std::int64_t visits = 0, games = 0, big = 0, reg = 0, in = 0, out = 0;
};

Totals Sum(const std::vector<VisitRecord>& visits) {
    Totals t;
    for (const VisitRecord& v : visits) {
        ++t.visits;
        t.games += v.normalGames;
        t.big += v.big;
        t.reg += v.reg;
        t.in += v.coinsIn;
        t.out += v.coinsOut;
    }
    return t;
}

// snprintf returns the length the full text would have had, so the copy is capped at the 255 bytes
// the buffer can hold, and a negative return gives an empty string. Longer text is cut silently,
// so strings of unbounded width must be appended separately.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer,
                       n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// Coins out as a percentage of coins in: 300 in and 285 out give "95.0%". With nothing put in
// there is no ratio, and a dash is shown.
std::string Rate(std::int64_t in, std::int64_t out) {
    return in == 0 ? std::string("-")
                   : Format("%.1f%%", 100.0 * static_cast<double>(out) / static_cast<double>(in));
}

std::string HistoryText(const std::vector<VisitRecord>& visits) {
    const Totals t = Sum(visits);
    // The difference is out minus in, so 300 in and 285 out print as -15; the + flag shows the
    // sign of a gain too.
    std::string text = Format(
        "%lld visits: %lld normal games, BIG %lld, REG %lld, in %lld, out %lld, payout %s, "
        "difference %+lld\n",
        static_cast<long long>(t.visits), static_cast<long long>(t.games), static_cast<long long>(t.big),
        static_cast<long long>(t.reg), static_cast<long long>(t.in), static_cast<long long>(t.out),
        Rate(t.in, t.out).c_str(), static_cast<long long>(t.out - t.in));
    if (visits.empty()) return text;
    text +=
        "\n    id  ended                      slot  name               setting   games   BIG   REG      in     out"
        "  payout    diff  ending    auto  likeliest  p(setting)\n";
    // Walks from the back, so the newest-first order promised in the usage text depends on the
    // vector running from oldest to newest.
    for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
        const VisitRecord& v = *it;
        text += Format("%6lld  %-25s  %4d  ", static_cast<long long>(v.id), v.ended.c_str(), v.slot);
        text += v.name;  // any width: the name's bytes go out as they are
        // The last column is the probability the estimate gave to the setting really in force, not
        // to the likeliest one printed beside it. The temporary strings behind the %s arguments
        // live until the whole statement ends, after Format has copied them.
        text +=
            Format("  %7d  %6lld  %4lld  %4lld  %6lld  %6lld  %6s  %+6lld  %-8s  %4s  %9d  %9.1f%%\n",
                   v.setting, static_cast<long long>(v.normalGames), static_cast<long long>(v.big),
                   static_cast<long long>(v.reg), static_cast<long long>(v.coinsIn),
                   static_cast<long long>(v.coinsOut), Rate(v.coinsIn, v.coinsOut).c_str(),
                   static_cast<long long>(v.Difference()), std::string(history::EndingName(v.ending)).c_str(),
                   v.mostlyAutoPlay ? "yes" : "no", v.LikeliestSetting(), 100 * v.EstimateOf(v.setting));
    }
    if (static_cast<int>(visits.size()) < history::kCalibrationMinVisits) return text;
    const history::Calibration c = history::Calibrate(visits);
    text += Format("\nthe estimate's likeliest setting was in force in %lld of %lld visits (%.1f%%)\n",
                   static_cast<long long>(c.hits), static_cast<long long>(c.visits), 100 * c.HitRate());
    text += "stated probability  pairs  mean stated  in force\n";
    for (const history::ReliabilityBin& b : c.bins) {
        text +=
            Format("%8.0f%% - %3.0f%%  %6lld", 100 * b.low, 100 * b.high, static_cast<long long>(b.pairs));
        // An empty bin has no mean or frequency to show, so padded dashes fill both columns.
        text += b.pairs == 0 ? std::string("            -         -\n")
                             : Format("  %10.1f%%  %7.1f%%\n", 100 * b.meanStated, 100 * b.Frequency());
    }
    return text;
}

}  // namespace

// Rows keep the vector's order, the reverse of the text table. Ratios are written as fractions,
// not percentages: totals of 300 in and 285 out give a rate of 0.95.
std::string HistoryJson(const std::vector<VisitRecord>& visits) {
    JsonWriter json;
    json.BeginObject().Key("visits").BeginArray();
    for (const VisitRecord& v : visits) {
        json.BeginObject()
            .Field("id", v.id)
            .Field("started", std::string_view(v.started))
            .Field("ended", std::string_view(v.ended))
            .Field("slot", v.slot)
            .Field("name", std::string_view(v.name))
            .Field("setting", v.setting)
            .Field("normalGames", v.normalGames)
            .Field("big", v.big)
            .Field("reg", v.reg)
            .Field("in", v.coinsIn)
            .Field("out", v.coinsOut)
            .Field("coinsAtStart", v.coinsAtStart)
            .Field("coinsAtEnd", v.coinsAtEnd)
            .Field("difference", v.Difference())
            .Key("rate");
        // The key is already written, so both branches must supply exactly one value.
        if (const auto rate = v.PayoutRate()) {
            json.Value(*rate);
        } else {
            // FormattedNumber copies its text unquoted, which yields a bare null; Value would
            // write the string "null".
            json.FormattedNumber("null");
        }
        json.Field("ending", history::EndingName(v.ending))
            .Field("autoPlay", v.mostlyAutoPlay)
            .Key("probability")
            .BeginArray();
        for (double p : v.estimate) json.Value(p);
        json.EndArray().Field("likeliest", v.LikeliestSetting()).Field("archived", v.archived).EndObject();
    }
    json.EndArray();
    const Totals t = Sum(visits);
    json.Key("totals")
        .BeginObject()
        .Field("visits", t.visits)
        .Field("normalGames", t.games)
        .Field("big", t.big)
        .Field("reg", t.reg)
        .Field("in", t.in)
        .Field("out", t.out)
        .Field("difference", t.out - t.in)
        .Key("rate");
    if (t.in == 0) {
        json.FormattedNumber("null");
    } else {
        json.Value(static_cast<double>(t.out) / static_cast<double>(t.in));
    }
    json.EndObject().Key("calibration");
    // The calibration key is present in every result; below the minimum its value is null, so
    // readers need not test for a missing key.
    if (static_cast<int>(visits.size()) < history::kCalibrationMinVisits) {
        json.FormattedNumber("null");
    } else {
        const history::Calibration c = history::Calibrate(visits);
        json.BeginObject()
            .Field("visits", c.visits)
            .Field("hits", c.hits)
            .Field("hitRate", c.HitRate())
            .Key("bins")
            .BeginArray();
        for (const history::ReliabilityBin& b : c.bins)
            json.BeginObject()
                .Field("low", b.low)
                .Field("high", b.high)
                .Field("pairs", b.pairs)
                .Field("inForce", b.inForce)
                .Field("meanStated", b.meanStated)
                .Field("frequency", b.Frequency())
                .EndObject();
        json.EndArray().EndObject();
    }
    return json.EndObject().str();
}

int RunHistory(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    std::string folder;
    std::optional<int> slot;
    bool csv = false, json = false;
    // A result that holds a value is the exit code and ends the run here, before the database is
    // touched.
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] {
            const Options a(args, {"data", "slot"}, {"csv", "json"});
            const auto data = a.Value("data");
            if (!data) throw UsageError("history: option --data is required");
            // An empty folder would turn the path built below into one at the root of the file
            // system.
            if (data->empty()) throw UsageError("history: option --data: the folder must not be empty");
            folder = std::string(*data);
            // Without the option, slot stays unset, which later selects every slot and includes
            // the archived visits.
            if (a.Has("slot")) slot = static_cast<int>(a.Number("slot", 1, kPlayerCount, 1));
            csv = a.Switch("csv");
            json = a.Switch("json");
            if (csv && json) throw UsageError("history: --csv and --json exclude each other");
        }))
        return *done;
    // Qt SQL finds its driver through the application object.
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process, so one is made only if the caller has none. It
    // keeps references to argc and argv, hence the statics. Since app is declared before store, it
    // is also destroyed after it.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "vellora-sim";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const std::string path = folder + "/" + history::kHistoryFileName;
    std::string error;
    const auto store = history::HistoryStore::Open(path, history::Access::ReadOnly, error);
    std::vector<VisitRecord> visits;
    if (store) {
        visits = store->Visits(slot, slot ? history::Archived::Excluded : history::Archived::Included, error);
    }
    // An opened store is not enough: Visits reports a failure through error while still returning
    // a vector, so both are checked before anything is printed.
    if (!store || !error.empty()) {
        err << "vellora-sim: history: " << Quoted(path) << ": " << error << '\n';
        return 1;
    }
    if (csv) {
        out << history::ToCsv(visits);
    } else if (json) {
        out << HistoryJson(visits) << '\n';
    } else {
        out << HistoryText(visits);
    }
    return 0;
}

}  // namespace vellora::sim
