#pragma once
// Keys and mouse for playing the game in a window. The game reads its controls by the names
// the on-screen controls write ("Horizontal", "Vertical", "Fire", "Jump" ...); on the desktop
// the keys and the mouse feed the same names: the engine's desktop presets (W A S D or the
// arrows, Space, the mouse axes) and the game's own keys below, read wherever no on-screen
// control is in use.
//
// The mouse is the finger of the on-screen controls while the cursor is free. A click in the
// 3D view (on no visible control: the invisible look pad over it counts as the view) holds
// the cursor for mouse look: hidden, its motion turning the camera, its buttons firing and
// aiming. Escape frees it again.
//
//   Shift sprint, F fly, Q rope, X super kick, E action, C crouch, Left Ctrl or the left
//   button aim and fire, Left Alt or the right button aim ("Fire2": a vehicle's rockets);
//   in a helicopter Space climbs and C sinks, in a mech Q and E make a quarter turn.

#include <vector>

#include "engine/input/NamedAxes.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class World;
}

namespace city {

// The named axes and buttons of desktop play; with `mouseHeld` the mouse buttons fire and aim.
std::vector<engine::NamedAxis> DesktopControls(bool mouseHeld);

class DesktopPlay {
public:
    // Sets the keys and turns the device fallback of the world's virtual input on.
    explicit DesktopPlay(engine::World& world);
    // After each frame: holds the cursor after a click in the 3D view, frees it on Escape.
    void AfterFrame();
    bool CursorHeld() const { return held_; }

private:
    void Hold(bool held);
    bool OverVisibleControl(engine::Vec2 screen);

    engine::World& world_;
    std::vector<engine::PointerHit> hits_;
    bool held_ = false;
};

}  // namespace city
