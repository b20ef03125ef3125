/*
 * Runs a short countdown under a held pause. OnStart takes the pause and shows the loading text,
 * OnFrame renews the pause and swaps the texts when the timer runs out, and okButtonCLicked
 * releases the pause and destroys the owner.
 */
#include "game/services/rating/IOSRateMenuSupportManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"

ENGINE_REGISTER_COMPONENT(game::IOSRateMenuSupportManager, "IOSRateMenuSupportManager");

namespace game {

namespace {
void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->Owner().SetActive(shown);
}
}  // namespace

void IOSRateMenuSupportManager::OnStart() {
    GameplayUtils::PauseGame(PauseOwner);
    SetShown(txt_Loading, true);
    SetShown(txt_Ok, false);
}

void IOSRateMenuSupportManager::OnFrame() {
    if (closed_) return;
    // Play stays held while the screen is up, whoever else resumes theirs.
    if (!GameplayUtils::IsPausedBy(PauseOwner)) GameplayUtils::PauseGame(PauseOwner);
    // Below zero means the swap is done, so a starting timer must be zero or more for the OK to
    // appear.
    if (timer < 0.f) return;
    // In unscaled time the default of 1 runs out after about 0.83 seconds, 1 / 1.2.
    timer -= TimerPace * engine::Time::UnscaledDeltaTime();
    if (timer < 0.f) {
        SetShown(txt_Loading, false);
        SetShown(txt_Ok, true);
    }
}

void IOSRateMenuSupportManager::OnDestroy() { GameplayUtils::ResumeGame(PauseOwner); }

void IOSRateMenuSupportManager::okButtonCLicked() {
    // Set before the resume, so that a further OnFrame before the object goes does not take the
    // pause again.
    closed_ = true;
    GameplayUtils::ResumeGame(PauseOwner);
    Owner().GetWorld().Destroy(&Owner());
}

}  // namespace game
