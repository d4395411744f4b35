// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim sheet: the machine's exact sheet per setting, optionally checked by playing.
#include <iostream>
#include <string>
#include <vector>

#include "analysis/sheet.h"
#include "machine/setting.h"
#include "platform/texts.h"
#include "sim/options.h"
#include "sim/sheet_check.h"
#include "sim/sheet_output.h"
#include "sim/visit_commands.h"

namespace vellora::sim {

namespace {

// Carries out the sheet command: the command line is parsed first, then one model computes the
// exact figures of each chosen setting, then, if asked, the same settings are played, and last the
// results go out as JSON or as a table. The settings vector fixes the order of both the sheets and
// the check, so one index means the same setting in both.
constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim sheet [--setting 1..6] [--order LMR|LRM|MLR|MRL|RLM|RML] [--check GAMES] [--seed X]\n"
    "                          [--json]\n"
    "\n"
    "すべての設定 (または指定した設定) の正確な解析値を、マシン自身の規則から求めます: フラグの確率と、\n"
    "ランダム押し (リールは指定した順に止め、押す位置は一様) と完全な情報での長期の値。--check では設定\n"
    "ごとにランダム押しと自動実行のゲームを GAMES 回ずつ、すべてのコアでゲームを通して遊び、測った値を\n"
    "正確な値と並べて示します。\n");

struct SheetOptions {
    std::vector<int> settings;
    analysis::ReelOrder order{0, 1, 2};
    std::int64_t check = 0;  // games per setting, 0: no check
    std::uint32_t seed = 4357;
    bool json = false;
};

analysis::ReelOrder ParseOrder(std::string_view text) {
    analysis::ReelOrder order{};
    bool seen[3] = {false, false, false};
    if (text.size() != 3) throw UsageError("option --order: " + Quoted(text) + " is not an order of L, M, R");
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view letters = "LMR";
        const std::size_t reel = letters.find(text[i]);
        // The seen flags reject repeats, so "LLR" fails at its second L. Three known letters
        // without a repeat must be a full order: "MRL" gives {1, 2, 0}.
        if (reel == std::string_view::npos || seen[reel])
            throw UsageError("option --order: " + Quoted(text) + " is not an order of L, M, R");
        seen[reel] = true;
        order[i] = static_cast<int>(reel);
    }
    return order;
}

SheetOptions ParseOptions(std::span<const std::string_view> argv) {
    const Options args(argv, {"setting", "order", "check", "seed"}, {"json"});
    SheetOptions o;
    if (args.Has("setting")) {
        o.settings = {static_cast<int>(args.Number("setting", 1, Setting::kCount, 1))};
    } else {
        o.settings = {1, 2, 3, 4, 5, 6};
    }
    if (const auto order = args.Value("order")) o.order = ParseOrder(*order);
    // The lower bound is 1, which leaves 0 free to mean that no check was asked for.
    if (args.Has("check")) o.check = args.Number("check", 1, 4294967295u, 1);
    o.seed = args.Number("seed", 0, 4294967295u, 4357);
    o.json = args.Switch("json");
    return o;
}

}  // namespace

int RunSheet(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    SheetOptions options;
    // A value here is the exit code of a command that is already finished, so nothing gets
    // computed.
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] { options = ParseOptions(args); }))
        return *done;
    try {
        const analysis::SheetModel model;
        std::vector<analysis::SettingSheet> sheets;
        for (int setting : options.settings)
            sheets.push_back(model.Compute(Setting::FromNumber(setting), {options.order, true}));
        // Both the computing and the playing come before the first output, so an exception from
        // either leaves out untouched and only err is written.
        SheetCheck check;
        if (options.check > 0)
            check = RunSheetCheck(options.check, options.order, options.settings, options.seed);
        // The null pointer is how both writers learn that there are no measured figures.
        const SheetCheck* checked = options.check > 0 ? &check : nullptr;
        if (options.json) {
            out << "[\n";
            for (std::size_t i = 0; i < sheets.size(); ++i)
                out << SheetJson(sheets[i], checked, i) << (i + 1 < sheets.size() ? ",\n" : "\n");
            out << "]\n";
        } else {
            WriteSheetText(out, sheets, checked);
        }
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: sheet: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
