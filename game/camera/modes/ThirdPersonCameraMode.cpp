#include "game/camera/modes/ThirdPersonCameraMode.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "game/shell/GameManager.h"

namespace game {

void ThirdPersonCameraMode::OnStart() { instance.Reset(this); }

// Shown: the player is on foot. Hidden, the flag is left to the vehicle camera, which sets it
// while it shows a driven vehicle; gliding, ragdoll and shop cameras do not count as driving.
void ThirdPersonCameraMode::OnEnable() {
    if (GameManager* hub = GameManager::Instance()) hub->playerIsDriving = false;
}

Config* ThirdPersonCameraMode::FindConfiguration() { return FindConfig<ThirdPersonConfig>(); }

float ThirdPersonCameraMode::AutoResetTimeStep() const { return engine::Time::UnscaledDeltaTime(); }

std::optional<engine::Vec3> ThirdPersonCameraMode::OffsetOverride() const {
    if (offsetBool) return targetOffset;
    return std::nullopt;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonCameraMode, "ThirdPersonCameraMode");
