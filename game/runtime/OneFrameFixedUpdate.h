#pragma once
// Counts the physics steps that fall within one rendered frame.

#include <cstdint>

namespace game {

class OneFrameFixedUpdate {
public:
    // Whether the rendered-frame number is the one seen last; if so the step count goes up
    // by 1, otherwise it restarts at 1 for the new frame.
    bool IsSameFrameCountFrame();
    // The same test without counting: a new frame restarts the count at 1.
    bool IsSameFrame();

    int32_t FixedCounts() const { return _fixedCounts; }

private:
    int32_t _prevFrame = 0;
    int32_t _fixedCounts = 1;
};

}  // namespace game
