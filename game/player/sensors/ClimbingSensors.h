#pragma once
// The hero's two wall rays, on a child of his body: one from about head height and one from
// lower down, both straight ahead. Both hitting a climbable layer is a wall; only the lower one
// hitting means the top edge is at hand. A wall that is lost still counts for a few checks, and
// after a jump off a wall the sensors stay off for a moment so the hero does not stick again.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class ClimbingSensors : public engine::Component {
public:
    // --- fields, in declaration order
    float RaycastLength = 1.f;
    bool DrawDebug = false;
    engine::Ref<engine::Transform> TopPoint;
    engine::Ref<engine::Transform> BottomPoint;
    // The character; the rays follow its forward direction.
    engine::Ref<engine::Transform> playerTransform;
    uint32_t HookLayerMask = 0;
    bool prevHasWall = false;
    // Grace checks used since the wall was last lost for good.
    int32_t timer = 0;
    int32_t maxNoWallTick = 10;
    bool disabled = false;
    float disableTime = 1.f;
    float lastCheckTime = 0.f;

    // One check: `hasWall` when both rays hit (or within the grace checks after they stopped),
    // `shouldClimbToTop` when only the lower one hits.
    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    // Off now, on again after `disableTime` seconds of game time.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }
    // Switched off, the sensors lose the wait for their delayed switch-on: they are on again.
    void OnDisable() override { disabled = false; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RaycastLength", &ClimbingSensors::RaycastLength);
        v.Field("DrawDebug", &ClimbingSensors::DrawDebug);
        v.Field("TopPoint", &ClimbingSensors::TopPoint);
        v.Field("BottomPoint", &ClimbingSensors::BottomPoint);
        v.Field("playerTransform", &ClimbingSensors::playerTransform);
        v.Field("HookLayerMask", &ClimbingSensors::HookLayerMask);
        v.Field("maxNoWallTick", &ClimbingSensors::maxNoWallTick);
        v.Field("disableTime", &ClimbingSensors::disableTime);
        v.Method("EnableSensors", &ClimbingSensors::EnableSensors);
    }

private:
    // A ray from `origin` along the character's forward direction against the hook layers.
    bool Hits(const engine::Transform* origin) const;
};

}  // namespace game
