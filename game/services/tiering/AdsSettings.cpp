/*
 * Writes the ad tiering settings to the log as JSON text between fixed markers, leaving the
 * settings unchanged.
 */
#include "game/services/tiering/AdsSettings.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::AdsSettings, "AdsSettings");

namespace game {

void AdsSettings::SaveJson() const {
    engine::Log::Info("Json String: " + DeviceSettingsText() + "\n ============= Json Ends here ==============");
}

}  // namespace game
