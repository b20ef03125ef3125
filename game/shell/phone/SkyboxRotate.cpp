/*
 * Sets the sky's rotation straight from the total game time, so no angle is accumulated: at 100
 * seconds it is 35.
 */
#include "game/shell/phone/SkyboxRotate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

ENGINE_REGISTER_COMPONENT(game::SkyboxRotate, "SkyboxRotate");

namespace game {

void SkyboxRotate::OnPhysicsStep() {
    if (const engine::MaterialPtr& sky = engine::RenderSettings::Current().skybox)
        sky->SetFloat("_Rotation", float(engine::Time::GameTime()) * DegreesPerSecond);
}

}  // namespace game
