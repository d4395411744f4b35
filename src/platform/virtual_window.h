// SPDX-License-Identifier: GPL-3.0-or-later

// A window of the virtual platform: it records what is done to it, keeps its canvas (a MemoryPicture or a
// NullPicture) and delivers injected input through the event queue of a VirtualEventLoop.
//
// Input: whoever owns the window (the cabinet, the menu, a test) installs InputHandlers. Inject* queues one
// event; the handler is looked up when a pump serves it, so events injected before the handlers exist still
// arrive, and an event with no handler installed is dropped when served. Coordinates are client-area
// coordinates, as the real window reports them.
#pragma once

#include <functional>
#include <string>

#include "platform/input.h"
#include "platform/memory_picture.h"
#include "platform/virtual_event_loop.h"
#include "platform/window.h"

namespace vellora::platform {

class VirtualWindow final : public Window {
  public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // The canvas has the given size for the window's whole life (the default covers the full-screen
    // picture); Resize changes only the recorded client size.
    VirtualWindow(VirtualEventLoop& loop, PictureKind canvasKind, int canvasWidth = kFullScreenCanvasWidth,
                  int canvasHeight = kFullScreenCanvasHeight);
    VirtualWindow(const VirtualWindow&) = delete;  // queued events point back at the window
    VirtualWindow& operator=(const VirtualWindow&) = delete;
    ~VirtualWindow() override;

    void InjectKeyDown(Key key, KeyStroke stroke = KeyStroke::Press);
    void InjectKeyUp(Key key);
    void InjectKey(Key key);  // down, then up
    void InjectMouseDown(MouseButton button, int x, int y);
    void InjectMouseMove(int x, int y);
    void InjectMouseUp(MouseButton button, int x, int y);
    void InjectClick(MouseButton button, int x, int y);  // down, then up, at one point

    // Window.
    Picture& Canvas() override { return *canvas_; }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }
    Point Position() const override { return position_; }
    void Move(int x, int y) override { position_ = Point{x, y}; }
    // Records the request; accepted when SetSystemMoves(true) was called (a Wayland desktop's moves).
    bool BeginSystemMove() override {
        if (systemMoves_) ++systemMoveCount_;
        return systemMoves_;
    }
    void SetSystemMoves(bool accepted) { systemMoves_ = accepted; }
    int SystemMoveCount() const { return systemMoveCount_; }
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    // Centres the recorded client size on a kScreenWidth x kScreenHeight screen.
    void CenterOnScreen() override;
    void SetStayOnTop(bool onTop) override { stayOnTop_ = onTop; }
    void Minimize() override { ++minimizeCount_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool FullScreen() const override { return fullScreen_; }
    void SetCursorShape(CursorShape shape) override { cursorShape_ = shape; }
    void TakeFocus() override { ++focusCount_; }
    void SetInputHandlers(InputHandlers handlers) override { handlers_ = std::move(handlers); }

    // What was done to the window, for tests.
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    bool StayOnTop() const { return stayOnTop_; }
    int MinimizeCount() const { return minimizeCount_; }
    int FocusCount() const { return focusCount_; }
    CursorShape CurrentCursorShape() const { return cursorShape_; }

  private:
    void Deliver(VirtualEventLoop::EventKind kind, std::function<void(const InputHandlers&)> call);

    VirtualEventLoop& loop_;
    std::unique_ptr<Picture> canvas_;
    InputHandlers handlers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // events outliving the window do nothing
    bool visible_ = false;
    Point position_{};
    int width_ = 0;
    int height_ = 0;
    bool stayOnTop_ = false;
    bool fullScreen_ = false;
    int minimizeCount_ = 0;
    int focusCount_ = 0;
    bool systemMoves_ = false;
    int systemMoveCount_ = 0;
    CursorShape cursorShape_ = CursorShape::Arrow;
};

}  // namespace vellora::platform
