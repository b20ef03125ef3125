#pragma once
// A timed effect on the hero. Started, it adds a stack (up to MaxStacks) and runs for
// EffectDuration seconds of game time; started again while running, it ends EffectDuration
// after the restart, or, when its duration stacks, EffectDuration later than it would have. A
// duration of 0 never stops by itself. Stopping clears every stack. Each kind applies its
// change for the stack count in AddStackEffect and undoes it in ClearStacksEffects. Its
// visual, when it has one, runs alongside with the same timing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/fx/BaseFX.h"

namespace game {

class BaseBuff : public engine::Component {
public:
    // --- tuning
    bool DebugLog = false;
    int32_t MaxStacks = 1;
    float EffectDuration = 5.f;
    bool StackableDuration = false;
    engine::Ref<BaseFX> VFX;

    float activationTime = 0.f;
    bool effectIsActive = false;
    // Game time at which the effect stops; 0 while it is not running.
    float timeToStop = 0.f;
    int32_t currStacks = 0;

    bool IsActive() const { return effectIsActive; }

    // Hands the timing to the visual.
    void OnStart() override;
    // The automatic stop, while active.
    void OnPhysicsStep() override;
    virtual void StartEffect();
    virtual void StopEffect();
    // The change for the stack count now in currStacks.
    virtual void AddStackEffect() {}
    // Undoes every stack's change.
    virtual void ClearStacksEffects() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &BaseBuff::DebugLog);
        v.Field("MaxStacks", &BaseBuff::MaxStacks);
        v.Field("EffectDuration", &BaseBuff::EffectDuration);
        v.Field("StackableDuration", &BaseBuff::StackableDuration);
        v.Field("VFX", &BaseBuff::VFX);
    }

protected:
    static float Now();
};

}  // namespace game
