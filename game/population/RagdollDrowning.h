#pragma once
// Keeps a ragdoll that fell into water floating at the surface, and sends it back to the
// pool once the hero cannot see it any more. Added to the hips at run time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Body.h"

namespace game {

class RagdollDrowning : public engine::Component {
public:
    // The name holds a Cyrillic "с".
    static constexpr float FloatingForсe = 1100.f;
    static constexpr float ClampVelocity = 0.5f;

    float waterHight = 0.f;
    engine::Ref<engine::Body> hips;
    bool isInit = false;

    // Starts floating the hips (stopped) at the water height.
    void Init(engine::Body* hipsBody, float waterHeight);

    void OnDisable() override { isInit = false; }
    void OnPhysicsStep() override;
};

}  // namespace game
