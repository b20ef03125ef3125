/*
 * Runs two things side by side that meet in `current`: a routine that loads the scene and waits to
 * let it in, and a per-frame step that fills the bar.
 */
#include "game/runtime/scenes/SceneLoader.h"

#include <algorithm>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::SceneLoader, "SceneLoader");

namespace game {

void SceneLoader::OnEnable() {
    if (!fakeLoading) StartRoutine(LoadRoutine());
    current = 0.f;
}

engine::Routine SceneLoader::LoadRoutine() {
    co_await engine::NextFrame{};
    auto operation = engine::SceneLibrary::Of(Owner().GetWorld()).LoadAsync(engine::EnumName(sceneName));
    // Set before the wait loop, so a quick load cannot switch scenes ahead of the release
    // condition.
    operation->SetAllowSceneActivation(false);
    engine::Log::Info("Pro :" + engine::GeneralNumberText(operation->Progress(), 7));
    while (!operation->IsDone()) {
        // 0.9 is where a loaded scene waits for its activation.
        if (operation->Progress() >= 0.9f && ((startLoading && !isGamePlay) || current >= 99.9f))
            operation->SetAllowSceneActivation(true);
        co_await engine::NextFrame{};
    }
}

void SceneLoader::OnFrame() {
    if (!isGamePlay) return;
    // Each frame closes a share of the remaining gap: at 60 frames per second 3 / 60 = 0.05, so 0,
    // 5, 9.75. The clamp keeps a long frame from overshooting `total`.
    current += (total - current) * std::clamp(smoothTime * engine::Time::DeltaTime(), 0.f, 1.f);
    if (engine::Text* text = m_Text.Live()) text->SetText(engine::PaddedNumberText(current, 3) + "%");
    if (engine::Slider* slider = loadingSlider.Live()) slider->SetValue(current);
}

}  // namespace game
