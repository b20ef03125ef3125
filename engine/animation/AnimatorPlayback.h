#pragma once
// The animator's playback of one layer, and the check that tells an update whether the
// callbacks it made left the animator as it was. Shared by the animator's .cpp files only.

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviour.h"

namespace engine {

struct Animator::Layer {
    struct Playing {
        int state = -1;
        double time = 0;         // normalised
        bool fresh = true;       // not advanced since it started
        bool announced = false;  // its behaviours were told it started
    };
    float weight = 1.f;
    Playing current, next;
    bool inTransition = false;
    double transitionTime = 0, transitionDuration = 0;  // seconds
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // per state
};

// Callbacks (behaviours, events, hooks) may destroy the animator or swap its controller; the
// update stops at once when they did.
struct Animator::UpdateGuard {
    Ref<Animator> self;
    uint32_t generation;
    bool Ok() const {
        Animator* a = self.Get();
        return a && a->generation_ == generation;
    }
};

// Which behaviour call a state gets (Animator::CallBehaviours).
inline constexpr int kEnter = 0, kUpdate = 1, kExit = 2;

}  // namespace engine
