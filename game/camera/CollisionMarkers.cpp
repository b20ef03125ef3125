/*
 * Decides whether an object's collision exemption applies: an empty mode list covers every mode,
 * otherwise the mode kind read from the live CameraCollision has to be listed.
 */
#include "game/camera/CollisionMarkers.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "game/camera/CameraCollision.h"

namespace game {

bool IgnoreCollision::IsWorkingFor(std::optional<Modes::Type> current) const {
    if (NeededCameraMods.empty()) return true;
    // With no current mode, a non-empty list never matches.
    return current && std::find(NeededCameraMods.begin(), NeededCameraMods.end(), *current) != NeededCameraMods.end();
}

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    CameraCollision* collision = CameraCollision::Instance();
    return IsWorkingFor(collision ? collision->CurrentModeType : std::nullopt);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::IgnoreCollision, "IgnoreCollision");
ENGINE_REGISTER_COMPONENT(game::TransparentCollision, "TransparentCollision");
