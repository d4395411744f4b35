// SPDX-License-Identifier: GPL-3.0-or-later

// The help page's key table against the keys the cabinet acts on: every key that does something, at rest or
// while the reels spin, has a row, and every row names such a key. A key added without help fails here. The
// pad tables likewise against the pad's buttons.
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "cabinet_fixture.h"
#include "pad_tables.h"

namespace vellora::testing {
namespace {

using platform::Key;

struct Candidate {
    Key key;
    const char* name;  // as the help page writes it
};

std::vector<Candidate> Candidates() {
    static std::vector<std::string> names;  // keeps the names' storage
    std::vector<Candidate> keys = {{Key::Space, "SPACE"}, {Key::Escape, "ESC"},    {Key::Return, "ENTER"},
                                   {Key::Tab, "TAB"},     {Key::Backspace, "BS"},  {Key::Delete, "DEL"},
                                   {Key::Insert, "INS"},  {Key::Home, "HOME"},     {Key::End, "END"},
                                   {Key::PageUp, "PGUP"}, {Key::PageDown, "PGDN"}, {Key::Up, "UP"},
                                   {Key::Down, "DOWN"},   {Key::Left, "LEFT"},     {Key::Right, "RIGHT"}};
    names.reserve(64);
    for (char c = 'A'; c <= 'Z'; ++c) {
        names.push_back(std::string(1, c));
        keys.push_back({platform::Letter(c), names.back().c_str()});
    }
    for (char c = '0'; c <= '9'; ++c) {
        names.push_back(std::string(1, c));
        keys.push_back({platform::Digit(c), names.back().c_str()});
    }
    for (int f = 1; f <= 12; ++f) {
        names.push_back("F" + std::to_string(f));
        keys.push_back({platform::FunctionKey(f), names.back().c_str()});
    }
    return keys;
}

// What a player could notice of one input on a cabinet, at rest (0) or with its reels spinning (1).
struct Effect {
    PlayerRecord player;
    std::tuple<bool, std::array<bool, 3>, bool, decltype(MachineState::activeControl)> machine;
    std::vector<SoundCall> sounds;
    std::vector<std::string> boxes;
    std::vector<std::string> opened;
    int minimised = 0;
    int counterToggles = 0;
    std::vector<bool> screenModes;
    bool operator==(const Effect&) const = default;
};

std::array<Effect, 2> EffectOf(const std::function<void(Cabinet&)>& input) {
    std::array<Effect, 2> effects;
    for (bool spinning : {false, true}) {
        CabinetRig rig(platform::PictureKind::Null);
        rig.loop.SetNow(10000);
        rig.s().evalDoneTime = 5000;
        rig.p().coins = 1000;
        rig.p().sound = true;
        rig.p().windowed = true;
        rig.desktop.SetDefaultYesNo(platform::BoxAnswer::No);
        if (spinning) {
            rig.SpinAll();
            rig.s().spinTicks = 11;
        }
        rig.sound.calls.clear();
        if (input) input(*rig.cabinet);
        const MachineState& s = rig.s();
        Effect& e = effects[spinning ? 1 : 0];
        e.player = rig.p();
        e.machine = std::make_tuple(s.autoPlay, s.stopPressed, s.gameRunning, s.activeControl);
        e.sounds = rig.sound.calls;
        for (const auto& box : rig.desktop.Boxes()) e.boxes.push_back(box.text);
        e.opened = rig.desktop.Opened();
        e.minimised = rig.view.minimised;
        e.counterToggles = rig.view.counterToggles;
        e.screenModes = rig.view.screenModes;
    }
    return effects;
}

// Whether the key changes anything a player could notice, on a cabinet at rest or with its reels spinning.
bool KeyActs(Key key) {
    static const std::array<Effect, 2> nothing = EffectOf({});
    return EffectOf([key](Cabinet& c) { c.OnKeyDown(key); }) != nothing;
}

// The <kbd> names in a help page's key table (the first table after the heading).
std::set<std::string> HelpKeys(const std::string& page, const std::string& heading) {
    std::ifstream file(VELLORA_TEST_HELP_DIR "/" + page, std::ios::binary);
    EXPECT_TRUE(file) << VELLORA_TEST_HELP_DIR;
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t from = html.find(heading);
    const std::size_t to = html.find("</table>", from);
    std::set<std::string> keys;
    if (from == std::string::npos || to == std::string::npos) return keys;
    const std::string table = html.substr(from, to - from);
    const std::regex kbd("<kbd>([^<]+)</kbd>");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), kbd); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1].str());
    return keys;
}

TEST(HelpKeys, TheHelpPagesKeyTablesListExactlyTheKeysTheCabinetActsOn) {
    std::set<std::string> acting;
    for (const Candidate& c : Candidates())
        if (KeyActs(c.key)) acting.insert(c.name);
    for (const auto& [page, heading] :
         {std::pair<std::string, std::string>{"help.html", "<h2>キー操作</h2>"},
          std::pair<std::string, std::string>{"help-en.html", "<h2>Keys</h2>"}}) {
        const std::set<std::string> help = HelpKeys(page, heading);
        ASSERT_FALSE(help.empty()) << page;
        for (const std::string& k : acting)
            EXPECT_TRUE(help.count(k)) << k << " acts but " << page << " does not list it";
        for (const std::string& k : help)
            EXPECT_TRUE(acting.count(k)) << k << " is listed in " << page << " but does nothing";
    }
}

// The pad tables of both help pages and of the README against the cabinet: each button does exactly what the
// key its row names does, and a button without a key does nothing. A change to the pad's buttons that the
// tables do not follow fails here; the menu's column is held against the menu in the menu's tests.
TEST(HelpKeys, ThePadTablesSayWhatEachButtonDoesInTheCabinet) {
    const std::string html = ReadTextFile(VELLORA_TEST_HELP_DIR "/help.html");
    const std::string english = ReadTextFile(VELLORA_TEST_HELP_DIR "/help-en.html");
    const std::string readme = ReadTextFile(VELLORA_TEST_README);
    const std::array<Effect, 2> nothing = EffectOf({});
    for (const auto& [where, docs] :
         {std::pair<std::string, PadDocs>{"help.html", HelpPagePadTable(html, "<h2>ゲームパッド</h2>")},
          std::pair<std::string, PadDocs>{"help-en.html", HelpPagePadTable(english, "<h2>Game pad</h2>")},
          std::pair<std::string, PadDocs>{"README.md", ReadmePadTable(readme, "### Game controller")}}) {
        for (const auto& [button, doc] : docs) {
            SCOPED_TRACE(where + ", pad button " + std::to_string(static_cast<int>(button)) +
                         ", documented as '" + doc.cabinet + "'");
            const std::array<Effect, 2> pressed = EffectOf([b = button](Cabinet& c) { c.OnPadButton(b); });
            if (doc.cabinet.empty()) {
                EXPECT_TRUE(pressed == nothing) << "the button acts but the table says it does nothing";
                continue;
            }
            const std::optional<Key> key = PadTableKey(doc.cabinet);
            ASSERT_TRUE(key) << "no such key";
            EXPECT_TRUE(pressed != nothing) << "the button does nothing";
            EXPECT_TRUE(pressed == EffectOf([k = *key](Cabinet& c) { c.OnKeyDown(k); }))
                << "the button does not do what the key does";
        }
    }
}

}  // namespace
}  // namespace vellora::testing
