/*
 * Collects the bodies anew on each call, so bodies added since the last one are pushed too.
 */
#include "game/player/body/ApplyForceToRagdoll.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::ApplyForceToRagdoll, "ApplyForceToRagdoll");

namespace game {

void ApplyForceToRagdoll::AddForce() {
    engine::Log::Info("ADding force");
    // The direction is not normalised: its length scales the impulse along with forceAmount.
    for (engine::Body* body : GetComponentsInChildren<engine::Body>())
        body->AddForce(forceAmount * forceDirection, engine::ForceMode::Impulse);
}

}  // namespace game
