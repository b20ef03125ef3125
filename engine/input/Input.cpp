/*
 * Lets game code read input, drive the cursor and query the screen through free functions, without
 * holding a world. The input and cursor functions go through In(), which looks up the current
 * world's InputSystem on each call, so answers follow a change of current world. The screen
 * functions bypass that system and work on the DeviceInfo that Device() returns.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
InputSystem& In() { return InputSystem::Current(); }
}  // namespace

namespace Input {
bool GetKey(KeyCode key) { return In().GetKey(key); }
bool GetKeyDown(KeyCode key) { return In().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return In().GetKeyUp(key); }
bool AnyKey() { return In().AnyKey(); }
bool AnyKeyDown() { return In().AnyKeyDown(); }
bool GetMouseButton(int button) { return In().GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return In().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return In().GetMouseButtonUp(button); }
Vec2 MousePosition() { return In().MousePosition(); }
Vec2 MouseScrollDelta() { return In().MouseScrollDelta(); }
const std::string& TypedText() { return In().TypedText(); }
int TouchCount() { return In().TouchCount(); }
Touch GetTouch(int index) { return In().GetTouch(index); }
float GetAxis(std::string_view name) { return In().GetAxis(name); }
float GetAxisRaw(std::string_view name) { return In().GetAxisRaw(name); }
bool GetButton(std::string_view name) { return In().GetButton(name); }
bool GetButtonDown(std::string_view name) { return In().GetButtonDown(name); }
bool GetButtonUp(std::string_view name) { return In().GetButtonUp(name); }
}  // namespace Input

namespace Cursor {
CursorLockMode LockState() { return In().LockState(); }
void SetLockState(CursorLockMode mode) { In().SetLockState(mode); }
bool Visible() { return In().CursorVisible(); }
void SetVisible(bool visible) { In().SetCursorVisible(visible); }
}  // namespace Cursor

namespace Screen {
int Width() { return Device().screenWidth; }
int Height() { return Device().screenHeight; }
float Dpi() { return Device().dpi; }
// The native size counts only when both dimensions are positive; otherwise the drawing size stands
// in for it.
Resolution CurrentResolution() {
    const DeviceInfo& d = Device();
    if (d.nativeWidth > 0 && d.nativeHeight > 0) return {d.nativeWidth, d.nativeHeight};
    return {d.screenWidth, d.screenHeight};
}
void SetResolution(int width, int height, bool fullScreen) {
    DeviceInfo& d = Device();
    // Must be read before screenWidth and screenHeight are overwritten. With no native size yet
    // and a 1920x1080 screen, SetResolution(1280, 720, true) first stores 1920x1080 as native, so
    // CurrentResolution() still gives 1920x1080 afterwards. Later calls write the same native size
    // back.
    const Resolution native = CurrentResolution();
    d.nativeWidth = native.width;
    d.nativeHeight = native.height;
    d.screenWidth = std::max(width, 1);
    d.screenHeight = std::max(height, 1);
    d.fullScreen = fullScreen;
}
bool FullScreen() { return Device().fullScreen; }
void SetFullScreen(bool on) { Device().fullScreen = on; }
}  // namespace Screen

}  // namespace engine
