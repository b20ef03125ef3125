#pragma once
// A static city prop (a bin, a bench, a lamp post) that stays put until something hits it
// hard enough, or an ability or explosion knocks it: then it gets a physics body of its own
// and flies, its speed held under MaxVelocity for the first seconds. When the stash switches
// it off, it is put back where it stood and becomes static again.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Body;
}

namespace game {

class PseudoDynamicObject : public engine::Component {
public:
    // Seconds after knocking loose during which the speed is held under MaxVelocity.
    static constexpr float RigidbodyClampSpeedPeriod = 5.0f;

    // Editor-set.
    int32_t BodyMass = 100;
    float StayImpulse = 1000.f;  // the smallest collision impulse that knocks the prop loose
    float MaxVelocity = 75.f;
    bool isAnimated = false;     // the prop has an animation to stop and resume
    bool IsDebug = false;

    // Knocks the prop loose: the first time a body of BodyMass is added and the speed clamp
    // starts; then `force` is applied as an impulse and `torque` as an angular impulse.
    void ReplaceOnDynamic(const glm::vec3& force, const glm::vec3& torque);

    bool IsDynamic() const { return alreadyDynamic; }
    engine::Body* OwnRigidbody() const;

    // Remembers the pose; a mesh collider on the prop becomes convex, so it can move.
    void OnCreate() override;
    // A hit by a body with an impulse of at least StayImpulse knocks the prop loose; the
    // hitter keeps its speed.
    void OnCollisionBegin(const engine::Collision& collision) override;
    // Stashed while loose: body gone, pose restored, animation back on, routines stopped.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("BodyMass", &PseudoDynamicObject::BodyMass);
        v.Field("StayImpulse", &PseudoDynamicObject::StayImpulse);
        v.Field("MaxVelocity", &PseudoDynamicObject::MaxVelocity);
        v.Field("isAnimated", &PseudoDynamicObject::isAnimated);
        v.Field("IsDebug", &PseudoDynamicObject::IsDebug);
    }

private:
    void SetAnimationEnabled(bool enabled);
    // At the end of every frame for `period` seconds of game time, a loose prop faster than
    // MaxVelocity is slowed to it.
    engine::Routine ClampSpeed(float period);

    glm::vec3 initialPosition{0.f};
    glm::quat initialRotation{1.f, 0.f, 0.f, 0.f};
    engine::Ref<engine::Body> ownRigidbody;
    bool alreadyDynamic = false;
};

}  // namespace game
