#pragma once
// Keeps the follow camera out of walls and the hero in view. Each physics step a mode asks
// how far back from its look point the camera may stand (the collision distance) and how
// far the look point must slide toward the hero's head because something lies between the
// two (the target ratio). The near clip plane is shortened while the camera is very close.
// Its values come from the CollisionConfig on the same object.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/collision/ViewCollision.h"

namespace engine {
class Camera;
}

namespace game {

class CollisionConfig;

class CameraCollision : public engine::Component {
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    static CameraCollision* Instance() { return instance.Live(); }

    bool Enabled = true;
    float standartNeapClipPlane = 0.f;
    float cameraNearClipPlanes = 0.f;
    void OnCreate() override;
    void OnStart() override;

    // collisionTarget in 0..1 (1: the look point stays at cameraTarget, 0: it moves to
    // targetHead); collisionDistance: the distance the camera may keep.
    void ProcessCollision(const engine::Vec3& cameraTarget, const engine::Vec3& targetHead, const engine::Vec3& dir,
                          float distance, float& collisionTarget, float& collisionDistance);

    float GetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;
    float GetRaycastTolerance() const;
    ViewCollision::CollisionClass GetCollisionClass(const engine::Collider& collider) const;
    void SetCollisionConfig(const std::string& modeName);
    void Enable(bool enable) { Enabled = enable; }

    // The rendering camera: the camera manager's (the scene's main camera without one).
    engine::Ref<engine::Camera> camera;
    CollisionConfig* config = nullptr;

private:
    ViewCollision& Algorithm();
    float Value(const char* key, float fallback) const;

    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    std::string loggedAlgorithm;
    static engine::Ref<CameraCollision> instance;
};

}  // namespace game
