/*
 * Owns the SDL window and its OpenGL context from Open to the destructor. Open starts SDL's video
 * and event parts, creates the window and then the context, and undoes the earlier steps if a
 * later one fails. In each frame PumpEvents passes input on through DesktopEvents, ApplyCursor
 * carries the input's cursor state over to SDL, and Show has the presenter draw before the buffers
 * are swapped.
 */
#include "engine/window/Window.h"

#include <SDL2/SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/gl/FramePresenter.h"

namespace engine {

namespace {
// The header keeps the handles as void*, so its users need no SDL headers.
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (settings.width < 1 || settings.height < 1) {
        error = "the window size must be positive";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display the library falls back to drawing nowhere; a player would see nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // These two drivers are accepted only when SDL_VIDEODRIVER names them exactly: with "dummy"
    // set there, a dummy window opens, while the same driver picked by SDL itself is an error.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display to open a window on (set DISPLAY, or run under Xvfb)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The message is taken before the clean-up calls, which could replace SDL's last error.
        error = std::string("no OpenGL 3.3 context for the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    // The constructor is private, so make_unique cannot be used. Once the handles are stored, the
    // destructor does the clean-up.
    std::unique_ptr<Window> out(new Window());
    out->window_ = window;
    out->context_ = context;
    // Drawing and native size start out equal, so pointer positions are not scaled until the
    // drawing size is changed.
    Device().screenWidth = Device().nativeWidth = out->Width();
    Device().screenHeight = Device().nativeHeight = out->Height();
    return out;
}

Window::~Window() {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_StopTextInput();
    // The reverse of Open: the context goes before its window, and SDL's parts stop last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(AsWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents(InputSystem& input) { return !events_.Pump(input).quit; }

void Window::ApplyCursor(const InputSystem& input) {
    const int mode = int(input.LockState()), visible = input.CursorVisible() ? 1 : 0;
    // Both remembered values start at -1, which no real state matches, so the first call always
    // reaches SDL; later calls do so only after a change.
    if (mode == lockMode_ && visible == visible_) return;
    lockMode_ = mode;
    visible_ = visible;
    SDL_SetRelativeMouseMode(input.LockState() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(AsWindow(window_), input.LockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && input.LockState() != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
}

void Window::Show(FramePresenter& presenter) {
    int w = 0, h = 0;
    // Asked anew for each frame and in pixels, which may differ from the units of Width and
    // Height.
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    presenter.ShowOnWindow(w, h);
    SDL_GL_SwapWindow(AsWindow(window_));
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    return h;
}

}  // namespace engine
