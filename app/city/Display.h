#pragma once
// How the runner shows the game: not at all (headless, the default), in a desktop window
// played with keyboard and mouse, or as PNG files drawn off-screen, one per second of game
// time. Only the window needs a display; files need OpenGL but no display.

#include <memory>
#include <string>

#include "Options.h"

namespace engine {
class World;
}

namespace city {

class Display {
public:
    virtual ~Display() = default;
    // nullptr, with the reason in `error`, when the window or the off-screen drawing cannot be
    // had. Headless runs always get one.
    static std::unique_ptr<Display> Open(const Options& options, std::string& error);
    // Once the world is made, before its first frame (a window sets up desktop play).
    virtual void Attach(engine::World&) {}
    // Before each frame: reads the window's events. False once the player closed the window.
    virtual bool BeforeFrame(engine::World&) { return true; }
    // After each frame: draws it (and shows or writes it).
    virtual void AfterFrame(engine::World&) {}
    // Whether the run lasts until the window is closed rather than for --seconds.
    virtual bool RunsUntilClosed() const { return false; }
};

}  // namespace city
