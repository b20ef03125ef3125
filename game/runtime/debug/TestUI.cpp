#include "game/runtime/debug/TestUI.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::TestUI, "TestUI");

namespace game {

void TestUI::OnFrame() {
    if (work) {
        timer += engine::Time::DeltaTime();
        if (timer >= 1.f) {
            timer = 0.f;
            // The "geeeeems" line of the gems kind goes to the message log once the game
            // shell has one.
        }
    }
    if (rotate)
        if (engine::SceneObject* o = UIObject.Live()) o->GetTransform().Rotate({0.f, 0.f, 15.f});
    if (rotateCanvas)
        if (engine::SceneObject* o = UIObjectOnCanvas.Live()) o->GetTransform().Rotate({0.f, 0.f, 10.f});
}

}  // namespace game
