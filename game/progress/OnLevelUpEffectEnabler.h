#pragma once
// The effect shown over the hero at a level-up. It follows the level manager's level-up
// callback; it is not shown while the hero is in a vehicle, and it ends on its own through an
// AutoDisable on the effect (added when the effect has none).

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

class OnLevelUpEffectEnabler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Effect;

    // Hides the effect and gives it its AutoDisable.
    void OnCreate() override;
    // Follows the level-ups (once every manager of the scene exists).
    void OnStart() override;
    // Shows the effect unless the hero is in a vehicle.
    void Activate();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Effect", &OnLevelUpEffectEnabler::Effect);
        v.Method("Activate", &OnLevelUpEffectEnabler::Activate);
    }
};

}  // namespace game
