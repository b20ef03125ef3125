#pragma once
// The game's desktop window: an OpenGL 3.3 context to draw in, its events read into the
// engine's input, and the cursor shown, held or kept inside as the input asks. Opening one
// sets the screen size the engine reports to the window's; a resize changes it. Headless runs
// never make one, and nothing else in the engine needs one.
//
//   auto window = Window::Open({"City", 1280, 720}, error);   // nullptr: no display, no GL
//   FramePresenter presenter;                               // draws in the window's context
//   while (window->PumpEvents(InputSystem::Of(world))) {
//       world.Frame(dt);
//       window->ApplyCursor(InputSystem::Of(world));
//       presenter.Render(world);
//       window->Show(presenter);
//   }

#include <memory>
#include <string>

#include "engine/window/DesktopEvents.h"

namespace engine {

class FramePresenter;
class InputSystem;

struct WindowSettings {
    std::string title = "City";
    int width = 1280;
    int height = 720;
    bool resizable = true;
};

class Window {
public:
    // nullptr, with the reason in `error`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the queued events into `input`; false once the window has been closed.
    bool PumpEvents(InputSystem& input);
    // Holds, frees, shows or hides the real cursor as the input's cursor state says.
    void ApplyCursor(const InputSystem& input);
    // Puts the presenter's last frame on the window.
    void Show(FramePresenter& presenter);

    int Width() const;
    int Height() const;

private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    DesktopEvents events_;
    int lockMode_ = -1, visible_ = -1;
};

}  // namespace engine
