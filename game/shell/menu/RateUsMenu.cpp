/*
 * Runs the rating panel from opening to its delayed close. CheckScenerio shows it with all stars
 * dark and takes a pause under this component's own name; RateUs gives that pause back, lights the
 * stars, handles the answer and starts HideSoon.
 */
#include "game/shell/menu/RateUsMenu.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::RateUsMenu, "RateUsMenu");

namespace game {

namespace {
void ShowObject(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}
}  // namespace

void RateUsMenu::OnStart() { ShowObject(rateusBtn, AdConstants::shouldDisplayRateMenu()); }

// Gives the pause back if the component goes away while the panel is open; otherwise nothing here
// would be left to release it.
void RateUsMenu::OnDestroy() { GameplayUtils::ResumeGame(PauseOwner); }

void RateUsMenu::CheckScenerio() {
    if (!AdConstants::shouldDisplayRateMenu()) {
        engine::Log::Info("User has already rated");
        return;
    }
    ShowObject(rateUsPanel, true);
    MyAdsScript::ShowMRecAD("rateus_mrec");
    for (const engine::Ref<engine::SceneObject>& star : goldenStars) ShowObject(star, false);
    // The panel's own pause: whoever else paused keeps theirs.
    GameplayUtils::PauseGame(PauseOwner);
}

void RateUsMenu::RateUs(int32_t stars) {
    GameplayUtils::ResumeGame(PauseOwner);
    // For a rating of 3, indexes 0 to 2 light up and 3 and 4 go dark.
    for (size_t i = 0; i < goldenStars.size(); ++i) ShowObject(goldenStars[i], int32_t(i) < stars);
    if (stars > 3) {
        MyAdsScript::PromptRateMenu();
        AdConstants::userHasRatedApp();
        ShowObject(rateusBtn, false);
    } else {
        // Switched off and on again so that an object already showing goes through its enabling
        // anew.
        ShowObject(rateUsThanks, false);
        ShowObject(rateUsThanks, true);
    }
    MyAdsScript::LogEvent(stars == 5 ? "Rate_US_5_Star" : stars == 4 ? "Rate_US_4_Star" : "Rate_US_Less_Then_4");
    StartRoutine(HideSoon());
}

engine::Routine RateUsMenu::HideSoon() {
    co_await engine::WaitSeconds{HideAfterSeconds};
    ShowObject(rateUsPanel, false);
    MyAdsScript::HideMrecAD();
}

}  // namespace game
