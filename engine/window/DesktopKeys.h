#pragma once
// How the desktop's keys and mouse buttons (as the window library numbers them) map to the
// engine's key codes. Keys that type a character keep that character's code; the others go
// through a table; keys the engine has no code for map to KeyCode::None.

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine {

KeyCode KeyForDesktopKey(int32_t desktopKey);
// The engine's mouse button (0 left, 1 right, 2 middle, then the side buttons) for a desktop
// button number (1 left, 2 middle, 3 right, 4 and up the side buttons); -1 for none.
int MouseButtonForDesktopButton(int desktopButton);

}  // namespace engine
