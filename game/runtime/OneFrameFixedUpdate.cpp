/*
 * Compares the engine's frame number with the last one seen. Both tests share that number, so
 * whichever runs first in a new frame uses up the change and the other then reports the same
 * frame.
 */
#include "game/runtime/OneFrameFixedUpdate.h"

#include "engine/core/Time.h"

namespace game {

namespace {
int32_t CurrentFrame() { return static_cast<int32_t>(engine::Time::FrameCount()); }
}  // namespace

bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const int32_t frame = CurrentFrame();
    if (frame == _prevFrame) {
        ++_fixedCounts;
        return true;
    }
    _fixedCounts = 1;
    _prevFrame = frame;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrame() {
    const int32_t frame = CurrentFrame();
    if (frame == _prevFrame) return true;
    _fixedCounts = 1;
    _prevFrame = frame;
    return false;
}

}  // namespace game
