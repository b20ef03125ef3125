// The wheels' physics step: for each body with wheels, one suspension ray per wheel, the
// springs, then the tyres' grip against the body's velocity at the end of the step.
#include "engine/physics/impl/WheelSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/impl/Simulation.h"
#include "engine/physics/impl/SuspensionRay.h"
#include "engine/platform/Log.h"

// Just before the rigid bodies (25): after the step hooks, before the simulation.
ENGINE_REGISTER_SYSTEM(engine::physics_detail::WheelSystem, 24);

namespace engine::physics_detail {

namespace {

constexpr float kRadiansToDegrees = 57.2957795f;
// Below this rolling speed slips are measured against it instead (m/s).
constexpr float kSlipFloor = 1.f;
// Passes over a body's wheels when sharing out the grip.
constexpr int kGripPasses = 4;

glm::mat3 FromBt(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

// The wheel's spin after the step and the ground's push on the body along the rolling
// direction, both as impulses over the step. The wheel (spin inertia `inertia`, radius `r`)
// and the body (effective mass `mass` at the contact, contact speed `v`) meet through the
// tyre, which holds them together up to `grip`; the brake holds the spin at zero up to
// `brake`. Exact for this one wheel: the brake locks the wheel when it can, else slips; the
// tyre sticks when it can, else slides at its grip.
struct Longitudinal {
    float spin;
    float impulse;
};
Longitudinal SolveLongitudinal(float spin, float v, float r, float inertia, float mass, float grip, float brake) {
    auto push = [&](float w) { return std::clamp(mass * (w * r - v), -grip, grip); };
    // What the ground and the wheel's own change of spin ask of the brake at the final spin w.
    auto demand = [&](float w) { return inertia * (w - spin) + r * push(w); };
    auto solve = [&](float brakeImpulse) {
        float w = (brakeImpulse + inertia * spin + mass * r * v) / (inertia + mass * r * r);
        float j = mass * (w * r - v);
        if (std::fabs(j) > grip) {
            j = std::copysign(grip, j);
            w = (brakeImpulse + inertia * spin - r * j) / inertia;
        }
        return w;
    };
    float atRest = demand(0.f);
    float w = std::fabs(atRest) <= brake ? 0.f : atRest < 0.f ? solve(-brake) : solve(brake);
    return {w, push(w)};
}

struct Motion {
    Vec3 v{0.f}, w{0.f}, com{0.f};
    glm::mat3 invInertia{0.f};
    Vec3 linearFactor{1.f}, angularFactor{1.f};
    float invMass = 0.f;

    Vec3 PointVelocity(const Vec3& rel) const { return v + glm::cross(w, rel); }
    void Apply(const Vec3& impulse, const Vec3& rel) {
        Vec3 j = impulse * linearFactor;
        v += j * invMass;
        w += invInertia * (glm::cross(rel, j) * angularFactor);
    }
    // Mass the body shows to an impulse along `dir` at `rel`.
    float EffectiveMass(const Vec3& dir, const Vec3& rel) const {
        Vec3 arm = glm::cross(rel, dir * linearFactor);
        float k = invMass * glm::dot(dir, dir * linearFactor) + glm::dot(glm::cross(invInertia * (arm * angularFactor), rel), dir);
        return k > 1e-9f ? 1.f / k : 0.f;
    }
};

}  // namespace

struct WheelSystem::Work {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    float radius = 0.f, travel = 0.f, extension = 0.f;
    Vec3 point{0.f}, normal{0.f}, rel{0.f}, forward{0.f}, side{0.f}, groundVelocity{0.f};
    btRigidBody* ground = nullptr;  // a body the wheel stands on
    ColliderSlot* groundSlot = nullptr;
    float load = 0.f;
    float massForward = 0.f, massSide = 0.f;
    float gripForward = 0.f, gripSide = 0.f, brake = 0.f, inertia = 1.f;
    float spinBefore = 0.f, spin = 0.f;
    float pushForward = 0.f, pushSide = 0.f;

