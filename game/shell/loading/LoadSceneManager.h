#pragma once
// The splash screen's one job: `delay` seconds after it starts, the menu scene loads. The
// menu answers to its old splash name "MainMenu" as well as to its own, "Menu".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class LoadSceneManager : public engine::Component {
public:
    static constexpr const char* OldMenuName = "MainMenu";

    float delay = 3.f;
    std::string sceneName = OldMenuName;

    void OnStart() override;

    // The scene `name` stands for: the menu's own name for "MainMenu", otherwise `name`.
    static std::string SceneFor(const std::string& name);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("delay", &LoadSceneManager::delay);
        v.Field("sceneName", &LoadSceneManager::sceneName);
    }

private:
    engine::Routine LoadRoutine();
};

}  // namespace game
