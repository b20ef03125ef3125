/*
 * Passes a body part's meshes to the CarDamage found at or above it.
 */
#include "game/vehicles/damage/CarBodyParts.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicles/damage/CarDamage.h"

ENGINE_REGISTER_COMPONENT(game::CarBodyParts, "CarBodyParts");

namespace game {

void CarBodyParts::OnEnable() {
    CarDamage* damage = GetComponentInParent<CarDamage>();
    if (!damage) return;
    // AddMesh skips null and known meshes, so empty slots and repeated enabling add nothing twice.
    for (const auto& mesh : meshRenderers) damage->AddMesh(mesh.Get());
}

}  // namespace game
