#pragma once
// A piece of cloth (a cape, a flag) simulated over its object's skinned mesh. Nothing here
// moves vertices: the simulation runs while the component is enabled, and its settings are
// authored data that the drawing layer reads as they are.

#include "engine/core/Component.h"

namespace engine {

class Cloth : public Component {
public:
    // How hard the cloth resists stretching and bending (0..1), how fast its motion dies out
    // (0..1), and how much of the world's gravity it feels.
    float StretchingStiffness = 1.f;
    float BendingStiffness = 0.f;
    float Damping = 0.f;
    bool UseGravity = true;

    // The simulation is switched on with the component and off without it.
    bool IsSimulating() const { return Enabled(); }
    void SetSimulating(bool on) { SetEnabled(on); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("StretchingStiffness", &Cloth::StretchingStiffness);
        v.Field("BendingStiffness", &Cloth::BendingStiffness);
        v.Field("Damping", &Cloth::Damping);
        v.Field("UseGravity", &Cloth::UseGravity);
    }
};

}  // namespace engine
