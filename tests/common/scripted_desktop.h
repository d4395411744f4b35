// SPDX-License-Identifier: GPL-3.0-or-later

// Desktop services for tests of the real windows: message boxes answered from a script (No once it runs
// out) and recorded, and the files handed to the desktop recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/window.h"

namespace vellora::test {

class ScriptedDesktop final : public platform::Desktop {
  public:
    platform::BoxAnswer ShowMessageBox(const std::string& text, const std::string&, platform::BoxIcon,
                                       platform::BoxButtons) override {
        asked.push_back(text);
        if (answers.empty()) return platform::BoxAnswer::No;
        const platform::BoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void SetCursorPos(int, int) override {}
    platform::Point CursorPos() const override { return {}; }
    void SetApplicationTitle(const std::string&) override {}
    bool OpenWithDesktop(const std::string& path) override {
        opened.push_back(path);
        return true;
    }

    std::deque<platform::BoxAnswer> answers;  // for the next boxes, in order
    std::vector<std::string> asked;           // the texts of the boxes shown
    std::vector<std::string> opened;
};

}  // namespace vellora::test
