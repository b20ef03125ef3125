#pragma once
// Private to engine/physics: the engine system that simulates every enabled wheel collider.
// It runs each physics step after the step hooks and before the rigid-body simulation (its
// order is just below the physics'), so the torques and steering set in the step hooks act in
// that same step. Wheels are handled body by body: the suspension first, then the tyres'
// grip, solved in a few passes over the body's wheels against one estimate of the body's
// velocity at the end of the step (gravity and the forces already added included), so that a
// braked car on a slope holds still instead of creeping. The result goes into the body as one
// force and one torque for Bullet's step.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class World;
class WheelCollider;

namespace physics_detail {

struct BodySlot;

class WheelSystem final : public EngineSystem {
public:
    explicit WheelSystem(World& world);
    ~WheelSystem() override;
    const char* SystemName() const override { return "Wheels"; }

    void PhysicsStep(float dt) override;
    void ComponentDestroyed(Component& c) override;
    bool Hears(const Component& c) const override;

    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    size_t WheelCount() const { return wheels_.size(); }

    // One wheel of the body being stepped; the step's working values.
    struct Work;

private:
    struct Entry {
        BodySlot* body;
        WheelCollider* wheel;
        size_t order;
    };
    void StepBody(BodySlot& body, const Entry* first, size_t count, float dt);

    World& world_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Entry> entries_;  // reused from step to step
    std::vector<Work> work_;
};

}  // namespace physics_detail
}  // namespace engine
