#pragma once
// Base of the timed visuals of effect areas and combo buffs: started, a visual runs for
// EffectDuration seconds of game time and stops itself; started again while running, it ends
// EffectDuration after the restart, or, when its duration stacks, EffectDuration later than
// it would have. A duration of 0 never stops by itself. Kinds switch particle systems,
// objects or trails on and off in ActivateFX and DeactivateFX.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class BaseFX : public engine::Component {
public:
    bool DebugLog = false;
    float EffectDuration = 5.f;
    bool StackableDuration = false;
    float activationTime = 0.f;
    bool effectIsActive = false;
    // Game time at which the visual stops; 0 while it is not running.
    float timeToStop = 0.f;
    int32_t currStacks = 0;

    bool IsActive() const { return effectIsActive; }

    // The automatic stop, while active.
    void OnPhysicsStep() override;
    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &BaseFX::DebugLog);
        v.Field("EffectDuration", &BaseFX::EffectDuration);
        v.Field("StackableDuration", &BaseFX::StackableDuration);
    }

protected:
    static float Now();
};

}  // namespace game
