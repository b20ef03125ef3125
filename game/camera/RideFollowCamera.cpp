/*
 * Places the game camera behind and above a followed transform. Follow stores the target and
 * framing and switches the camera manager to its None mode if it has one; AfterFrame then moves
 * the manager's camera every frame while a target and a camera exist.
 */
#include "game/camera/RideFollowCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

ENGINE_REGISTER_COMPONENT(game::RideFollowCamera, "RideFollowCamera");

namespace game {

void RideFollowCamera::Follow(engine::Transform* animal, float distance, float over) {
    target.Reset(animal);
    currentTarget.Reset(animal);
    defaultDistance = distance;
    height = over;
    // Makes the next placement a jump, so the view does not glide over from the previous subject.
    placed = false;
    CameraManager* cameras = CameraManager::Instance();
    if (animal && cameras && cameras->cameraModes.contains(Modes::Type::None)) cameras->SetMode(Modes::Type::None, true);
}

void RideFollowCamera::AfterFrame() {
    const engine::Transform* followed = currentTarget.Get();
    if (!followed) followed = target.Get();
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    if (!followed || !camera) return;
    glm::vec3 back = followed->Forward();
    back.y = 0.f;
    // A target facing straight up or down has no horizontal heading to normalise, so world +Z
    // stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 focus = followed->Position() + glm::vec3(0.f, height * 0.5f, 0.f);
    const glm::vec3 wanted = followed->Position() - back * defaultDistance + glm::vec3(0.f, height, 0.f);
    engine::Transform& view = camera->GetTransform();
    // At rate 6 and a 0.02 s frame the camera covers 12% of the gap; the clamp keeps a long frame
    // from overshooting.
    const float ease = placed ? std::clamp(followRate * engine::Time::DeltaTime(), 0.f, 1.f) : 1.f;
    placed = true;
    const glm::vec3 at = view.Position() + (wanted - view.Position()) * ease;
    view.SetPosition(at);
    if (glm::length(focus - at) > 1e-4f) view.SetRotation(engine::Quaternion::LookRotation(glm::normalize(focus - at)));
}

}  // namespace game
