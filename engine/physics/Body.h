#pragma once
// A rigid body: makes its object, and the colliders on it and below it that have no body of
// their own, move under forces, gravity and contacts. Poses are the object's: the physics step
// reads an object moved by code before it simulates and writes the body's pose back after.

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class Simulation;
class WheelSystem;
}  // namespace physics_detail

class Body final : public Component {
public:
    ~Body() override;

    // --- mass and damping
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping per second: v *= max(0, 1 - drag * dt) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only by code (transform or MovePosition) and pushes dynamic
    // bodies without being pushed.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    BodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(BodyConstraints constraints);
    // Radians per second; faster spins are clamped after each step.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Mass-normalised kinetic energy below which a body may fall asleep.
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);
    // Sweeps fast bodies so that they do not pass through thin colliders between steps.
    bool ContinuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    // --- centre of mass and inertia. The centre is in the object's axes, in world units
    // (unscaled), relative to its position; both follow the colliders until set.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    // Diagonal inertia tensor in the object's axes (kg m^2).
    Vec3 InertiaTensor() const;
    void SetInertiaTensor(const Vec3& inertia);
    // The rotation of the principal axes of a set tensor from the object's axes (identity
    // while the tensor follows the colliders). The body turns about its object's axes: a
    // rotated tensor acts by its moments about them (products of inertia are dropped, as for
    // the colliders' own tensor).
    Quat InertiaTensorRotation() const { return autoInertia_ ? Quaternion::Identity : inertiaRotation_; }
    void SetInertiaTensorRotation(const Quat& rotation);
    // Back to the colliders' tensor, rotation included.
    void ResetInertiaTensor();

    // --- motion
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;
    Vec3 Position() const;
    Quat Rotation() const;
    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: placed
    // there at the next step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // --- sleep
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // --- forces and torques (world axes unless "Relative"; see ForceMode)
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (0: no fall-off),
    // applied at the point of the body's colliders nearest to the explosion; the direction is
    // taken from a centre lowered by `upwardsModifier`, which lifts the body.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // World box around the body's colliders (empty at the position without any).
    engine::Bounds ColliderBounds() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Mass", &Body::mass_);
        v.Field("Drag", &Body::drag_);
        v.Field("AngularDrag", &Body::angularDrag_);
        v.Field("UseGravity", &Body::useGravity_);
        v.Field("IsKinematic", &Body::isKinematic_);
        v.Field("Constraints", &Body::constraints_);
        v.Field("MaxAngularVelocity", &Body::maxAngularVelocity_);
        v.Field("SleepThreshold", &Body::sleepThreshold_);
        v.Field("ContinuousCollision", &Body::continuous_);
        v.Field("AutomaticCenterOfMass", &Body::autoCenterOfMass_);
        v.Field("CenterOfMass", &Body::centerOfMass_);
        v.Field("AutomaticInertiaTensor", &Body::autoInertia_);
        v.Field("InertiaTensor", &Body::inertia_);
        v.Field("InertiaTensorRotation", &Body::inertiaRotation_);
        v.Field("Velocity", &Body::velocity_);
        v.Field("AngularVelocity", &Body::angularVelocity_);
    }

private:
    friend class physics_detail::Simulation;
    friend class physics_detail::WheelSystem;
    void Changed();  // settings changed: the simulation reconfigures the body

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    BodyConstraints constraints_ = BodyConstraints::None;
    float maxAngularVelocity_ = 7.f;
    float sleepThreshold_ = 0.005f;
    bool continuous_ = false;
    bool autoCenterOfMass_ = true;
    Vec3 centerOfMass_{0.f};
    bool autoInertia_ = true;
    Vec3 inertia_{1.f};
    Quat inertiaRotation_ = Quaternion::Identity;
    // Kept while unregistered; the simulation holds the live values.
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    physics_detail::BodySlot* slot_ = nullptr;
    physics_detail::BodySlot* parked_ = nullptr;  // switched off: kept with its Bullet body
};

}  // namespace engine
