#include "game/services/AdsManager.h"

#include <string>

#include "engine/platform/Log.h"

namespace game {

void AdsManager::LogEvent(std::string_view name) { engine::Log::Info("Events: " + std::string(name)); }

}  // namespace game
