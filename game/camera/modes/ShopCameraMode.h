#pragma once
// The ammunition shop's camera: it glides toward a viewpoint beside the shown item, covering
// a fixed share of the remaining way each frame (not scaled by time). It has no
// configurations.

#include "engine/core/Object.h"
#include "game/camera/CameraMode.h"

namespace engine {
class SceneObject;
}

namespace game {

class ShopCameraMode : public CameraMode {
public:
    static constexpr const char* PositionFinderName = "Position Finder";

    float CameraSpeed = 0.01f;
    engine::Ref<engine::SceneObject> positionFinder;

    Modes::Type Type() const override { return Modes::Type::Shop; }
    void Init() override;
    void SetCameraTarget(engine::Transform* target) override;
    void SetCameraConfigMode(const std::string& modeName) override { (void)modeName; }
    void GameUpdate() override;

    // Places the viewpoint under the target's parent at local (-2, y, z) of the target,
    // turned like it and looking at it; made on first use.
    void PositionFinderInit();

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        v.Field("CameraSpeed", &ShopCameraMode::CameraSpeed);
    }
};

}  // namespace game
