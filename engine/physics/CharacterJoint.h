#pragma once
// A ball joint with limits, as ragdoll limbs need: twist about `Axis` between the low and
// high twist limits, and swing about `SwingAxis` (swing 1) and about the axis normal to both
// (swing 2) within plus or minus their limits. Angles in degrees.

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    Vec3 SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vec3& axis);
    float LowTwistLimit() const { return lowTwist_; }
    float HighTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return swing1_; }
    float Swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1, float swing2);

    template <class V>
    static void DescribeFields(V& v) {
        Joint::DescribeFields(v);
        v.Field("SwingAxis", &CharacterJoint::swingAxis_);
        v.Field("LowTwistLimit", &CharacterJoint::lowTwist_);
        v.Field("HighTwistLimit", &CharacterJoint::highTwist_);
        v.Field("Swing1Limit", &CharacterJoint::swing1_);
        v.Field("Swing2Limit", &CharacterJoint::swing2_);
    }

private:
    Vec3 swingAxis_{0.f, 1.f, 0.f};
    float lowTwist_ = -20.f;
    float highTwist_ = 70.f;
    float swing1_ = 40.f;
    float swing2_ = 40.f;
};

}  // namespace engine
