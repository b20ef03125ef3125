#pragma once
// The burnt-out wreck a car leaves when it explodes. Its loose wheels fly off to both sides
// as it lands; when its time is up they are put back in place and the wreck goes back to the
// pool, whole for the next car to blow up.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Body;
class SceneObject;
}  // namespace engine

namespace game {

class DestroyedCar : public engine::Component {
public:
    // Where one wheel sits on the wreck.
    struct StartedTranform {
        engine::Ref<engine::SceneObject> Object;
        glm::vec3 LocalPosition{0.f};
        glm::quat LocalRotation{1.f, 0.f, 0.f, 0.f};
    };

    // --- editor-set
    std::vector<engine::Ref<engine::Body>> LeftWheels;
    std::vector<engine::Ref<engine::Body>> RightWheels;
    float WheelPushStrength = 10.f;

    // The wheels' places on the wreck, recorded at its first use: left wheels, then right.
    std::vector<StartedTranform> startedTranforms;

    // Throws the wheels off: each left wheel is let go and pushed to the wreck's left, each
    // right wheel to its right.
    void Init();
    // After `delay` seconds the wheels are put back and the wreck goes back to the pool.
    void DeInitWithDelay(float delay);
    // Puts every loose wheel back in its place on the wreck, at rest. Also done when the
    // wreck goes back to the pool early, so that no wheel is left lying in the street.
    void RestoreWheels();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("LeftWheels", &DestroyedCar::LeftWheels);
        v.Field("RightWheels", &DestroyedCar::RightWheels);
        v.Field("WheelPushStrength", &DestroyedCar::WheelPushStrength);
    }

private:
    engine::Routine ReturnAfter(float delay);
    // The wheels are off the wreck.
    bool wheelsLoose = false;
};

}  // namespace game
