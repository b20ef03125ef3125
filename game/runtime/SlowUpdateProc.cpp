#include "game/runtime/SlowUpdateProc.h"

#include <utility>

#include "engine/core/Time.h"

namespace game {

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate_, float updateTime_)
    : slowUpdate(std::move(slowUpdate_)), updateTime(updateTime_) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.f) {
        if (slowUpdate) slowUpdate();
        // Read after the call: a callback that changes the period sets its next distance.
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= engine::Time::DeltaTime();
}

}  // namespace game
