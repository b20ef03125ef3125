#pragma once
// The scene's blood where a hit lands on flesh. With blood templates set, each hit takes a
// random one from the pool for half a second.

#include "engine/core/Object.h"
#include "game/combat/BaseHitEffect.h"

namespace game {

class BloodHitEffect : public BaseHitEffect {
public:
    // The scene's instance, or null when it has none.
    static BloodHitEffect* Instance() { return instance.Get(); }

    void OnCreate() override;
    // Moves the effect to the position and plays it.
    void Emit(const glm::vec3& position) override;

private:
    static inline engine::Ref<BloodHitEffect> instance;
};

}  // namespace game
