/*
 * Puts one yes/no question on screen and carries its answer back through two stored callbacks.
 * DisplayOffer fills the texts, stores the callbacks and takes the pause token if play is running;
 * a click takes its callback out, runs it, and then closes the panel through HidePanel. A callback
 * may itself ask another question or destroy the panel, so both clicks compare the question
 * counter before and after it.
 */
#include "game/shell/UniversalYesNoPanel.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/SceneInstance.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::UniversalYesNoPanel, "UniversalYesNoPanel");

namespace game {

namespace {

void Show(const engine::Ref<engine::RectLayout>& part, bool show) {
    if (engine::RectLayout* p = part.Get()) p->Owner().SetActive(show);
}

}  // namespace

UniversalYesNoPanel* UniversalYesNoPanel::Instance() { return FindSceneInstance(instance); }

// The first live panel keeps the shared reference; a later one does not replace it.
void UniversalYesNoPanel::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void UniversalYesNoPanel::OnDestroy() {
    // A question left open must not keep play paused.
    if (timeWasFrozen) GameplayUtils::ResumeGame(PauseToken);
    timeWasFrozen = false;
    if (instance.Get() == this) instance.Reset();
}

bool UniversalYesNoPanel::IsShown() const {
    const engine::RectLayout* body = Content.Get();
    return body && body->Owner().ActiveSelf();
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                                       Action onNoAction, bool disableYesBitton) {
    ++questions;
    Show(Content, true);
    Show(HeaderContent, !header.empty());
    if (engine::Text* text = HeaderText.Get()) text->SetText(header);
    if (engine::Text* text = MessageText.Get()) text->SetText(message);
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    if (engine::Button* yes = YesButton.Get()) yes->Interactable = !disableYesBitton;
    // The flag is set here but not cleared when play is already paused: a second question asked
    // over the first finds play paused by this panel's own token, and HidePanel must still give
    // that token back.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame(PauseToken);
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction) {
    DisplayOffer(std::string(), message, std::move(onYesAction), nullptr, false);
}

void UniversalYesNoPanel::YesClick() {
    const engine::Ref<UniversalYesNoPanel> self(this);
    const uint64_t asked = questions;
    // Taken first: the answer runs once, and may ask the next question or destroy the panel.
    Action yes = std::move(currentYesAction);
    // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
    currentYesAction = nullptr;
    currentNoAction = nullptr;
    if (yes) yes();
    if (self.Get() && questions == asked) HidePanel();
}

void UniversalYesNoPanel::NoClick() {
    const engine::Ref<UniversalYesNoPanel> self(this);
    const uint64_t asked = questions;
    Action no = std::move(currentNoAction);
    currentYesAction = nullptr;
    currentNoAction = nullptr;
    if (no) no();
    // With a new question up, or the panel gone, the menu and the ad are left as they are too.
    if (!self.Get() || questions != asked) return;
    HidePanel();
    if (UIMenu* menu = uIMenu.Get()) menu->isMenuPanelActivated = true;
    MyAdsScript::HideMrecAD();
}

void UniversalYesNoPanel::HidePanel() {
    if (timeWasFrozen) GameplayUtils::ResumeGame(PauseToken);
    Show(Content, false);
    currentYesAction = nullptr;
    currentNoAction = nullptr;
    timeWasFrozen = false;
}

}  // namespace game
