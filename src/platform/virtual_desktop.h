// SPDX-License-Identifier: GPL-3.0-or-later

// Desktop services of the virtual platform: message boxes answered from a script and recorded, a cursor
// position, the application title and the files opened with the desktop, all recorded for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/virtual_event_loop.h"
#include "platform/window.h"

namespace vellora::platform {

class VirtualDesktop final : public Desktop {
  public:
    // One scripted answer; the box stays "open" for openMs of virtual time, serving events meanwhile.
    struct Answer {
        BoxAnswer answer = BoxAnswer::Ok;
        std::uint32_t openMs = 0;
    };
    struct ShownBox {
        std::string text;
        std::string caption;
        BoxIcon icon;
        BoxButtons buttons;
        BoxAnswer answer;
        ClockMs shownAt;
    };

    explicit VirtualDesktop(VirtualEventLoop& loop) : loop_(loop) {}

    // Answers for the next boxes, in order. With none left, a box is answered by the default: Ok for an
    // OK box; for a Yes/No box the answer set by SetDefaultYesNo (No unless set).
    void QueueAnswer(BoxAnswer answer, std::uint32_t openMs = 0) { answers_.push_back({answer, openMs}); }
    void SetDefaultYesNo(BoxAnswer answer) { defaultYesNo_ = answer; }
    std::size_t AnswersLeft() const { return answers_.size(); }

    // Desktop. The box first discards the keyboard events waiting in the loop's queue.
    BoxAnswer ShowMessageBox(const std::string& text, const std::string& caption, BoxIcon icon,
                             BoxButtons buttons) override;
    WindowSystemAbilities Abilities() const override { return abilities_; }
    // Plays a window system that lacks some abilities (a Wayland desktop); all are there unless set.
    void SetAbilities(WindowSystemAbilities abilities) { abilities_ = abilities; }
    void SetCursorPos(int x, int y) override {
        cursor_ = Point{x, y};
        ++cursorMoveCount_;
        Remember(cursorMoves_, cursor_);
    }
    Point CursorPos() const override { return cursor_; }
    void SetApplicationTitle(const std::string& title) override {
        ++titleCount_;
        if (titles_.empty() || titles_.back() != title) Remember(titles_, title);
    }
    // Records the path; returns the result set by SetOpenResult (true unless set).
    bool OpenWithDesktop(const std::string& path) override {
        opened_.push_back(path);
        return openResult_;
    }
    void SetOpenResult(bool result) { openResult_ = result; }

    // The records keep the latest kHistory cursor moves and title changes (a long headless run sets the
    // title at every coin), with counts of all calls.
    static constexpr std::size_t kHistory = 256;
    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::deque<Point>& CursorMoves() const { return cursorMoves_; }
    std::uint64_t CursorMoveCount() const { return cursorMoveCount_; }
    std::string Title() const { return titles_.empty() ? std::string() : titles_.back(); }
    const std::deque<std::string>& Titles() const { return titles_; }  // distinct from their predecessors
    std::uint64_t TitleCount() const { return titleCount_; }
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    template <typename T>
    static void Remember(std::deque<T>& history, const T& value) {
        if (history.size() == kHistory) history.pop_front();
        history.push_back(value);
    }

    VirtualEventLoop& loop_;
    std::deque<Answer> answers_;
    BoxAnswer defaultYesNo_ = BoxAnswer::No;
    std::vector<ShownBox> boxes_;
    Point cursor_{512, 384};  // the centre of the 1024 x 768 virtual screen
    std::deque<Point> cursorMoves_;
    std::uint64_t cursorMoveCount_ = 0;
    std::deque<std::string> titles_;
    std::uint64_t titleCount_ = 0;
    std::vector<std::string> opened_;
    bool openResult_ = true;
    WindowSystemAbilities abilities_;
};

}  // namespace vellora::platform
