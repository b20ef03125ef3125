#pragma once
// Held, went-down and went-up states of the keys and mouse buttons. Presses and releases are
// queued as they arrive and take effect together at the next frame begin, so "went down" and
// "went up" each last exactly one frame. A press and a release queued for the same frame give
// both a down and an up in that frame, with the key no longer held.

#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class KeyStates {
public:
    void QueuePress(KeyCode key) { Queue(key, true); }
    void QueueRelease(KeyCode key) { Queue(key, false); }
    // Releases every held key at the next frame begin (focus loss).
    void QueueReleaseAll();

    // Applies the queue: the states of the new frame.
    void Advance();

    bool Held(KeyCode key) const { return Valid(key) && held_[Index(key)]; }
    bool WentDown(KeyCode key) const { return Valid(key) && down_[Index(key)]; }
    bool WentUp(KeyCode key) const { return Valid(key) && up_[Index(key)]; }
    bool AnyHeld() const { return held_.any(); }
    bool AnyWentDown() const { return down_.any(); }

private:
    struct Change {
        int key;
        bool press;
    };
    static bool Valid(KeyCode key) { return int(key) > 0 && int(key) < kKeyCodeLimit; }
    static size_t Index(KeyCode key) { return size_t(int(key)); }
    void Queue(KeyCode key, bool press) {
        if (Valid(key)) queue_.push_back({int(key), press});
    }

    std::bitset<kKeyCodeLimit> held_, down_, up_;
    std::vector<Change> queue_;
};

}  // namespace engine
