/*
 * Keeps a button's two state objects matched to the stored quality level. UpdateState runs on
 * enabling and on each updateQuality event, so a level chosen elsewhere shows here too.
 */
#include "game/shell/quality/QualityButton.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/services/AdsManager.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::QualityButton, "QualityButton");

namespace game {

void QualityButton::OnCreate() {
    // The callback goes through a Ref, so it does nothing once the button is gone.
    const engine::Ref<QualityButton> self(this);
    subscription = QualityManager::updateQuality.Add(this, [self] {
        if (QualityButton* b = self.Get()) b->UpdateState();
    });
}

void QualityButton::OnDestroy() { QualityManager::updateQuality.Remove(subscription); }

void QualityButton::UpdateState() {
    const bool current = QualityManager::QualityLvl() == QualityLvl;
    if (engine::SceneObject* on = OnStateObject.Get()) on->SetActive(current);
    if (engine::SceneObject* off = OffStateObject.Get()) off->SetActive(!current);
}

void QualityButton::SetQualityLvl() {
    // The state objects are not touched here; UpdateState alone switches them.
    QualityManager::ChangeQuality(QualityLvl, ApplyNow);
    MyAdsScript::LogEvent(std::string("Quality_Selected_") + engine::EnumName(QualityLvl));
}

}  // namespace game
