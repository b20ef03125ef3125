/*
 * Starts the navigation build when the component is enabled; a world without a NavigationSystem is
 * left as it is.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshBuilder::OnEnable() {
    if (auto* nav = Owner().GetWorld().GetSystem<NavigationSystem>()) nav->BuildFromScene(Settings, Baked);
}

}  // namespace engine
