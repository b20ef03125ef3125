/*
 * Keeps a helper object as the viewpoint and moves the camera toward its position and rotation in
 * GameUpdate. PositionFinderInit places that object from Init and again from SetCameraTarget;
 * without a live target it leaves the helper alone, and without a helper or camera GameUpdate does
 * nothing.
 */
#include "game/camera/modes/ShopCameraMode.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PositionFinderInit();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    PositionFinderInit();
}

void ShopCameraMode::PositionFinderInit() {
    engine::Transform* target = Target.Live();
    if (!target) return;
    if (!positionFinder.Live()) positionFinder.Reset(&engine::World::Current().CreateObject(PositionFinderName));
    engine::Transform& finder = positionFinder->GetTransform();
    finder.SetParent(target->Parent(), false);
    finder.SetLocalRotation(target->LocalRotation());
    const engine::Vec3 local = target->LocalPosition();
    // The x is replaced, not shifted: a target at local (5, 1, 3) gives (-2, 1, 3).
    finder.SetLocalPosition({-2.f, local.y, local.z});
    finder.LookAt(*target);
}

void ShopCameraMode::GameUpdate() {
    engine::SceneObject* finder = positionFinder.Live();
    engine::Camera* c = camera.Live();
    if (!finder || !c) return;
    engine::Transform& t = c->GetTransform();
    const engine::Transform& goal = finder->GetTransform();
    // At 0.01 a gap of 10 units shrinks to 9.9, then to 9.801; the clamp keeps the position from
    // overshooting.
    const float share = std::clamp(CameraSpeed, 0.f, 1.f);
    t.SetPosition(t.Position() + (goal.Position() - t.Position()) * share);
    t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), goal.Rotation(), CameraSpeed));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ShopCameraMode, "ShopCameraMode");
