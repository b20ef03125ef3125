#pragma once
// The scene's standalone blood, played at a point on request at every graphics quality. With
// blood templates set, each request takes a random one from the pool for 5 s; without, the
// effect's own emitters play.

#include <vector>

#include "engine/core/RefCodec.h"
#include "game/combat/sfx/SceneEmitter.h"

namespace game {

class BloodSFX : public SceneEmitter<BloodSFX> {
public:
    // Seconds a blood template stays before it goes back to the pool.
    static constexpr float BloodTemplateLifeTime = 5.f;

    std::vector<engine::TemplateRef> BloodSFXPrefabs;

    void Emit(const glm::vec3& position) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("BloodSFXPrefabs", &BloodSFX::BloodSFXPrefabs);
    }
};

}  // namespace game