    float Radius() const { return std::max(radius, 1e-3f); }
};

WheelSystem::WheelSystem(World& world) : world_(world) {}
WheelSystem::~WheelSystem() = default;

void WheelSystem::Add(WheelCollider& w) {
    if (w.systemSlot_ >= 0) return;
    w.systemSlot_ = int(wheels_.size());
    wheels_.push_back(&w);
}

void WheelSystem::Remove(WheelCollider& w) {
    if (w.systemSlot_ < 0) return;
    size_t slot = size_t(w.systemSlot_);
    wheels_[slot] = wheels_.back();
    wheels_[slot]->systemSlot_ = int(slot);
    wheels_.pop_back();
    w.systemSlot_ = -1;
}

void WheelSystem::ComponentDestroyed(Component& c) {
    if (auto* w = ComponentAs<WheelCollider>(&c)) Remove(*w);
}

bool WheelSystem::Hears(const Component& c) const { return ComponentAs<WheelCollider>(&c) != nullptr; }

namespace {

// The registered body the wheel pushes: the nearest one on its object or above.
Body* FindBody(WheelCollider& w) {
    for (Transform* t = &w.GetTransform(); t; t = t->Parent())
        for (Body* b : t->Owner().GetComponents<Body>())
            if (b->IsActiveAndEnabled()) return b;
    return nullptr;
}


}  // namespace

void WheelSystem::PhysicsStep(float dt) {
    if (wheels_.empty() || dt <= 0.f) return;
    PhysicsWorld* physics = PhysicsWorld::Of(world_);
    if (!physics) return;
    // Cars moved by code (a pooled car placed) are cast from where they now are.
    physics->SyncTransforms();
    entries_.clear();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& w = *wheels_[i];
        Body* b = w.body_.Get();
        if (!b || !b->slot_ || !b->IsActiveAndEnabled()) {
            b = FindBody(w);
            w.body_ = b;
        }
        BodySlot* s = b ? b->slot_ : nullptr;
        if (!s || !s->inWorld || s->rb->isKinematicObject()) {
            if (!b && !w.warnedNoBody_) {
                w.warnedNoBody_ = true;
                Log::Warning("WheelCollider \"" + w.Owner().Name() + "\" has no body to push: it does nothing");
            }
            w.grounded_ = false;
            w.extension_ = w.suspensionDistance_;
            w.hit_ = WheelHit{};
            w.hitCollider_ = {};
            continue;
        }
        entries_.push_back({s, &w, i});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.body != b.body ? a.body < b.body : a.order < b.order;
    });
    for (size_t i = 0; i < entries_.size();) {
        size_t j = i;
        while (j < entries_.size() && entries_[j].body == entries_[i].body) ++j;
        StepBody(*entries_[i].body, &entries_[i], j - i, dt);
        i = j;
    }
}

