#pragma once
// A pick-up lying in the city: money, a health pack, energy, ammunition, a weapon, a mission
// item or a collectible. It spins, goes back to the pool once its place is no longer in an
// active sector (checked every 2 s), and is taken when the hero's character sensor or a part
// of a vehicle of the hero's side touches its trigger. Each kind gives what it gives in
// TakePickUp and then runs the common end: the manager hears of it and the pick-up leaves
// the world.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class Collider;
}

namespace game {

class PickUp : public engine::Component {
public:
    // Seconds between two checks of the pick-up's sector.
    static constexpr float SectorCheckPeriod = 2.f;
    // The spin of RotateCenter, a frame (so its speed follows the frame rate).
    static constexpr float SpinDegreesPerFrame = 1.f;

    // --- editor-set
    // The part that spins about its own up axis.
    engine::Ref<engine::Transform> RotateCenter;

    std::optional<SlowUpdateProc> slowUpdateProc;

    // Whether a collider touching a pick-up takes it: the hero's character sensor, or any part
    // of a vehicle whose status is of the hero's side.
    static bool CanTake(const engine::Collider& other);

    // --- in slot order
    // What the kind gives, then the common end. The base has nothing to give.
    virtual void TakePickUp();

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RotateCenter", &PickUp::RotateCenter);
    }

protected:
    // The common end of every kind's TakePickUp: the manager counts the pick-up taken and
    // plays its sound, then it leaves the world.
    void FinishTakePickUp();
    // Back to the pool; an object the pool did not issue is destroyed.
    void LeaveWorld();

private:
    void CheckSector();
};

}  // namespace game
