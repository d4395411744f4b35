// SPDX-License-Identifier: GPL-3.0-or-later

// The game pad tables the player reads (the help pages and the README), read back as "this button does what
// this key does" in the cabinet and in the menu, so that tests can hold them against the code.
//
// A row names one or more buttons ("X・Y・B", "d-pad ←, ↑, →", "Back (Select)") and, for the cabinet and
// the menu, the keys they stand for: <kbd>KEY</kbd> in a help page, "(as KEY, KEY)" in the README. As many
// keys as buttons pair up in order; a cell that starts with one button's name and a colon ("B：…", "↑: …")
// is that button's alone; a cell without a key ("－", "—") means the buttons do nothing there.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/game_pad.h"
#include "platform/input.h"

namespace vellora::testing {

// The key names a pad table uses, as the help page's key table writes them.
inline std::optional<platform::Key> PadTableKey(const std::string& name) {
    if (name == "SPACE") return platform::Key::Space;
    if (name == "ESC") return platform::Key::Escape;
    if (name == "↑") return platform::Key::Up;
    if (name == "↓") return platform::Key::Down;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return platform::Letter(name[0]);
    return std::nullopt;
}

// The key a documented button stands for where it is used; empty where it does nothing.
struct PadDoc {
    std::string cabinet;
    std::string menu;
};
using PadDocs = std::map<platform::PadButton, PadDoc>;

namespace pad_tables_detail {

inline std::string Trim(std::string text) {
    const auto keep = [](char c) { return c != ' ' && c != '\t'; };
    while (!text.empty() && !keep(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && !keep(text[start])) ++start;
    return text.substr(start);
}

inline std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

inline std::optional<platform::PadButton> Button(const std::string& name, bool dpad) {
    using platform::PadButton;
    static const std::map<std::string, PadButton> kFace = {
        {"A", PadButton::A}, {"B", PadButton::B},         {"X", PadButton::X},
        {"Y", PadButton::Y}, {"START", PadButton::Start}, {"BACK", PadButton::Back}};
    static const std::map<std::string, PadButton> kDpad = {
        {"↑", PadButton::Up}, {"↓", PadButton::Down}, {"←", PadButton::Left}, {"→", PadButton::Right}};
    const auto& names = dpad ? kDpad : kFace;
    const auto it = names.find(Upper(Trim(name)));
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// The buttons of a row's first cell, in order.
inline std::vector<platform::PadButton> Buttons(std::string cell, bool& dpad) {
    dpad = false;
    for (const char* prefix : {"十字キー", "d-pad"}) {
        if (cell.rfind(prefix, 0) == 0) {
            dpad = true;
            cell = cell.substr(std::string(prefix).size());
        }
    }
    cell = std::regex_replace(cell, std::regex("（[^）]*）|\\([^)]*\\)"), "");
    cell = std::regex_replace(cell, std::regex("・"), ",");
    std::vector<platform::PadButton> buttons;
    std::size_t from = 0;
    while (from <= cell.size()) {
        const std::size_t comma = cell.find(',', from);
        const std::string name =
            cell.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto button = Button(name, dpad);
        EXPECT_TRUE(button) << "unknown pad button '" << name << "'";
        if (button) buttons.push_back(*button);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return buttons;
}

// Gives each of the row's buttons its key from one cell.
inline void Assign(const std::string& cell, const std::vector<std::string>& keys,
                   const std::vector<platform::PadButton>& buttons, bool dpad, std::string PadDoc::*place,
                   PadDocs& docs) {
    std::smatch only;
    if (std::regex_search(cell, only, std::regex("^\\s*([^\\s：:]+)\\s*(：|:)"))) {
        const auto button = Button(only[1].str(), dpad);
        ASSERT_TRUE(button) << "'" << cell << "' names no button of its row";
        ASSERT_EQ(keys.size(), 1u) << cell;
        for (const platform::PadButton b : buttons) docs[b].*place = b == *button ? keys[0] : "";
        return;
    }
    ASSERT_TRUE(keys.empty() || keys.size() == buttons.size())
        << "'" << cell << "' pairs no keys with its buttons";
    for (std::size_t i = 0; i < buttons.size(); ++i) docs[buttons[i]].*place = keys.empty() ? "" : keys[i];
}

inline void AddRow(const std::vector<std::string>& cells, const std::vector<std::vector<std::string>>& keys,
                   PadDocs& docs, std::map<platform::PadButton, int>& seen) {
    bool dpad = false;
    const std::vector<platform::PadButton> buttons = Buttons(Trim(cells[0]), dpad);
    for (const platform::PadButton b : buttons) ++seen[b];
    Assign(cells[1], keys[0], buttons, dpad, &PadDoc::cabinet, docs);
    Assign(cells[2], keys[1], buttons, dpad, &PadDoc::menu, docs);
}

inline std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

inline void CheckEveryButtonOnce(const std::map<platform::PadButton, int>& seen, const std::string& where) {
    for (int b = 0; b <= static_cast<int>(platform::PadButton::Right); ++b) {
        const auto it = seen.find(static_cast<platform::PadButton>(b));
        EXPECT_TRUE(it != seen.end() && it->second == 1)
            << where << ": pad button " << b << " is not in exactly one row of the pad table";
    }
}

}  // namespace pad_tables_detail

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The pad table of a help page: the first table after `heading`.
inline PadDocs HelpPagePadTable(const std::string& html, const std::string& heading) {
    using namespace pad_tables_detail;
    PadDocs docs;
    std::map<platform::PadButton, int> seen;
    const std::size_t from = html.find(heading);
    const std::size_t to = html.find("</table>", from);
    EXPECT_NE(from, std::string::npos) << heading;
    if (from == std::string::npos || to == std::string::npos) return docs;
    const std::string table = html.substr(from, to - from);
    const std::regex row("<tr><td>(.*?)</td><td>(.*?)</td><td>(.*?)</td></tr>");
    const std::regex kbd("<kbd>([^<]+)</kbd>");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::vector<std::string> cells = {(*it)[1].str(), (*it)[2].str(), (*it)[3].str()};
        AddRow(cells, {Matches(cells[1], kbd), Matches(cells[2], kbd)}, docs, seen);
    }
    CheckEveryButtonOnce(seen, heading);
    return docs;
}

// The pad table of the README: the first table after `heading`, its keys in "(as KEY, KEY)".
inline PadDocs ReadmePadTable(const std::string& markdown, const std::string& heading) {
    using namespace pad_tables_detail;
    PadDocs docs;
    std::map<platform::PadButton, int> seen;
    std::size_t at = markdown.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    if (at == std::string::npos) return docs;
    at = markdown.find("\n|", at);
    const auto keysOf = [](const std::string& cell) {
        std::vector<std::string> keys;
        std::smatch as;
        if (!std::regex_search(cell, as, std::regex("\\(as ([^)]*)\\)"))) return keys;
        const std::string list = std::regex_replace(as[1].str(), std::regex(",\\s*"), " ");
        for (std::size_t from = 0; from < list.size();) {
            const std::size_t space = list.find(' ', from);
            keys.push_back(
                Upper(list.substr(from, space == std::string::npos ? std::string::npos : space - from)));
            if (space == std::string::npos) break;
            from = space + 1;
        }
        return keys;
    };
    int line = 0;
    while (at != std::string::npos && at + 1 < markdown.size() && markdown[at + 1] == '|') {
        const std::size_t end = markdown.find('\n', at + 1);
        const std::string text = markdown.substr(at + 2, end - at - 2);
        at = end;
        if (line++ < 2) continue;  // the heading row and the rule under it
        std::vector<std::string> cells;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t bar = text.find('|', from);
            if (bar == std::string::npos) break;
            cells.push_back(Trim(text.substr(from, bar - from)));
            from = bar + 1;
        }
        if (cells.size() != 3) {
            ADD_FAILURE() << "README pad table row without three cells: " << text;
            continue;
        }
        AddRow(cells, {keysOf(cells[1]), keysOf(cells[2])}, docs, seen);
    }
    CheckEveryButtonOnce(seen, heading);
    return docs;
}

}  // namespace vellora::testing
