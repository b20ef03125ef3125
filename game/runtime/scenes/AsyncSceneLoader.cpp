/*
 * Plays a spinner while a named scene loads: a repeating timer turns the angle, and a routine
 * beside it starts the load and copies its progress each frame until it is done.
 */
#include "game/runtime/scenes/AsyncSceneLoader.h"

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::AsyncSceneLoader, "AsyncSceneLoader");

namespace game {

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    InvokeRepeating("Spin", 0.5f, 0.1f, [this] { angle -= 5.f; });
    StartRoutine(LoadRoutine(scene));
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine AsyncSceneLoader::LoadRoutine(std::string scene) {
    co_await engine::WaitSeconds{0.5f};
    async = engine::SceneLibrary::Of(Owner().GetWorld()).LoadAsync(scene);
    engine::Log::Info("progress_" + engine::GeneralNumberText(async->Progress(), 7));
    while (!async->IsDone()) {
        progress = async->Progress();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
