/*
 * Stores joint settings and tells the simulation how much has to be redone. Changes to anchors,
 * axes or the connected body go through GeometryChanged, which also drops the stored joint frames;
 * other base and character settings go through Changed alone. Hinge limits and motor take a
 * lighter path that updates an existing constraint. Without a slot, setters only store their
 * values.
 */
#include "engine/physics/Joint.h"

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/Simulation.h"

namespace engine {

using namespace physics_detail;

Joint::~Joint() = default;

void Joint::Changed() {
    if (slot_) slot_->owner->JointChanged(*slot_);
}

void Joint::GeometryChanged() {
    // Must be cleared before Changed, so that the simulation already sees the frames as unknown
    // when it handles the change.
    if (slot_) slot_->framesKnown = false;
    Changed();
}

void Joint::SetConnectedBody(Body* body) {
    connectedBody_.Reset(body);
    GeometryChanged();
}
void Joint::SetAnchor(const Vec3& anchor) {
    anchor_ = anchor;
    GeometryChanged();
}
void Joint::SetAxis(const Vec3& axis) {
    axis_ = axis;
    GeometryChanged();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConnectedAnchor_ = on;
    GeometryChanged();
}
void Joint::SetConnectedAnchor(const Vec3& anchor) {
    connectedAnchor_ = anchor;
    // An explicit anchor switches automatic placement off; otherwise the two settings would
    // contradict each other.
    autoConnectedAnchor_ = false;
    GeometryChanged();
}
void Joint::SetBreakForce(float force) {
    breakForce_ = force;
    Changed();
}
void Joint::SetBreakTorque(float torque) {
    breakTorque_ = torque;
    Changed();
}
void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Changed();
}

Body* Joint::OwnBody() const { return slot_ && slot_->a ? slot_->a->body : nullptr; }

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
    swingAxis_ = axis;
    GeometryChanged();
}
// Both limits are stored before the single report, so no half-updated pair is announced.
void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwist_ = low;
    highTwist_ = high;
    Changed();
}
void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1_ = swing1;
    swing2_ = swing2;
    Changed();
}

namespace {
// Does nothing until a constraint exists; the values then simply wait in the joint's fields.
void HingeSettingsChanged(JointSlot* slot) {
    if (slot && slot->constraint) slot->owner->UpdateHinge(*slot);
}
}  // namespace

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    HingeSettingsChanged(Slot());
}
void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    HingeSettingsChanged(Slot());
}
void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    HingeSettingsChanged(Slot());
}
void HingeJoint::SetMotor(const JointMotor& motor) {
    motor_ = motor;
    HingeSettingsChanged(Slot());
}
// Reads 0 while the joint has no slot, which cannot be told apart from a hinge resting at 0
// degrees.
float HingeJoint::Angle() const {
    return Slot() ? Slot()->owner->HingeAngle(*Slot()) : 0.f;
}
float HingeJoint::Velocity() const {
    return Slot() ? Slot()->owner->HingeVelocity(*Slot()) : 0.f;
}

}  // namespace engine
