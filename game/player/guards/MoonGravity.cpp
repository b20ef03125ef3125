/*
 * While switched on, each physics step adds a force against the world's gravity that cancels the
 * part above the moon's, scaled by mass so that heavy and light bodies fall alike.
 */
#include "game/player/guards/MoonGravity.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(game::MoonGravity, "MoonGravity");

namespace game {

glm::vec3 MoonGravity::MoonForce(const glm::vec3& gravity, float mass) {
    const float g = glm::length(gravity);
    // Already weaker than the moon's: nothing to take away.
    if (!(g > MoonSurfaceGravity)) return glm::vec3(0.f);
    // For gravity 9.81 and mass 80 this is (9.81 - 1.62) x 80 = 655.2, pointing up.
    return -gravity / g * (g - MoonSurfaceGravity) * mass;
}

void MoonGravity::OnStart() {
    if (engine::Button* b = button.Live()) b->OnClick().AddListener(this, [this] { ToggleMoonGravity(); });
}

void MoonGravity::OnPhysicsStep() {
    if (!isMoonGravityEnabled) return;
    engine::Body* body = rb.Live();
    // A body that gravity doesn't pull would be driven upwards by the counterforce.
    if (!body || !body->UseGravity()) return;
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(Owner().GetWorld());
    if (!physics) return;
    body->AddForce(MoonForce(physics->Gravity(), body->Mass()));
}

}  // namespace game
