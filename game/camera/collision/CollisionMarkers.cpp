/*
 * Decides whether an object's collision exemption applies, taking the current mode from the camera
 * manager and passing its kind to the list check; an empty list accepts any mode.
 */
#include "game/camera/collision/CollisionMarkers.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"

namespace game {

bool IgnoreCollision::IsWorkingFor(std::optional<Modes::Type> current) const {
    if (NeededCameraMods.empty()) return true;
    return current && std::find(NeededCameraMods.begin(), NeededCameraMods.end(), *current) != NeededCameraMods.end();
}

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    const CameraManager* manager = CameraManager::Instance();
    const CameraMode* current = manager ? manager->GetCurrentCameraMode() : nullptr;
    // A missing manager and a manager without a current mode both become an empty optional, which
    // only an empty list accepts.
    return IsWorkingFor(current ? std::optional(current->Type()) : std::nullopt);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::IgnoreCollision, "IgnoreCollision");
ENGINE_REGISTER_COMPONENT(game::TransparentCollision, "TransparentCollision");
