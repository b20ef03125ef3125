#pragma once
// The traffic density slider of the settings panel: it shows the stored pedestrian density and
// stores both densities when moved.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

class TrafficSlider : public engine::Component {
public:
    // The slider of the last created TrafficSlider.
    static inline engine::Ref<engine::Slider> DensitySlider;

    // Sets the registered slider to the stored pedestrian density.
    static void UpdteValue();
    // Bound to the slider: both densities stored, truncated.
    void ChangeDensity(float density);

    // Registers the slider on this object and listens to its moves.
    void OnCreate() override;
    // Shows the stored density.
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        (void)v;
    }
};

}  // namespace game
