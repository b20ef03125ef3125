/*
 * Turns taps on star images into a chosen index and acts on it. OnStart pauses play, locks the
 * rate button and hooks each star's click to starsClicked, which sets index, repaints the stars
 * and unlocks the button. rateInStoreClicked then reads index, and both it and laterBtnClicked end
 * by releasing the pause and destroying the dialog's owner.
 */
#include "game/services/rating/NativeAndroidRateDialogListener.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdConstants.h"
#include "game/services/AdController.h"
#include "game/services/InappReviewManager.h"

ENGINE_REGISTER_COMPONENT(game::NativeAndroidRateDialogListener, "NativeAndroidRateDialogListener");

namespace game {

std::optional<int32_t> NativeAndroidRateDialogListener::StarNumber(std::string_view name) {
    // Only the first run of digits counts: "Star 3 (2)" gives 3.
    const size_t first = name.find_first_of("0123456789");
    if (first == std::string_view::npos) return std::nullopt;
    // However long the digits run, the number stops growing past the stars.
    int32_t number = 0;
    // For "12" the steps are 1, then min(12, 5) = 5. Once at 5 it stays there, since a further
    // digit makes at least 50 before the cut, and so a long run cannot overflow.
    for (size_t i = first; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        number = std::min(number * 10 + (name[i] - '0'), StarCount);
    return number;
}

void NativeAndroidRateDialogListener::OnStart() {
    GameplayUtils::PauseGame(PauseOwner);
    // Locked until a numbered star is tapped, so that the starting index of 1 does not pass for
    // the player's choice.
    if (engine::Button* rate = rateButton.Get()) rate->Interactable = false;
    if (engine::Text* t = title.Get()) t->SetText("Enjoying " + engine::Application::ProductName());
    // A star's click says which star it is: the click calls of the content carry nothing.
    const engine::Ref<NativeAndroidRateDialogListener> self(this);
    for (const engine::Ref<engine::Image>& star : stars) {
        engine::Image* image = star.Get();
        engine::Button* button = image ? image->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The listener looks up both the dialog and the star at the click; a null dialog is
        // skipped here and a null star in starsClicked.
        const engine::Ref<engine::SceneObject> object(&image->Owner());
        button->OnClick().AddListener(this, [self, object] {
            if (NativeAndroidRateDialogListener* dialog = self.Get()) dialog->starsClicked(object.Get());
        });
    }
}

// Covers a dialog removed without either button; after a button the pause has already been
// released.
void NativeAndroidRateDialogListener::OnDestroy() { GameplayUtils::ResumeGame(PauseOwner); }

void NativeAndroidRateDialogListener::starsClicked(engine::SceneObject* star) {
    if (!star) return;
    const std::optional<int32_t> number = StarNumber(star->Name());
    if (!number) {
        engine::Log::Warning("Rate dialog: the star \"" + star->Name() + "\" has no number in its name; the tap is ignored");
        return;
    }
    if (*number >= StarCount)
        engine::Log::Warning("Rate dialog: the star \"" + star->Name() + "\" is past the five stars; taken as the fifth");
    // A name of "7" comes back from StarNumber as 5, is warned about, and ends as index 4.
    index = std::min(*number, StarCount - 1);
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* image = stars[i].Get();
        // Lighting goes by position in the stars list, while index comes from the name, so the
        // list must run in the same order as the names. With index 2, entries 0 to 2 take the lit
        // look.
        const engine::Image* look = (int32_t(i) <= index ? activeStar : passiveStar).Get();
        if (!image || !look) continue;
        image->SetSprite(look->GetSprite());
        image->SetColor(look->GetColor());
    }
    if (engine::Button* rate = rateButton.Get()) rate->Interactable = true;
    // The closing words belong to a good rating only: they go again when fewer stars are chosen.
    if (engine::SceneObject* panel = finalPanel.Get()) panel->SetActive(index >= GoodRating);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    if (index >= GoodRating) {
        // The store's sheet takes the player out of the game: no app-open ad on the way back.
        AdConstants::IsAdWasShowing = true;
        if (AdController* ads = AdController::instance.Get())
            if (InappReviewManager* review = ads->GetComponent<InappReviewManager>()) review->showRateMenu();
        AdConstants::userHasRatedApp();
    }
    laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
    GameplayUtils::ResumeGame(PauseOwner);
    Owner().GetWorld().Destroy(&Owner());
}

}  // namespace game
