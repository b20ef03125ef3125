#pragma once
// Gives the main camera its per-layer cull distances at the start: 500 for most layers,
// farther for the terrain and the big static geometry, nearer for small things.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Camera.h"

namespace game {

class DistanceCullingManager : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;

    // The distances, layer by layer.
    static std::array<float, engine::Layers::kCount> CullDistances();

    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("mainCamera", &DistanceCullingManager::mainCamera);
    }
};

}  // namespace game
