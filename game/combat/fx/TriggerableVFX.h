#pragma once
// Particle systems switched on and off by game events: stopped at the start, then the kind
// subscribes to its events; stopped again, and unsubscribed, when destroyed.
// VFXTriggerableOnFly plays while the hero is in super flight.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class AnimationController;
class Player;

class TriggerableVFX : public engine::Component {
public:
    bool ShowDebug = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;

    void StartVFX();
    void StopVFX();
    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}

    void OnStart() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShowDebug", &TriggerableVFX::ShowDebug);
        v.Field("ParticleSystems", &TriggerableVFX::ParticleSystems);
    }
};

class VFXTriggerableOnFly : public TriggerableVFX {
public:
    // Plays at once when the hero already flies, then follows his super flight.
    void OnStart() override;
    // Start and stop of the super flight start and stop the particles; the hero's switching
    // off and on stops them.
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;

private:
    // The hero, or null.
    static Player* Hero();

    engine::Ref<Player> subscribedHero;
    engine::Ref<AnimationController> subscribedController;
};

}  // namespace game
