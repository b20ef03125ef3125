#pragma once
// A weapon lying in the street: it shows one of its weapon models (a random one, unless it
// stands for a fixed weapon-wheel slot) and, when the hero's pick-up sensor walks into it on
// foot, offers that weapon for a rewarded video, with play paused. A watched video puts the
// weapon into its slot and takes the gun from the street; walking out again withdraws the
// offer it made.
//
// A random gun without models, or whose shown model has no slot in `randomGunIds`, is logged
// and offers nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Collider;
}

namespace game {

class ActivateGun : public engine::Component {
public:
    // --- fields, in declaration order
    // The weapon-wheel slot offered; 0: one of the models below, chosen at start.
    int32_t gunId = 0;
    // The slot of each model, by index.
    std::vector<int32_t> randomGunIds;
    // The model shown.
    int32_t activateGun = 0;
    std::vector<engine::Ref<engine::SceneObject>> guns;
    bool IsDebug = false;

    // The slot this gun offers, or -1 (logged) when it has none.
    int32_t OfferedSlot() const;

    void OnStart() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("gunId", &ActivateGun::gunId);
        v.Field("randomGunIds", &ActivateGun::randomGunIds);
        v.Field("activateGun", &ActivateGun::activateGun);
        v.Field("guns", &ActivateGun::guns);
        v.Field("IsDebug", &ActivateGun::IsDebug);
    }
};

}  // namespace game
