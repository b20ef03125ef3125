/*
 * Answers the camera modes' collision queries and adjusts the near clip plane to the result.
 * OnCreate finds the camera and the config and builds the target check plus three view algorithms;
 * OnStart sets the standard clip plane. ProcessCollision first slides the look point toward the
 * head, then measures the free distance from that point with the configured algorithm. The speed,
 * offset and tag getters read the same config.
 */
#include "game/camera/collision/CameraCollision.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/config/CollisionConfig.h"

namespace game {

engine::Ref<CameraCollision> CameraCollision::instance;

void CameraCollision::OnCreate() {
    instance.Reset(this);
    Enabled = true;
    CameraManager* manager = CameraManager::Instance();
    // A manager that has no camera yet is treated like a missing manager: the main camera is used.
    camera.Reset(manager && manager->GetCamera() ? manager->GetCamera() : engine::Camera::Main());
    config = Owner().GetComponent<CollisionConfig>();
    if (!config) {
        engine::Log::Error("CameraCollision on '" + Owner().Name() +
                           "' has no CollisionConfig: the camera passes through walls");
        // The algorithm pointers stay null on this path; the config check in ProcessCollision
        // keeps them from being dereferenced.
        return;
    }
    targetCollision = std::make_unique<TargetCollision>(*config);
    simpleCollision = std::make_unique<SimpleCollision>(*config);
    sphericalCollision = std::make_unique<SphericalCollision>(*config);
    volumetricCollision = std::make_unique<VolumetricCollision>(*config);
}

void CameraCollision::OnStart() {
    standartNeapClipPlane = Value("NearClipPlane", 0.01f);
    if (engine::Camera* c = camera.Live()) c->NearClipPlane = standartNeapClipPlane;
    // Mirrors the value last chosen for the camera, so ProcessCollision can tell when a change is
    // due.
    cameraNearClipPlanes = standartNeapClipPlane;
}

float CameraCollision::Value(const char* key, float fallback) const {
    // The fallback covers only a missing config; with one present, whatever it returns for the key
    // is used.
    return config ? config->GetFloat(key) : fallback;
}

ViewCollision& CameraCollision::Algorithm() {
    // Requires a non-null config. The name is looked up on each call, so the choice is not fixed
    // at creation.
    const auto name = config->GetSelection("CollisionAlgorithm");
    if (name == "Spherical") return *sphericalCollision;
    if (name == "Volumetric") return *volumetricCollision;
    if (name != "Simple") {
        const std::string shown = name ? std::string(*name) : std::string("<none>");
        // Remembers the last bad name so that a query repeated every step warns once, and again
        // only when a different unknown name turns up.
        if (shown != loggedAlgorithm) {
            engine::Log::Warning("Camera collision: unknown \"CollisionAlgorithm\" '" + shown + "', using Simple");
            loggedAlgorithm = shown;
        }
    }
    return *simpleCollision;
}

void CameraCollision::ProcessCollision(const engine::Vec3& cameraTarget, const engine::Vec3& targetHead,
                                       const engine::Vec3& dir, float distance, float& collisionTarget,
                                       float& collisionDistance) {
    if (!Enabled || !config) {
        // Ratio 1 and the full distance mean no correction at all.
        collisionTarget = 1.f;
        collisionDistance = distance;
        return;
    }
    collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
    // The distance has to be measured from the slid look point, so the ratio is computed first. A
    // ratio of 0.25 puts the start a quarter of the way from the head to the camera target.
    const engine::Vec3 from = targetHead + (cameraTarget - targetHead) * collisionTarget;
    collisionDistance = Algorithm().Process(from, dir, distance);

    // A distance of 1.5 selects 0.07, while exactly 2.0 already selects the standard value.
    const float wanted =
        collisionDistance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes : standartNeapClipPlane;
    if (wanted != cameraNearClipPlanes) {
        if (engine::Camera* c = camera.Live()) c->NearClipPlane = wanted;
        cameraNearClipPlanes = wanted;
    }
}

float CameraCollision::GetClipSpeed() const { return Value("ClipSpeed", 0.05f); }
float CameraCollision::GetReturnSpeed() const { return Value("ReturnSpeed", 0.4f); }
float CameraCollision::GetTargetClipSpeed() const { return Value("TargetClipSpeed", 0.1f); }
float CameraCollision::GetReturnTargetSpeed() const { return Value("ReturnTargetSpeed", 0.1f); }
float CameraCollision::GetHeadOffset() const { return Value("HeadOffset", 1.6f); }
float CameraCollision::GetRaycastTolerance() const { return Value("RaycastTolerance", 0.5f); }

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const engine::Collider& collider) const {
    auto tag = [&](const char* key, const char* fallback) -> std::string_view {
        auto v = config ? config->GetString(key) : std::nullopt;
        // The built-in tag is used both without a config and when the config yields no string for
        // the key.
        return v ? *v : fallback;
    };
    return ViewCollision::GetCollisionClass(collider, tag(TargetCollision::Ignorecollisiontag, "Player"),
                                            tag(TargetCollision::Transparentcollisiontag, "CameraTransparent"));
}

void CameraCollision::SetCollisionConfig(const std::string& modeName) {
    if (config) config->SetCameraMode(modeName);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraCollision, "CameraCollision");
