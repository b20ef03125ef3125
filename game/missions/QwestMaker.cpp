/*
 * Loads the mission file when the component starts, or again on Rebuild, and gives the missions to
 * the game-event manager.
 */
#include "game/missions/QwestMaker.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestFile.h"

ENGINE_REGISTER_COMPONENT(game::QwestMaker, "QwestMaker");

namespace game {

void QwestMaker::OnStart() { Rebuild(); }

void QwestMaker::Rebuild() {
    GameEventManager* events = GetComponentInParent<GameEventManager>();
    if (!events) events = GameEventManager::InstanceOrNull();
    if (!events) {
        engine::Log::Error("GameEventManager not found");
        return;
    }
    // An empty MissionFile takes the same path as a failed load: it is logged, and the manager
    // keeps what it had.
    const std::optional<std::string> text = MissionFile.empty() ? std::nullopt : engine::Files::LoadTextResource(MissionFile);
    if (!text) {
        engine::Log::Error("QwestContainer not found: no mission file \"" + MissionFile + "\"");
        return;
    }
    QwestFile file = QwestFile::Read(*text, MissionFile);
    // The roots point to missions owned by the moved list; moving it leaves those objects in
    // place.
    events->LoadQwests(std::move(file.all), file.roots);
}

}  // namespace game
