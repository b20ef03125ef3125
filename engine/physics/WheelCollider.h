#pragma once
// One wheel of a vehicle: a suspension ray and a tyre that push the body the wheel belongs to
// (the nearest Body on its object or above it). Each physics step, after the step hooks have
// set torques and steering and before the simulation runs, the wheel casts a ray from its top
// point down the body's up axis over the suspension travel plus its radius; on a hit the
// spring and damper push the body up along that axis, and the tyre's grip, bounded by the
// friction curves times the load, drives, brakes and holds the body at the contact. The
// wheel's own spin is simulated: the motor turns it, the brake and the ground hold it.
//
// Axes are the body's: x right, y up, z forward. A wheel under a kinematic body or under no
// body does nothing; on a sleeping body it keeps its state until a motor torque wakes it. The
// wheel is not a shape: it takes no part in contacts, mass or inertia; the body's own
// colliders do that.
//
// Every wheel under a vehicle: `node.GetComponentsInChildren<WheelCollider>()`, or
// WheelCollider::FindUnder(node).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Body;
class Collider;
class SceneObject;
namespace physics_detail {
class WheelSystem;
}

// How much grip the tyre has along one direction for a given slip. Slip is dimensionless:
// the sliding speed at the contact divided by the rolling speed (at least 1 m/s). Up to
// `ExtremumSlip` the tyre grips with `ExtremumValue` times the load; between the extremum and
// `AsymptoteSlip` the grip falls linearly to `AsymptoteValue` times the load, and stays there
// beyond. `Stiffness` scales the whole curve (0 = no grip at all).
struct WheelFrictionCurve {
    float ExtremumSlip = 0.4f;
    float ExtremumValue = 1.f;
    float AsymptoteSlip = 0.8f;
    float AsymptoteValue = 0.5f;
    float Stiffness = 1.f;

    // Grip as a multiple of the load at `slip` (sign ignored).
    float Evaluate(float slip) const;

    bool operator==(const WheelFrictionCurve&) const = default;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ExtremumSlip", &WheelFrictionCurve::ExtremumSlip);
        v.Field("ExtremumValue", &WheelFrictionCurve::ExtremumValue);
        v.Field("AsymptoteSlip", &WheelFrictionCurve::AsymptoteSlip);
        v.Field("AsymptoteValue", &WheelFrictionCurve::AsymptoteValue);
        v.Field("Stiffness", &WheelFrictionCurve::Stiffness);
    }
};

// The suspension's spring (N per m of compression) and damper (N per m/s of compression
// speed). `TargetPosition` is where along the travel the spring is relaxed: 1 with the wheel
// hanging at full extension, 0 at full compression. A wheel carrying the load L rests
// L / Spring further up than its target position.
struct JointSpring {
    float Spring = 35000.f;
    float Damper = 4500.f;
    float TargetPosition = 0.5f;

    bool operator==(const JointSpring&) const = default;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Spring", &JointSpring::Spring);
        v.Field("Damper", &JointSpring::Damper);
        v.Field("TargetPosition", &JointSpring::TargetPosition);
    }
};

// What a grounded wheel touches, as of the last physics step.
struct WheelHit {
    Vec3 point{0.f};          // contact point on the ground
    Vec3 normal{0.f};         // ground normal there
    Vec3 forwardDir{0.f};     // the tyre's rolling direction along the ground
    Vec3 sidewaysDir{0.f};    // the tyre's sideways direction along the ground (to the right)
    float force = 0.f;        // suspension force, N (the tyre's load)
    float forwardSlip = 0.f;  // > 0: the tyre spins faster than it rolls (driving)
    float sidewaysSlip = 0.f; // > 0: the contact slides to the right
    Collider* collider = nullptr;
};

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    // Every wheel collider on `node` and below it, inactive ones included, in tree order.
    static std::vector<WheelCollider*> FindUnder(const SceneObject& node);

    // --- geometry: the top of the travel is `Center`, a point in the wheel object's space; the
    // wheel's centre hangs at most `SuspensionDistance` below it. Lengths are metres, scaled
    // by the wheel object's vertical scale.
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& center);
    float Radius() const { return radius_; }  // m, >= 0
    void SetRadius(float radius);
    float SuspensionDistance() const { return suspensionDistance_; }  // m, >= 0
    void SetSuspensionDistance(float distance);
    float Mass() const { return mass_; }           // kg, > 0: the wheel's spin inertia is m r^2 / 2
    void SetMass(float mass);
    // Torque per rad/s that slows a freely spinning wheel (bearings, air).
    float WheelDampingRate() const { return dampingRate_; }
    void SetWheelDampingRate(float rate);
    JointSpring SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const JointSpring& spring);
    WheelFrictionCurve ForwardFriction() const { return forward_; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    WheelFrictionCurve SidewaysFriction() const { return sideways_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // --- driving, read at every physics step. Torques in N m: a positive motor torque turns
    // the wheel forward (the body's +z), a negative one backward; the brake (>= 0) holds the
    // spin towards zero. The steering angle is in degrees about the body's up axis, positive
    // towards the right. A value that is not a number is logged and read as 0.
    float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);

    // --- state after the last physics step
    bool IsGrounded() const { return grounded_; }
    // Spin in revolutions per minute, positive rolling forward.
    float Rpm() const;
    // How far the wheel's centre hangs below `Center`, 0 .. SuspensionDistance.
    float SuspensionExtension() const { return extension_; }
    // The ground contact; false (and `hit` untouched) when not grounded.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: its centre at the current suspension position, turned by
    // the steering and by the spin about the axle (the body's x axis).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // The body the wheel pushes, or none (no body above it, or a kinematic one).
    Body* AttachedBody() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Center", &WheelCollider::center_);
        v.Field("Radius", &WheelCollider::radius_);
        v.Field("SuspensionDistance", &WheelCollider::suspensionDistance_);
        v.Field("Mass", &WheelCollider::mass_);
        v.Field("WheelDampingRate", &WheelCollider::dampingRate_);
        v.Field("SuspensionSpring", &WheelCollider::spring_);
        v.Field("ForwardFriction", &WheelCollider::forward_);
        v.Field("SidewaysFriction", &WheelCollider::sideways_);
        v.Field("MotorTorque", &WheelCollider::motorTorque_);
        v.Field("BrakeTorque", &WheelCollider::brakeTorque_);
        v.Field("SteerAngle", &WheelCollider::steerAngle_);
    }

private:
    friend class physics_detail::WheelSystem;
    // Brings every setting into its range, logging what was out of it.
    void Sanitize();

    // settings
    Vec3 center_{0.f};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float mass_ = 20.f;
    float dampingRate_ = 0.25f;
    JointSpring spring_;
    WheelFrictionCurve forward_;
    WheelFrictionCurve sideways_{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float motorTorque_ = 0.f;
    float brakeTorque_ = 0.f;
    float steerAngle_ = 0.f;

    // state
    Ref<Body> body_;
    bool grounded_ = false;
    bool warnedNoBody_ = false;
    float angularVelocity_ = 0.f;  // rad/s about the axle, positive rolling forward
    float spinAngle_ = 0.f;        // degrees, for the visible wheel
    float extension_ = 0.f;
    bool forwardSliding_ = false, sidewaysSliding_ = false;
    WheelHit hit_;  // its collider is kept in hitCollider_
    Ref<Collider> hitCollider_;
    int systemSlot_ = -1;
};

}  // namespace engine
