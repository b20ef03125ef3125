#pragma once
// Keeps a boat afloat and drives it through the water. Each physics step, while the boat's
// body is free (not frozen on land) and its water sensor is in water, every float point under
// the hull that lies below the surface is lifted in proportion to its depth, its bobbing
// damped, so that the hull rests at its draft; the water slows the hull and its turning.
// While the hero holds the controls, the throttle pushes the boat along its heading and the
// steering turns it, both in proportion to how much of the hull is in the water: the wheels
// take over where it climbs out onto a slipway.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Body;
}

namespace game {

class DrivableVehicle;
class WaterSensor;

class BoatFloat : public engine::Component {
public:
    // Where the water lifts the hull, in the boat's space.
    std::vector<engine::Vec3> floatPoints;
    // How deep the float points sit at rest, in metres.
    float draft = 0.35f;
    // Share of the bobbing's critical damping.
    float bobDamping = 0.6f;
    // Share of the speed through the water, and of the turning, lost each second.
    float waterDrag = 0.5f;
    float waterAngularDrag = 2.f;
    // Push at full throttle (m/s²) and turn at full steering (rad/s²) of a hull all afloat.
    float thrustAcceleration = 5.f;
    float turnAcceleration = 1.5f;

    void OnPhysicsStep() override;
    // How much of the hull is in the water at its last step: 0 (none) to 1 (every point).
    float Afloat() const { return afloat; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("floatPoints", &BoatFloat::floatPoints);
        v.Field("draft", &BoatFloat::draft);
        v.Field("bobDamping", &BoatFloat::bobDamping);
        v.Field("waterDrag", &BoatFloat::waterDrag);
        v.Field("waterAngularDrag", &BoatFloat::waterAngularDrag);
        v.Field("thrustAcceleration", &BoatFloat::thrustAcceleration);
        v.Field("turnAcceleration", &BoatFloat::turnAcceleration);
    }

private:
    float afloat = 0.f;
};

}  // namespace game
