#pragma once
// Holds one named virtual axis ("Vertical" by default) while switched on, set from interface
// events (pedals and the like).

#include <string>

#include "engine/core/Component.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class ControlButtonManager : public engine::Component {
public:
    std::string AxisName = "Vertical";
    OnScreenAxis VirtualAxis;

    void OnEnable() override { VirtualAxis.Create(AxisName); }
    void OnDisable() override { VirtualAxis.Remove(); }
    void SetAxis(float value) { VirtualAxis.Update(value); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AxisName", &ControlButtonManager::AxisName);
    }
};

}  // namespace game
