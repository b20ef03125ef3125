#include "game/services/DeviceSettingsManager.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::DeviceSettingsManager, "DeviceSettingsManager");
