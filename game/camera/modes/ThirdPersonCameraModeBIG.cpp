/*
 * Answers the shared follow camera's two questions for this mode, namely which configuration it
 * reads and which clock runs its auto-reset countdown, here game time.
 */
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/camera/config/ThirdPersonConfigBIG.h"

namespace game {

Config* ThirdPersonCameraModeBIG::FindConfiguration() { return FindConfig<ThirdPersonConfigBIG>(); }

float ThirdPersonCameraModeBIG::AutoResetTimeStep() const { return engine::Time::DeltaTime(); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonCameraModeBIG, "ThirdPersonCameraModeBIG");
