#pragma once
// The settings screen's view-distance slider (100 to 600 m): it shows the stored far clip and,
// moved, stores it; with ApplyNow the running camera takes it at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

class QualitySlider : public engine::Component {
public:
    bool ApplyNow = false;
    // The slider on this object or below it.
    engine::Ref<engine::Slider> slider;

    void UpdateSlider();
    // Bound to the slider.
    void ChangeValue(float value);

    void OnCreate() override;
    void OnEnable() override { UpdateSlider(); }
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ApplyNow", &QualitySlider::ApplyNow);
    }

private:
    engine::EventHandle subscription;
};

}  // namespace game
