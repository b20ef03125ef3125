/*
 * Keeps a wheel's settings within range and reports the state that the physics step leaves in it.
 * The setters pass their input through shared checks that log a bad value and substitute another.
 * Enabling runs the same checks over the stored fields before the wheel joins the WheelSystem,
 * which, as a friend, can read and write the members directly. The ground hit, spin and pose
 * queries then only combine that stored state. Disabling takes the wheel out of the system and
 * clears its contact.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/WheelSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// One turn is 2 pi radians, so 10 rad/s comes out as about 95.5 rpm.
constexpr float kRadiansToRpm = 60.f / (2.f * 3.14159265358979f);

// `value` when it is a number at least `least`; otherwise `fallback`, with a log line naming
// the wheel and the setting.
float Checked(const WheelCollider& w, const char* what, float value, float least, float fallback) {
    // Positive infinity would pass the lower bound alone, so finiteness is tested as well; NaN
    // fails both.
    if (std::isfinite(value) && value >= least) return value;
    Log::Warning("WheelCollider \"" + w.Owner().Name() + "\": " + what + " " + std::to_string(value) +
                 " is out of range, using " + std::to_string(fallback));
    return fallback;
}

// With minus infinity as the bound, every finite value passes, negatives included, and only NaN or
// an infinity becomes 0.
float CheckedAny(const WheelCollider& w, const char* what, float value) {
    return Checked(w, what, value, -Scalar::Infinity, 0.f);
}

// Each field falls back on its own to the matching one in `d`, so one bad number does not discard
// the rest of the curve. The order of the two slips is not checked here.
void CheckCurve(const WheelCollider& w, const char* what, WheelFrictionCurve& c, const WheelFrictionCurve& d) {
    std::string name = std::string(what);
    c.ExtremumSlip = Checked(w, (name + " extremum slip").c_str(), c.ExtremumSlip, 0.f, d.ExtremumSlip);
    c.ExtremumValue = Checked(w, (name + " extremum value").c_str(), c.ExtremumValue, 0.f, d.ExtremumValue);
    c.AsymptoteSlip = Checked(w, (name + " asymptote slip").c_str(), c.AsymptoteSlip, 0.f, d.AsymptoteSlip);
    c.AsymptoteValue = Checked(w, (name + " asymptote value").c_str(), c.AsymptoteValue, 0.f, d.AsymptoteValue);
    c.Stiffness = Checked(w, (name + " stiffness").c_str(), c.Stiffness, 0.f, d.Stiffness);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (s <= ExtremumSlip) value = ExtremumValue;
    else if (s >= AsymptoteSlip || AsymptoteSlip <= ExtremumSlip) value = AsymptoteValue;
    else {
        // Here the slip lies strictly between the two limits, so the divisor is positive. With the
        // default curve, slip 0.6 gives t = 0.2 / 0.4 = 0.5 and a value of 0.75.
        float t = (s - ExtremumSlip) / (AsymptoteSlip - ExtremumSlip);
        value = ExtremumValue + (AsymptoteValue - ExtremumValue) * t;
    }
    return value * Stiffness;
}

WheelCollider::~WheelCollider() = default;

std::vector<WheelCollider*> WheelCollider::FindUnder(const SceneObject& node) {
    return node.GetComponentsInChildren<WheelCollider>(true);
}

void WheelCollider::SetCenter(const Vec3& center) {
    // The vector is taken or refused whole: one bad component keeps all three old ones.
    if (std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)) center_ = center;
    else Log::Warning("WheelCollider \"" + Owner().Name() + "\": centre is not a number, kept");
}
// The fallback is the current radius, so a refused value leaves the setting as it was.
void WheelCollider::SetRadius(float radius) { radius_ = Checked(*this, "radius", radius, 0.f, radius_); }
void WheelCollider::SetSuspensionDistance(float distance) {
    suspensionDistance_ = Checked(*this, "suspension distance", distance, 0.f, suspensionDistance_);
}
void WheelCollider::SetMass(float mass) { mass_ = Checked(*this, "mass", mass, 1e-3f, mass_); }
void WheelCollider::SetWheelDampingRate(float rate) {
    dampingRate_ = Checked(*this, "damping rate", rate, 0.f, dampingRate_);
}
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    // The old spring is overwritten before the checks, so a bad field gets JointSpring's default,
    // not its previous value. This also lets Sanitize pass `spring_` in itself.
    spring_ = spring;
    JointSpring d;
    spring_.Spring = Checked(*this, "spring", spring_.Spring, 0.f, d.Spring);
    spring_.Damper = Checked(*this, "damper", spring_.Damper, 0.f, d.Damper);
    // Only a non-finite target is logged and replaced by 0.5; a finite one is clamped silently, so
    // 1.4 becomes 1.
    spring_.TargetPosition = std::clamp(Checked(*this, "target position", spring_.TargetPosition, -Scalar::Infinity,
                                                d.TargetPosition),
                                        0.f, 1.f);
}
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    forward_ = curve;
    CheckCurve(*this, "forward friction", forward_, WheelFrictionCurve{});
}
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    sideways_ = curve;
    // These fallback numbers repeat the initialiser of `sideways_` in the header, as sideways grip
    // has other defaults than a plain WheelFrictionCurve; keep the two in step.
    CheckCurve(*this, "sideways friction", sideways_, WheelFrictionCurve{0.2f, 1.f, 0.5f, 0.75f, 1.f});
}
void WheelCollider::SetMotorTorque(float torque) { motorTorque_ = CheckedAny(*this, "motor torque", torque); }
void WheelCollider::SetBrakeTorque(float torque) {
    // A finite negative torque becomes 0 without a log line; NaN and the infinities go through
    // Checked, which logs them.
    brakeTorque_ = std::isfinite(torque) && torque < 0.f ? 0.f : Checked(*this, "brake torque", torque, 0.f, 0.f);
}
void WheelCollider::SetSteerAngle(float degrees) { steerAngle_ = CheckedAny(*this, "steering angle", degrees); }

void WheelCollider::Sanitize() {
    SetCenter(center_);
    // The stored value is itself the suspect here, so the fallback is a constant equal to the
    // member's initialiser, where SetRadius would fall back to the bad value again. The next three
    // lines do likewise.
    radius_ = Checked(*this, "radius", radius_, 0.f, 0.5f);
    suspensionDistance_ = Checked(*this, "suspension distance", suspensionDistance_, 0.f, 0.3f);
    mass_ = Checked(*this, "mass", mass_, 1e-3f, 20.f);
    dampingRate_ = Checked(*this, "damping rate", dampingRate_, 0.f, 0.25f);
    SetSuspensionSpring(spring_);
    SetForwardFriction(forward_);
    SetSidewaysFriction(sideways_);
    SetMotorTorque(motorTorque_);
    SetBrakeTorque(brakeTorque_);
    SetSteerAngle(steerAngle_);
}

float WheelCollider::Rpm() const { return angularVelocity_ * kRadiansToRpm; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // The pointer copied with `hit_` is replaced by what `hitCollider_` refers to at the time of
    // the call.
    hit.collider = hitCollider_.Get();
    return true;
}

Body* WheelCollider::AttachedBody() const {
    Body* b = body_.Get();
    // Until a body is held in `body_`, the hierarchy is searched on every call.
    if (!b) b = Owner().GetComponentInParent<Body>();
    return b && !b->IsKinematic() ? b : nullptr;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = GetTransform();
    const Body* b = body_.Get();
    // The axes are the body's, so a wheel object turned relative to its body does not tilt the
    // suspension or the axle.
    Quat frame = b ? b->GetTransform().Rotation() : t.Rotation();
    Vec3 up = frame * Vec3(0.f, 1.f, 0.f);
    // TransformPoint already scales the centre, but the extension is unscaled: 0.2 under a
    // vertical scale of 2 lowers the wheel by 0.4.
    position = t.TransformPoint(center_) - up * (extension_ * t.LossyScale().y);
    // The rightmost turn applies first: spin about the axle, then steering, then the body's frame.
    // Swapping the first two would leave the axle unsteered.
    rotation = frame * Quaternion::AngleAxis(steerAngle_, {0.f, 1.f, 0.f}) *
               Quaternion::AngleAxis(spinAngle_, {1.f, 0.f, 0.f});
}

void WheelCollider::OnEnable() {
    // Checking comes before Add, so the system does not receive unchecked settings.
    Sanitize();
    if (auto* system = Owner().GetWorld().GetSystem<physics_detail::WheelSystem>()) system->Add(*this);
}

void WheelCollider::OnDisable() {
    if (auto* system = Owner().GetWorld().GetSystem<physics_detail::WheelSystem>()) system->Remove(*this);
    // Without this, IsGrounded and GetGroundHit would go on reporting the last contact while
    // disabled. Spin and extension are kept.
    grounded_ = false;
    hitCollider_ = {};
}

}  // namespace engine
