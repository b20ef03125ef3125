#pragma once
// Keeps a fast airborne hero from passing through thin geometry between two physics steps.
// Each step it casts a ray along the way the body's centre came since the last step: a
// trigger on that way hears that the hero entered it, and a solid thing stops him on its
// surface with his speed cut to 5. It stands aside while he is on the ground and after a gap
// of 0.3 s or more between checks (a teleport, a pause).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace game {

class AnimationController;

class DontGoThroughThings : public engine::Component {
public:
    // A longer gap between checks skips the correction.
    static constexpr float minDeltaTime = 0.3f;
    // The speed a stopped body keeps at most.
    static constexpr float MaxSpeedAfterStop = 5.f;

    bool sendTriggerMessage = false;  // not read
    uint32_t layerMask = ~0u;
    // Fraction of the smallest extent kept as clearance.
    float skinWidth = 0.1f;

    // --- state
    float minimumExtent = 0.f;
    float partialExtent = 0.f;
    float previousTime = 0.f;
    glm::vec3 previousPosition{0.f};
    engine::Ref<engine::Body> myRigidbody;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<AnimationController> controller;
    // Raises the checked point from the feet to the body.
    glm::vec3 offset{0.f, 1.f, 0.f};

    // After a teleport: the check starts again from the transform's position, or `newPosition`.
    void SetPrevPostion();
    void SetPrevPostion(const glm::vec3& newPosition);

    // Finds the body, collider and controller and measures the collider.
    void OnCreate() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("sendTriggerMessage", &DontGoThroughThings::sendTriggerMessage);
        v.Field("layerMask", &DontGoThroughThings::layerMask);
        v.Field("skinWidth", &DontGoThroughThings::skinWidth);
    }

private:
    // The smallest half-size of the collider's bounds and the clearance kept from it.
    void Measure();
    // The ray along `movement`: triggers before the first solid thing hear of the hero; the
    // first solid thing stops him. Returns true when he was stopped.
    bool CheckMovement(const glm::vec3& movement, float length);
};

}  // namespace game
