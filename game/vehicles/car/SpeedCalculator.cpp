/*
 * Turns the velocity of the body on the same object into miles per hour on every physics step, for
 * the Speed field and an optional text.
 */
#include "game/vehicles/car/SpeedCalculator.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(game::SpeedCalculator, "SpeedCalculator");

namespace game {

void SpeedCalculator::OnPhysicsStep() {
    if (!body.Get()) body.Reset(GetComponent<engine::Body>());
    const engine::Body* b = body.Get();
    if (!b) return;
    // The length covers all three axes, so falling counts too: 10 metres per second gives 22.37,
    // shown as 22.
    Speed = glm::length(b->Velocity()) * MilesPerHourPerMetrePerSecond;
    if (engine::Text* text = SpeedText.Get()) text->SetText(engine::FixedNumberText(Speed, 0));
}

}  // namespace game