void WheelSystem::StepBody(BodySlot& s, const Entry* first, size_t count, float dt) {
    btRigidBody& rb = *s.rb;
    if (!rb.isActive()) {
        // A sleeping body stays asleep unless a wheel is driven; its wheels keep their state.
        bool driven = false;
        for (size_t k = 0; k < count; ++k) driven = driven || first[k].wheel->motorTorque_ != 0.f;
        if (!driven) return;
        rb.activate(true);
    }
    Simulation& sim = *s.owner;
    const Body& body = *s.body;
    const btTransform& pose = rb.getWorldTransform();
    Motion m;
    m.com = FromBt(pose.getOrigin());
    m.invMass = rb.getInvMass();
    m.invInertia = FromBt(rb.getInvInertiaTensorWorld());
    m.linearFactor = FromBt(rb.getLinearFactor());
    m.angularFactor = FromBt(rb.getAngularFactor());
    // The velocity Bullet will integrate to: drag first (the step applies it), then the forces
    // already added this step and gravity.
    float linearKeep = std::max(0.f, 1.f - body.Drag() * dt);
    float angularKeep = std::max(0.f, 1.f - body.AngularDrag() * dt);
    m.v = FromBt(rb.getLinearVelocity()) * linearKeep +
          (FromBt(rb.getTotalForce()) * m.invMass + FromBt(rb.getGravity()) * m.linearFactor) * dt;
    m.w = FromBt(rb.getAngularVelocity()) * angularKeep + m.invInertia * FromBt(rb.getTotalTorque()) * dt;
    // The damper reads the suspension's speed as the step begins.
    const Vec3 v0 = FromBt(rb.getLinearVelocity()), w0 = FromBt(rb.getAngularVelocity());
    const Quat rotation = FromBt(pose.getRotation());
    const Vec3 up = rotation * Vec3(0.f, 1.f, 0.f);

    work_.resize(count);
    Vec3 impulse{0.f}, angular{0.f};  // what goes into the body, summed
    auto push = [&](const Vec3& j, const Vec3& rel) {
        m.Apply(j, rel);
        impulse += j;
        angular += glm::cross(rel, j * m.linearFactor);
    };

    // Suspension: one ray per wheel, the spring and damper along the body's up axis.
    for (size_t k = 0; k < count; ++k) {
        WheelCollider& wheel = *first[k].wheel;
        Work& a = work_[k];
        a = Work{};
        a.wheel = &wheel;
        const Transform& t = wheel.GetTransform();
        float scale = std::fabs(t.LossyScale().y);
        a.radius = wheel.radius_ * scale;
        a.travel = wheel.suspensionDistance_ * scale;
        a.extension = a.travel;
        Vec3 top = t.TransformPoint(wheel.center_);
        float length = a.travel + a.radius;
        if (length > 0.f) {
            btVector3 from = ToBt(top), to = ToBt(top - up * length);
            SuspensionHit ray;
            if (CastSuspensionRay(sim.Dynamics(), from, to, &rb, sim.LayerMask(wheel.Owner().Layer()), ray)) {
                float d = ray.fraction * length;
                a.grounded = true;
                a.groundSlot = ray.slot;
                a.point = FromBt(ray.point);
                Vec3 n = FromBt(ray.normal);
                float nl = glm::length(n);
                a.normal = nl > 1e-6f ? n / nl : up;
                a.extension = std::clamp(d - a.radius, 0.f, a.travel);
                if (auto* other = const_cast<btRigidBody*>(btRigidBody::upcast(ray.object))) {
                    a.ground = other;
                    a.groundVelocity = FromBt(other->getVelocityInLocalPoint(ray.point - other->getCenterOfMassPosition()));
                }
                a.rel = a.point - m.com;
                const JointSpring& spring = wheel.spring_;
                float compression = length - d;  // beyond the travel when bottomed out
                float rest = (1.f - spring.TargetPosition) * a.travel;
                float closing = -glm::dot(v0 + glm::cross(w0, a.rel) - a.groundVelocity, up);
                a.load = std::max(0.f, spring.Spring * (compression - rest) + spring.Damper * closing);
                push(up * (a.load * dt), a.rel);
            }
        }
    }

    // The tyres: directions along the ground, grip bounds, the motor's spin.
    for (size_t k = 0; k < count; ++k) {
        Work& a = work_[k];
        WheelCollider& wheel = *a.wheel;
        float r = a.Radius();
        a.inertia = std::max(0.5f * wheel.mass_ * r * r, 1e-4f);
        float spin = wheel.angularVelocity_ + wheel.motorTorque_ * dt / a.inertia;
        spin /= 1.f + wheel.dampingRate_ * dt / a.inertia;
        a.spinBefore = a.spin = spin;
        a.brake = wheel.brakeTorque_ * dt;
        if (!a.grounded) continue;
        Vec3 heading = rotation * (Quaternion::AngleAxis(wheel.steerAngle_, {0.f, 1.f, 0.f}) * Vec3(0.f, 0.f, 1.f));
        Vec3 along = heading - a.normal * glm::dot(heading, a.normal);
        float len = glm::length(along);
        a.forward = len > 1e-6f ? along / len : heading;
        a.side = glm::normalize(glm::cross(a.normal, a.forward));
        // Within its grip a tyre gives like a spring in slip: it pushes in proportion to the
        // slip up to the curve's extremum. Solved at the end of the step, the push answers a
        // slip speed as a mass would, softer the faster the wheel rolls; standing, it holds.
        Vec3 contact = m.PointVelocity(a.rel) - a.groundVelocity;
        float rolling = std::fabs(glm::dot(contact, a.forward));
        auto soften = [&](float mass, const WheelFrictionCurve& c) {
            float perSlip = c.ExtremumSlip > 0.f ? c.ExtremumValue * c.Stiffness * a.load / c.ExtremumSlip : 0.f;
            if (mass <= 0.f) return 0.f;
            if (c.ExtremumSlip <= 0.f) return mass;
            if (perSlip <= 0.f) return 0.f;
            return 1.f / (1.f / mass + rolling / (perSlip * dt));
        };
        a.massForward = soften(m.EffectiveMass(a.forward, a.rel), wheel.forward_);
        a.massSide = soften(m.EffectiveMass(a.side, a.rel), wheel.sideways_);
        // A tyre that slid in the last step grips by its curve; one that held grips fully.
        float slipF = wheel.grounded_ ? wheel.hit_.forwardSlip : 0.f;
        float slipS = wheel.grounded_ ? wheel.hit_.sidewaysSlip : 0.f;
        a.gripForward = wheel.forward_.Evaluate(slipF) * a.load * dt;
        a.gripSide = wheel.sideways_.Evaluate(slipS) * a.load * dt;
    }

    // The grip, shared out over the wheels in a few passes: each solve takes the wheel's push
    // back out of the estimate and solves that wheel again against the others. All rolling
    // directions are solved before all sideways ones, so that no wheel answers another's
    // passing push with a sideways one (pairs of wheels would brace against each other). Both
    // directions share one grip, an ellipse of the two bounds.
    auto share = [](float used, float of) {
        if (of <= 0.f) return 0.f;
        float u = used / of;
        return std::sqrt(std::max(0.f, 1.f - u * u));
    };
    for (int pass = 0; pass < kGripPasses; ++pass) {
        for (size_t k = 0; k < count; ++k) {
            Work& a = work_[k];
            if (!a.grounded) continue;
            push(-a.forward * a.pushForward, a.rel);
            float vf = glm::dot(m.PointVelocity(a.rel) - a.groundVelocity, a.forward);
            float grip = a.gripForward * share(a.pushSide, a.gripSide);
            Longitudinal l = SolveLongitudinal(a.spinBefore, vf, a.Radius(), a.inertia, a.massForward, grip, a.brake);
            a.spin = l.spin;
            a.pushForward = l.impulse;
            push(a.forward * a.pushForward, a.rel);
        }
        for (size_t k = 0; k < count; ++k) {
            Work& a = work_[k];
            if (!a.grounded) continue;
            push(-a.side * a.pushSide, a.rel);
            float vs = glm::dot(m.PointVelocity(a.rel) - a.groundVelocity, a.side);
            float grip = a.gripSide * share(a.pushForward, a.gripForward);
            a.pushSide = std::clamp(-vs * a.massSide, -grip, grip);
            push(a.side * a.pushSide, a.rel);
        }
    }

    for (size_t k = 0; k < count; ++k) {
        Work& a = work_[k];
        WheelCollider& wheel = *a.wheel;
        if (!a.grounded) {
            float left = std::max(0.f, std::fabs(a.spin) - a.brake / a.inertia);
            a.spin = std::copysign(left, a.spin);
        }
        wheel.angularVelocity_ = a.spin;
        wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + a.spin * dt * kRadiansToDegrees, 360.f);
        wheel.extension_ = a.extension;
        wheel.grounded_ = a.grounded;
        if (!a.grounded) {
            wheel.hit_ = WheelHit{};
            wheel.hitCollider_ = {};
            continue;
        }
        Vec3 contact = m.PointVelocity(a.rel) - a.groundVelocity;
        float vf = glm::dot(contact, a.forward), vs = glm::dot(contact, a.side);
        float rolling = std::max(std::fabs(vf), kSlipFloor);
        WheelHit& h = wheel.hit_;
        h.point = a.point;
        h.normal = a.normal;
        h.forwardDir = a.forward;
        h.sidewaysDir = a.side;
        h.force = a.load;
        h.forwardSlip = (a.spin * a.Radius() - vf) / rolling;
        h.sidewaysSlip = vs / rolling;
        wheel.hitCollider_ = a.groundSlot->collider;
        // What the wheel pushes the body with, it pushes the ground with the other way.
        if (a.ground && !a.ground->isStaticOrKinematicObject() && a.ground != &rb) {
            Vec3 j = up * (a.load * dt) + a.forward * a.pushForward + a.side * a.pushSide;
            a.ground->applyForce(ToBt(-j / dt), ToBt(a.point) - a.ground->getCenterOfMassPosition());
            a.ground->activate(true);
        }
    }
    rb.applyCentralForce(ToBt(impulse / dt));
    rb.applyTorque(ToBt(angular / dt));
}

}  // namespace engine::physics_detail
