/*
 * Keeps the slider and the stored densities in step: creation registers the slider and its
 * listener, start copies the stored pedestrian count onto it, and later moves write both counts to
 * QualityManager.
 */
#include "game/population/traffic/TrafficSlider.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Slider.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::TrafficSlider, "TrafficSlider");

namespace game {

void TrafficSlider::UpdteValue() {
    // Set without notifying, or the listener would run ChangeDensity and overwrite the stored
    // vehicle count with the pedestrian one.
    if (engine::Slider* slider = DensitySlider.Get()) slider->SetValueWithoutNotify(float(QualityManager::CountPedestrians()));
}

void TrafficSlider::ChangeDensity(float density) {
    QualityManager::SetCountPedestrians(int32_t(density));
    QualityManager::SetCountVehicles(int32_t(density));
}

void TrafficSlider::OnCreate() {
    engine::Slider* slider = GetComponent<engine::Slider>();
    if (!slider) return;
    DensitySlider.Reset(slider);
    const engine::Ref<TrafficSlider> self(this);
    slider->OnValueChanged().AddListener(this, [self](float density) {
        if (TrafficSlider* s = self.Get()) s->ChangeDensity(density);
    });
}

void TrafficSlider::OnStart() { UpdteValue(); }

}  // namespace game
