#pragma once
// A button's way to another scene: `Load()` waits `Delay` seconds and then hands the scene to
// the background loader when there is one, or loads it at once, telling the menu which panel
// to open first (`MenuState`, when not None).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "game/runtime/Constants.h"
#include "game/runtime/scenes/AsyncSceneLoader.h"

namespace game {

class LoadSceneController : public engine::Component {
public:
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    float Delay = 0.f;

    // The wait runs on real time, so a button on a panel that paused play still loads.
    void Load();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SceneToLoad", &LoadSceneController::SceneToLoad);
        v.Field("MenuState", &LoadSceneController::MenuState);
        v.Field("Loader", &LoadSceneController::Loader);
        v.Field("Delay", &LoadSceneController::Delay);
        v.Method("Load", &LoadSceneController::Load);
    }

private:
    engine::Routine LoadRoutine();
};

}  // namespace game
