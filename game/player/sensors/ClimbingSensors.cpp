/*
 * Turns two raycasts into a wall or top-edge answer and smooths over short losses with state kept
 * between calls. A jump off the wall blocks the answers until the delayed switch-on or OnDisable
 * clears the flag.
 */
#include "game/player/sensors/ClimbingSensors.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(game::ClimbingSensors, "ClimbingSensors");

namespace game {

namespace {
// After this long without a check the previous answer is stale.
constexpr float kStaleAfter = 0.5f;
float Now() { return float(engine::Time::GameTime()); }
}  // namespace

bool ClimbingSensors::Hits(const engine::Transform* origin) const {
    const engine::Transform* character = playerTransform.Get();
    if (!origin || !character) return false;
    return engine::Physics::Raycast(origin->Position(), character->Forward(), nullptr, RaycastLength, HookLayerMask);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    // A wall remembered from before such a gap must not earn grace checks now.
    if (Now() - lastCheckTime > kStaleAfter) prevHasWall = false;
    if (disabled) {
        hasWall = false;
        shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    const bool top = Hits(TopPoint.Get());
    const bool bottom = Hits(BottomPoint.Get());
    // During the grace checks this can be true together with `hasWall`.
    shouldClimbToTop = bottom && !top;
    hasWall = top && bottom;
    // With the default limit of 10, ten failed checks still report a wall; the eleventh reports
    // none and refills the grace.
    if (!hasWall && prevHasWall) {
        // The grace checks are shared: the counter starts again only once they ran out.
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            hasWall = false;
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = Now();
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    // The string must match the method name registered in DescribeFields.
    Invoke("EnableSensors", disableTime);
}

}  // namespace game
