/*
 * Replays queued key changes in arrival order to build each frame's held, down and up bits.
 */
#include "engine/input/KeyStates.h"

namespace engine {

void KeyStates::QueueReleaseAll() {
    for (int k = 1; k < kKeyCodeLimit; ++k)
        if (held_[size_t(k)]) queue_.push_back({k, false});
}

void KeyStates::Advance() {
    down_.reset();
    up_.reset();
    for (const Change& c : queue_) {
        const size_t i = size_t(c.key);
        // Repeated presses of a held key change nothing, so they give no second down.
        if (c.press && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!c.press && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    queue_.clear();
}

}  // namespace engine
