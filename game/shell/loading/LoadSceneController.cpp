/*
 * Runs a scene change as a routine: wait, work out the scene's name from its enum value, then take
 * one of two loading paths. The choice of path is made after the wait.
 */
#include "game/shell/loading/LoadSceneController.h"

#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/shell/levels/MApplication.h"

ENGINE_REGISTER_COMPONENT(game::LoadSceneController, "LoadSceneController");

namespace game {

void LoadSceneController::Load() { StartRoutine(LoadRoutine()); }

engine::Routine LoadSceneController::LoadRoutine() {
    co_await engine::WaitRealSeconds{Delay};
    const std::string scene(engine::EnumName(SceneToLoad));
    if (AsyncSceneLoader* loader = Loader.Get()) {
        engine::Log::Info("loadingAsync_" + scene);
        loader->LoadScene(scene);
        co_return;
    }
    // Stored before the load, so that MenuPreSetter can find it when the menu scene is created.
    // None leaves any earlier request as it is.
    if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
    engine::Log::Info("loadingNormal_" + scene);
    engine::SceneLibrary::Of(Owner().GetWorld()).Load(scene);
}

}  // namespace game
