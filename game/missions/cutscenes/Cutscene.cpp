/*
 * Tracks whether a step is playing and reports its end to the manager when asked to.
 */
#include "game/missions/cutscenes/Cutscene.h"

#include "engine/core/ComponentType.h"
#include "game/missions/cutscenes/CutsceneManager.h"

ENGINE_REGISTER_COMPONENT(game::Cutscene, "Cutscene");

namespace game {

void Cutscene::Init(CutsceneManager* manager) { mainManager.Reset(manager); }

void Cutscene::StartScene() { IsPlaying = true; }

void Cutscene::EndScene(bool isCheck) {
    // Cleared before the check, since CheckFrame looks for steps still playing and would otherwise
    // count this one.
    IsPlaying = false;
    if (!isCheck) return;
    if (CutsceneManager* manager = mainManager.Live()) manager->CheckFrame(this);
}

}  // namespace game
