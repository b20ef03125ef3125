#pragma once
// The scene's blood where a hit lands on flesh. It shows nothing at the lowest graphics
// quality. With blood templates set, each hit takes a random one from the pool for half a
// second; without, the effect's own emitters play.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/sfx/BaseHitEffect.h"

namespace game {

class BloodHitEffect : public BaseHitEffect {
public:
    // Seconds a blood template stays before it goes back to the pool.
    static constexpr float BloodTemplateLifeTime = 0.5f;

    std::vector<engine::TemplateRef> BloodSFXPrefabs;

    // The scene's instance, or null when it has none.
    static BloodHitEffect* Instance() { return instance.Get(); }

    void OnCreate() override;
    void Emit(const glm::vec3& position) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("BloodSFXPrefabs", &BloodHitEffect::BloodSFXPrefabs);
    }

private:
    static inline engine::Ref<BloodHitEffect> instance;
};

}  // namespace game
