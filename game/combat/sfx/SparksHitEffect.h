#pragma once
// The scene's sparks where a hit lands on metal.

#include "engine/core/Object.h"
#include "game/combat/sfx/BaseHitEffect.h"

namespace game {

class SparksHitEffect : public BaseHitEffect {
public:
    // The scene's instance, or null when it has none.
    static SparksHitEffect* Instance() { return instance.Get(); }

    void OnCreate() override;
    // Moves the effect to the position and plays it.
    void Emit(const glm::vec3& position) override;

private:
    static inline engine::Ref<SparksHitEffect> instance;
};

}  // namespace game
