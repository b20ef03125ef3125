/*
 * Drains SDL's event queue into the InputSystem once per Pump call and reports whether the window
 * was closed or resized. Pointer positions pass through ScreenPoint, which relies on the sizes in
 * Device() that Resize keeps up to date. The one state kept between calls is `fingerDown_`, which
 * pairs each touch begun by the left button with its end, even when the press and the release
 * arrive in different calls.
 */
#include "engine/window/DesktopEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/window/DesktopKeys.h"

namespace engine {

namespace {
// The window counts y downwards from its top edge; the engine upwards from the bottom. A game
// drawing at a lower resolution than the window's gets its points in that resolution.
Vec2 ScreenPoint(int x, int y) {
    const DeviceInfo& d = Device();
    // For a 1920x1080 window drawn at 960x540, the window point (960, 270) becomes x = 960 * 0.5 =
    // 480 and y = (1080 - 270) * 0.5 = 405. While no native size is known, the scale is 1 and the
    // drawing height serves for the flip.
    const float sx = d.nativeWidth > 0 ? float(d.screenWidth) / float(d.nativeWidth) : 1.f;
    const float sy = d.nativeHeight > 0 ? float(d.screenHeight) / float(d.nativeHeight) : 1.f;
    const float windowHeight = d.nativeHeight > 0 ? float(d.nativeHeight) : float(d.screenHeight);
    return {float(x) * sx, (windowHeight - float(y)) * sy};
}

// The window's new size: the display's own size, and the drawing size scaled the same way.
bool Resize(int width, int height) {
    DeviceInfo& d = Device();
    const int oldW = d.nativeWidth > 0 ? d.nativeWidth : d.screenWidth;
    const int oldH = d.nativeHeight > 0 ? d.nativeHeight : d.screenHeight;
    // SDL can send both window size events for one resize; the second finds the size already
    // stored and changes nothing.
    if (width == oldW && height == oldH) return false;
    const bool scaled = d.nativeWidth > 0 && (d.screenWidth != oldW || d.screenHeight != oldH);
    // A 960x540 drawing size in a 1920x1080 window resized to 1280x720 becomes 960 * 1280 / 1920 =
    // 640 by 540 * 720 / 1080 = 360. The product is taken in 64 bits so it cannot overflow an int,
    // and the result never falls below 1. An unscaled drawing size simply follows the window.
    d.screenWidth = scaled ? std::max(1, int(int64_t(d.screenWidth) * width / std::max(oldW, 1))) : width;
    d.screenHeight = scaled ? std::max(1, int(int64_t(d.screenHeight) * height / std::max(oldH, 1))) : height;
    d.nativeWidth = width;
    d.nativeHeight = height;
    return true;
}
}  // namespace

DesktopEventsSeen DesktopEvents::Pump(InputSystem& input) {
    // The left button below is finger 0 too.
    input.SetLeftButtonIsFinger(true);
    DesktopEventsSeen seen;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                seen.quit = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key counts as one press, so the system's repeats are dropped.
                if (e.key.repeat) break;
                const KeyCode key = KeyForDesktopKey(e.key.keysym.sym);
                if (key == KeyCode::None) break;
                if (e.type == SDL_KEYDOWN) {
                    input.PressKey(key);
                    // Editing keys type into the focused text field too.
                    if (key == KeyCode::Backspace) input.TypeText("\b");
                    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) input.TypeText("\n");
                } else {
                    input.ReleaseKey(key);
                }
                break;
            }
            case SDL_TEXTINPUT:
                input.TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // Relative motion only has its y flipped; unlike a position, it is not scaled to
                // the drawing size.
                if (input.LockState() == CursorLockMode::Locked) {
                    // A held cursor does not move: only the motion counts.
                    input.MoveMouse({float(e.motion.xrel), float(-e.motion.yrel)});
                } else {
                    input.SetMousePosition(ScreenPoint(e.motion.x, e.motion.y));
                }
                if (fingerDown_) input.MoveTouch(0, ScreenPoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = MouseButtonForDesktopButton(e.button.button);
                if (button < 0) break;
                const Vec2 at = ScreenPoint(e.button.x, e.button.y);
                if (input.LockState() != CursorLockMode::Locked) input.SetMousePosition(at);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input.PressMouseButton(button);
                    // A held cursor points at nothing: its clicks are no finger.
                    if (button == 0 && !fingerDown_ && input.LockState() != CursorLockMode::Locked) {
                        input.BeginTouch(0, at);
                        fingerDown_ = true;
                    }
                } else {
                    input.ReleaseMouseButton(button);
                    // `fingerDown_` decides here, not the lock state: a touch begun before the
                    // cursor was locked must still end. It is moved first so that it ends where
                    // the button was released.
                    if (button == 0 && fingerDown_) {
                        input.MoveTouch(0, at);
                        input.EndTouch(0);
                        fingerDown_ = false;
                    }
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                // SDL negates the amounts when the direction is flipped, so this turns them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                input.ScrollMouse({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // Sizes of zero are ignored, which keeps them out of the stored sizes and the
                    // scaling.
                    if (e.window.data1 > 0 && e.window.data2 > 0 && Resize(e.window.data1, e.window.data2)) seen.resized = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.LoseFocus();
                    // The input has dropped its fingers, so later motion must not move one, nor a
                    // late button release end it.
                    fingerDown_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    seen.quit = true;
                }
                break;
            default:
                break;
        }
    }
    return seen;
}

}  // namespace engine
