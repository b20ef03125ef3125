#pragma once
// A placed speed ramp clears itself away: maxLifetime seconds after it was put down, or
// destroyDelayAfterUse seconds after the hero (on foot, or in the vehicle he drives) first
// touches it.

#include <string>

#include "engine/core/Component.h"

namespace game {

class RampAutoDestroy : public engine::Component {
public:
    float destroyDelayAfterUse = 2.f;
    float maxLifetime = 15.f;
    std::string playerTag = "Player";
    bool used = false;

    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("destroyDelayAfterUse", &RampAutoDestroy::destroyDelayAfterUse);
        v.Field("maxLifetime", &RampAutoDestroy::maxLifetime);
        v.Field("playerTag", &RampAutoDestroy::playerTag);
        v.Field("used", &RampAutoDestroy::used);
    }

private:
    bool IsPlayer(const engine::Collider& other) const;
};

}  // namespace game
