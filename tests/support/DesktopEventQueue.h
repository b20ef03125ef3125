#pragma once
// Desktop events pushed into the window library's queue, as a user's keys and mouse would
// put them there (only the library's event part needs to be started).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace testing_support {

inline void PushEvent(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

inline void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    PushEvent(e);
}

// A button press or release at a window point (y counted down from the top edge).
inline void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    PushEvent(e);
}

inline void PushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    PushEvent(e);
}

}  // namespace testing_support
