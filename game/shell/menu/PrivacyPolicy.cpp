/*
 * Binds the consent panel's buttons and reports the agreement. Agree hides the panel, tells the ad
 * controller and then asks UIMenu to move the first run from step 0 to step 1.
 */
#include "game/shell/menu/PrivacyPolicy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/menu/MenuLinks.h"
#include "game/shell/menu/UIMenu.h"

ENGINE_REGISTER_COMPONENT(game::PrivacyPolicy, "PrivacyPolicy");

namespace game {

void PrivacyPolicy::OnStart() {
    const engine::Ref<PrivacyPolicy> self(this);
    if (engine::Button* b = agree.Get())
        b->OnClick().AddListener(this, [self] {
            if (PrivacyPolicy* p = self.Get()) p->Agree();
        });
    if (engine::Button* b = close.Get())
        b->OnClick().AddListener(this, [self] {
            if (PrivacyPolicy* p = self.Get()) p->Owner().SetActive(false);
        });
    // This listener uses nothing of the panel's, so unlike the two above it needs no Ref to it.
    if (engine::Button* b = visitPolicy.Get()) b->OnClick().AddListener(this, [] { OpenInBrowser(MenuLinks::PrivacyPolicy); });
}

void PrivacyPolicy::Agree() {
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
    MyAdsScript::HideMrecAD();
    if (KelmRemoteConfig::Inter_Privacy_Ok) MyAdsScript::ShowInterstatialAd("Inter_Privacy_Ok");
    MyAdsScript::LogEvent("Privacy_Policy_Agree");
    // The answer is the services' to hear, whenever it is given.
    AdController::SetUserConsent(true);
    // Consent is sent on every agreement, but the avatar panel follows only while the stored step
    // is 0. When the panel is reopened later, agreeing simply closes it.
    if (UIMenu* menu = UIMenu::Instance()) menu->AdvanceFirstRun(0, [](UIMenu& m) { m.ShowAvatar(); });
}

}  // namespace game
