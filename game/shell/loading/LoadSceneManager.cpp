/*
 * Loads a named scene after a delay, in a routine begun by OnStart, with SceneFor translating the
 * name first.
 */
#include "game/shell/loading/LoadSceneManager.h"

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "game/runtime/Constants.h"

ENGINE_REGISTER_COMPONENT(game::LoadSceneManager, "LoadSceneManager");

namespace game {

std::string LoadSceneManager::SceneFor(const std::string& name) {
    return name == OldMenuName ? std::string(engine::EnumName(Constants::Scenes::Menu)) : name;
}

void LoadSceneManager::OnStart() { StartRoutine(LoadRoutine()); }

engine::Routine LoadSceneManager::LoadRoutine() {
    co_await engine::WaitSeconds{delay};
    // The name is read after the wait, so a change to sceneName during the delay still takes
    // effect.
    engine::SceneLibrary::Of(Owner().GetWorld()).Load(SceneFor(sceneName));
}

}  // namespace game
