#pragma once
// Keeps a loose body that hangs under a parent object (a cape's weight, a dangling prop) from
// drifting away: when its velocity differs from the main body's by more than MaxSpeed it takes
// the main body's velocity, and when it strays beyond 1.5 times its start distance from the
// parent it is put back on the line from the parent through it, at the start distance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Body;
class Transform;
}  // namespace engine

namespace game {

class RigidBodySlowDown : public engine::Component {
public:
    // How far beyond the start distance the body may stray, as a factor of it.
    static constexpr float LeashFactor = 1.5f;

    float MaxSpeed = 3.f;
    engine::Ref<engine::Body> MainRigidbody;
    // --- state
    engine::Ref<engine::Body> rigidbody;
    engine::Ref<engine::Transform> parrantTransform;
    float StartDistanceToParant = 0.f;
    float distanceToParrant = 0.f;

    // The own body, the parent and the start distance to it.
    void OnStart() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MaxSpeed", &RigidBodySlowDown::MaxSpeed);
        v.Field("MainRigidbody", &RigidBodySlowDown::MainRigidbody);
    }
};

}  // namespace game
