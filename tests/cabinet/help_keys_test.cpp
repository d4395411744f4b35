// SPDX-License-Identifier: GPL-3.0-or-later

// The help page's key table against the keys the cabinet acts on: every key that does something, at rest or
// while the reels spin, has a row, and every row names such a key. A key added without help fails here.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "cabinet_fixture.h"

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

// Whether the key changes anything a player could notice, on a cabinet at rest or with its reels spinning.
bool KeyActs(Key key) {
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
        const PlayerRecord player = rig.p();
        const MachineState& s = rig.s();
        const auto before = std::make_tuple(s.autoPlay, s.stopPressed, s.gameRunning, s.activeControl);
        rig.sound.calls.clear();
        rig.cabinet->OnKeyDown(key);
        const auto after = std::make_tuple(s.autoPlay, s.stopPressed, s.gameRunning, s.activeControl);
        if (!(rig.p() == player) || before != after || !rig.sound.calls.empty() ||
            !rig.desktop.Boxes().empty() || !rig.desktop.Opened().empty() || rig.view.minimised != 0 ||
            rig.view.counterToggles != 0 || !rig.view.screenModes.empty())
            return true;
    }
    return false;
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

}  // namespace
}  // namespace vellora::testing
