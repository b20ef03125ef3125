#pragma once
// Reads the desktop's queued events (keyboard, mouse, text, window) into the engine's input,
// so that what happened before a frame is seen at that frame's begin. Mouse positions become
// screen pixels from the bottom-left corner; the left button also acts as finger 0, so touch
// controls work with a mouse, except while the cursor is held (locked) for mouse look. A window resize sets the screen size the engine reports; a lost
// focus releases every key and finger.
//
// The window makes one of these; the desktop library must be started (its event part at
// least) before Pump is called.

#include "engine/input/CursorLockMode.h"

namespace engine {

class InputSystem;

struct DesktopEventsSeen {
    bool quit = false;     // the window was closed
    bool resized = false;  // the screen size changed
};

class DesktopEvents {
public:
    DesktopEventsSeen Pump(InputSystem& input);

private:
    bool fingerDown_ = false;
};

}  // namespace engine
