#pragma once
// Switches its object off (or destroys it) a while after each switch-on: effects and labels
// that should disappear on their own.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class AutoDisable : public engine::Component {
public:
    // Destroy instead of switching off.
    bool destroy = false;
    // Seconds of game time.
    float duration = 2.f;

    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("destroy", &AutoDisable::destroy);
        v.Field("duration", &AutoDisable::duration);
    }

private:
    engine::Routine DisableLater();
};

}  // namespace game
