#pragma once
// Lets the body turn about `Axis` through the anchor only, with optional angle limits and a
// motor that drives it towards a target speed with a bounded torque.

#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float Min = 0.f;  // degrees
    float Max = 0.f;
    float Bounciness = 0.f;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Min", &JointLimits::Min);
        v.Field("Max", &JointLimits::Max);
        v.Field("Bounciness", &JointLimits::Bounciness);
    }
};

struct JointMotor {
    float TargetVelocity = 0.f;  // degrees per second
    float Force = 0.f;           // largest torque the motor applies
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TargetVelocity", &JointMotor::TargetVelocity);
        v.Field("Force", &JointMotor::Force);
    }
};

class HingeJoint final : public Joint {
public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointLimits Limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor Motor() const { return motor_; }
    void SetMotor(const JointMotor& motor);

    // Current angle from the pose at creation, degrees; and its rate, degrees per second.
    float Angle() const;
    float Velocity() const;

    template <class V>
    static void DescribeFields(V& v) {
        Joint::DescribeFields(v);
        v.Field("UseLimits", &HingeJoint::useLimits_);
        v.Field("Limits", &HingeJoint::limits_);
        v.Field("UseMotor", &HingeJoint::useMotor_);
        v.Field("Motor", &HingeJoint::motor_);
    }

private:
    friend class physics_detail::Simulation;
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
};

}  // namespace engine
