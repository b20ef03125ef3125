#pragma once
// A throttled timer: its owner ticks it from a per-step hook and it calls its callback at
// once on the first tick and then about once per period, carrying any overshoot into the
// next countdown.

#include <functional>

namespace game {

class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    // One tick. Called from the owner's per-physics-step hook (a few owners tick from their
    // per-frame hook); counts down by the current step's scaled duration.
    void ProceedOnFixedUpdate();

    // Inside the callback: the time since the previous call (the period plus the overshoot).
    float DeltaTime() const { return updateTime - updateCurrentTime; }

    float UpdateTime() const { return updateTime; }
    void SetUpdateTime(float value) { updateTime = value; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime;
    float updateCurrentTime = 0.f;
};

}  // namespace game
