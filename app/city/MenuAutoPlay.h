#pragma once
// `city --play`: a finger that plays through the menu for a run without a player. It taps
// what a new player taps to get into the city (agree on the privacy panel, OK on the avatar
// and profile panels, then PLAY and NEXT after the outfit choice), one tap at a time, on the
// middle of the button as the screen shows it. It rests while the game scene is on.

#include <string>

namespace engine {
class World;
}

namespace city {

class MenuAutoPlay {
public:
    // The buttons it taps, in the order a first run meets them; the first one shown is tapped.
    static const char* const kButtons[];

    // Before each frame: lifts the finger put down the frame before, or puts it down on the
    // first button shown once a second has passed since the last tap.
    void BeforeFrame(engine::World& world);
    // The button tapped last ("" before any).
    const std::string& LastTapped() const { return lastTapped_; }

private:
    static constexpr int kFinger = 9;
    static constexpr double kSecondsBetweenTaps = 1.0;
    bool down_ = false;
    double lastTapAt_ = -1e9;
    std::string lastTapped_;
};

}  // namespace city
