/*
 * Both components poll and forward: the physics step drives a one-second SlowUpdate that puts the
 * help manager's readiness on the button, and a click passes a free offer to that manager with no
 * answer callback. The improved variant keeps the base's timer and click and changes only how the
 * button shows that it can't be used.
 */
#include "game/services/FreeMoneyManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/services/HelpfullAdsManager.h"

ENGINE_REGISTER_COMPONENT(game::FreeMoneyManager, "FreeMoneyManager");
ENGINE_REGISTER_COMPONENT(game::FreeMoneyManagerImproved, "FreeMoneyManagerImproved");

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

bool FreeMoneyManager::OffersReady() {
    const HelpfullAdsManager* help = HelpfullAdsManager::Instance();
    return help && help->IsReady;
}

float FreeMoneyManager::UpdateTime() const {
    const HelpfullAdsManager* help = HelpfullAdsManager::Instance();
    return help ? help->HelpTimerLength : 0.f;
}

void FreeMoneyManager::OnCreate() {
    // The call is virtual, so the improved variant's SlowUpdate runs from this same timer.
    // Capturing `this` is sound because the component owns the timer.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.f);
}

void FreeMoneyManager::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void FreeMoneyManager::SlowUpdate() { Show(MoneyButton, OffersReady()); }

void FreeMoneyManager::ButtonClick() {
    if (HelpfullAdsManager* help = HelpfullAdsManager::Instance())
        help->OfferAssistance(ByGems ? HelpfullAdsType::FreeGems : HelpfullAdsType::FreeMoney, nullptr);
}

void FreeMoneyManagerImproved::OnCreate() {
    FreeMoneyManager::OnCreate();
    engine::Button* own = GetComponent<engine::Button>();
    if (!own)
        if (engine::SceneObject* money = MoneyButton.Get()) own = money->GetComponentInChildren<engine::Button>(true);
    // A button on this component's own object wins; the one found under MoneyButton is only the
    // fallback.
    button.Reset(own);
}

void FreeMoneyManagerImproved::SlowUpdate() {
    if (HideOnDeactivate) {
        FreeMoneyManager::SlowUpdate();
        return;
    }
    // Shown again on every tick, so here only Interactable tells whether an offer can be made.
    Show(MoneyButton, true);
    if (engine::Button* b = button.Get()) b->Interactable = OffersReady();
}

void FreeMoneyManagerImproved::ButtonClick() {
    // The click runs code outside this component that may destroy it, so the reference is checked
    // before any member is touched.
    const engine::Ref<FreeMoneyManagerImproved> self(this);
    FreeMoneyManager::ButtonClick();
    if (!self.Get()) return;
    if (HideOnDeactivate)
        Show(MoneyButton, false);
    else if (engine::Button* b = button.Get())
        b->Interactable = false;
}

}  // namespace game
