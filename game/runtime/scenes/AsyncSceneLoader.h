#pragma once
// The plain background load behind the splash screen: half a second after it is asked, the
// named scene loads in the background and switches in as soon as it is ready, while a
// spinner angle turns.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneLoadOperation;
}

namespace game {

class AsyncSceneLoader : public engine::Component {
public:
    // The load's progress, 0..1.
    float progress = 0.f;
    // The spinner: 5 degrees less every 0.1 s, from 0.5 s after LoadScene.
    float angle = 0.f;
    // The running load, or none.
    std::shared_ptr<engine::SceneLoadOperation> async;

    // Starts the spinner and, after 0.5 s of game time, the load.
    void LoadScene(const std::string& scene);
    // Do nothing.
    void SetTexturesFromAtlas() {}
    void ShowElements() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("progress", &AsyncSceneLoader::progress);
        v.Field("angle", &AsyncSceneLoader::angle);
        v.Method("SetTexturesFromAtlas", &AsyncSceneLoader::SetTexturesFromAtlas);
        v.Method("ShowElements", &AsyncSceneLoader::ShowElements);
    }

private:
    engine::Routine LoadRoutine(std::string scene);
};

}  // namespace game
