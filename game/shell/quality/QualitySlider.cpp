/*
 * Ties a slider widget to the stored view distance in both directions. A change of quality or the
 * enabling of this component moves the handle through UpdateSlider, and a moved handle goes
 * through ChangeValue to the manager or straight to the store. Without a slider below the owner,
 * the updates simply do nothing.
 */
#include "game/shell/quality/QualitySlider.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::QualitySlider, "QualitySlider");

namespace game {

void QualitySlider::OnCreate() {
    const engine::Ref<QualitySlider> self(this);
    if (engine::Slider* found = Owner().GetComponentInChildren<engine::Slider>(true)) {
        slider.Reset(found);
        found->MinValue = QualityManager::MinViewDistance;
        found->MaxValue = QualityManager::MaxViewDistance;
        found->OnValueChanged().AddListener(this, [self](float value) {
            if (QualitySlider* s = self.Get()) s->ChangeValue(value);
        });
    }
    subscription = QualityManager::updateQuality.Add(this, [self] {
        if (QualitySlider* s = self.Get()) s->UpdateSlider();
    });
}

void QualitySlider::OnDestroy() { QualityManager::updateQuality.Remove(subscription); }

void QualitySlider::UpdateSlider() {
    // Set without notifying, because a notification would run ChangeValue and send the value just
    // read back again.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(float(QualityManager::FarClipPlane()));
}

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow) {
        // Without a manager in the scene there is no camera to hand the distance to: it is
        // only stored, and the next scene start applies it.
        if (QualityManager* manager = QualityManager::InstanceOrNull()) {
            // The manager gets the value with its fraction.
            manager->ChangeCameraCliping(value);
            return;
        }
        engine::Log::Warning("QualitySlider: no QualityManager in the scene, the view distance is only stored");
    }
    // The fraction is cut off: 250.9 is stored as 250.
    QualityManager::SetFarClipPlane(int32_t(value));
}

}  // namespace game
