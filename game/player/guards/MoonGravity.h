#pragma once
// A switchable moon gravity for a body, toggled by an on-screen button: while it is on, a
// continuous upward force of mass x (|g| - 1.62) against the world's gravity g leaves the body
// falling as it would on the moon (1.62 m/s2).

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Body;
class Button;
}  // namespace engine

namespace game {

class MoonGravity : public engine::Component {
public:
    // The moon's surface gravity, metres per second squared.
    static constexpr float MoonSurfaceGravity = 1.62f;

    engine::Ref<engine::Button> button;
    bool isMoonGravityEnabled = false;
    engine::Ref<engine::Body> rb;

    void ToggleMoonGravity() { isMoonGravityEnabled = !isMoonGravityEnabled; }
    // The force that turns `gravity` into moon gravity for a body of `mass`.
    static glm::vec3 MoonForce(const glm::vec3& gravity, float mass);

    // The button toggles the gravity.
    void OnStart() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("button", &MoonGravity::button);
        v.Field("isMoonGravityEnabled", &MoonGravity::isMoonGravityEnabled);
        v.Field("rb", &MoonGravity::rb);
        v.Method("ToggleMoonGravity", &MoonGravity::ToggleMoonGravity);
    }
};

}  // namespace game
