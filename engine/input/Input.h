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

// The screen in pixels (the device values).
namespace Screen {
int Width();
int Height();
float Dpi();
}  // namespace Screen

}  // namespace engine
