#pragma once
// Switches its object off once Delay seconds of game time have run down after a switch-on.

#include "engine/core/Component.h"

namespace game {

class DelayedDisableObject : public engine::Component {
public:
    float Delay = 0.f;

    void OnEnable() override { timer = Delay; }
    // Counts the frame time down while some is left; once none is, switches the object off.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Delay", &DelayedDisableObject::Delay);
    }

private:
    float timer = 0.f;
};

}  // namespace game
