#pragma once
// What follows the hero's death. So far: the special ragdolls chosen by the kind of the
// killing blow (a burnt body after an explosion, for instance). One per game scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/DamageType.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerDieManager : public engine::Component {
public:
    // Seconds before the death event; radius of the clean-up around the dead hero.
    static constexpr float DeadEventDelay = 2.f;
    static constexpr float ClearAroundRadius = 160.f;

    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ref<engine::SceneObject> ChangedRagdoll;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("LastHitDamageType", &RagdolChanger::LastHitDamageType);
            v.Field("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
        }
    };

    std::vector<RagdolChanger> RagdolChangers;

    // The registered manager, else the first one in the scene; null when there is none.
    static PlayerDieManager* Instance();

    // The ragdoll template of the first changer for that damage type; null when none.
    engine::SceneObject* GetSpecificRagdoll(DamageType type) const;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RagdolChangers", &PlayerDieManager::RagdolChangers);
    }

private:
    static inline engine::Ref<PlayerDieManager> instance;
};

}  // namespace game
