/*
 * Builds a table of cull distances indexed by layer and hands it to the main camera at start, if
 * that camera is live.
 */
#include "game/runtime/helpers/DistanceCullingManager.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::DistanceCullingManager, "DistanceCullingManager");

namespace game {

std::array<float, engine::Layers::kCount> DistanceCullingManager::CullDistances() {
    std::array<float, engine::Layers::kCount> distances;
    // The fill comes first: it gives every layer a value, and the lines below override single
    // ones.
    distances.fill(500.f);
    distances[8] = 15000.f;
    distances[12] = 200.f;
    distances[14] = 1800.f;
    distances[27] = 400.f;
    distances[30] = 15000.f;
    return distances;
}

void DistanceCullingManager::OnStart() {
    if (engine::Camera* camera = mainCamera.Live()) camera->LayerCullDistances = CullDistances();
}

}  // namespace game
