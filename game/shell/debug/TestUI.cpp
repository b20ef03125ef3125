/*
 * The Work, Rotate and RotateCanvas commands only flip flags; OnFrame reads them, so each effect
 * runs until its command is called again.
 */
#include "game/shell/debug/TestUI.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::TestUI, "TestUI");

namespace game {

void TestUI::OnFrame() {
    if (work) {
        timer += engine::Time::DeltaTime();
        if (timer >= 1.f) {
            // Starting again from 0 drops the overshoot: a timer at 1.02 loses 0.02, so the lines
            // come slightly over a second apart.
            timer = 0.f;
            if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(MessageType::Gems, "geeeeems");
        }
    }
    if (rotate)
        if (engine::SceneObject* o = UIObject.Live()) o->GetTransform().Rotate({0.f, 0.f, 15.f});
    if (rotateCanvas)
        if (engine::SceneObject* o = UIObjectOnCanvas.Live()) o->GetTransform().Rotate({0.f, 0.f, 10.f});
}

}  // namespace game
