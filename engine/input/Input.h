#pragma once
// Reads the current world's input (see InputSystem.h for how it is fed and advanced).

#include <string>
#include <string_view>

#include "engine/input/CursorLockMode.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKey();
bool AnyKeyDown();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 MousePosition();
Vec2 MouseScrollDelta();
const std::string& TypedText();
int TouchCount();
Touch GetTouch(int index);
// The engine's named axes and buttons ("Horizontal", "Jump", "Mouse X" ...).
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
}  // namespace Input

namespace Cursor {
CursorLockMode LockState();
void SetLockState(CursorLockMode mode);
bool Visible();
void SetVisible(bool visible);
}  // namespace Cursor

struct Resolution {
    int width = 0;
    int height = 0;
};

// The screen in pixels (the device values). The game may draw at a lower resolution than the
// display's own: the frame is then scaled up onto the display, and pointer positions are
// given in the lower resolution.
namespace Screen {
int Width();
int Height();
float Dpi();
// The display's own size, whatever resolution the game draws at.
Resolution CurrentResolution();
// Draws at `width` by `height` (held at 1 or more) from the next frame on.
void SetResolution(int width, int height, bool fullScreen);
bool FullScreen();
void SetFullScreen(bool on);
}  // namespace Screen

}  // namespace engine
