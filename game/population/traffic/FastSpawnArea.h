#pragma once
// A zone where robot cars in disguise come faster: while the hero stands inside its trigger,
// the traffic manager sends one at every car spawn below their quota.

#include "engine/core/Component.h"

namespace game {

class FastSpawnArea : public engine::Component {
public:
    // Seconds after the hero's last moment inside during which he still counts as in the area.
    static constexpr float StayWindow = 1.f;

    bool DebugLog = false;
    // Game time the hero was last seen inside an area; 0: never.
    static inline float lastTimeTriggerStay = 0.f;

    // False when the hero was never inside; else true until a second after he was last.
    static bool PlayerInArea();

    void OnTriggerStay(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &FastSpawnArea::DebugLog);
    }
};

}  // namespace game
