// Joints: Bullet constraints for the fixed, hinge and character joints; the spring joint is a
// pair of forces applied before each step.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/impl/Simulation.h"
#include "engine/platform/Log.h"

namespace engine::physics_detail {

namespace {

// The factor is pi / 180, so 90 degrees gives about 1.5708. Joint limits and motor speeds are held
// in degrees while Bullet takes radians.
float Rad(float degrees) { return degrees * 0.017453292f; }

// Expects a unit vector. The helper axis changes once |x| reaches 0.9, so the cross product cannot
// come near zero length: at x = 0.9 its length against X would still be about 0.44. For v = (1, 0,
// 0) the helper is Y and the result is (0, 0, 1).
Vec3 AnyPerpendicular(const Vec3& v) {
    Vec3 other = std::fabs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// A vector of length 1e-6 or less has no usable direction, so the fallback is returned as it is,
// without being normalized.
Vec3 Normalized(const Vec3& v, const Vec3& fallback) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// A rotation whose columns are the three axes.
Quat Basis(const Vec3& x, const Vec3& y, const Vec3& z) { return glm::normalize(glm::quat_cast(glm::mat3(x, y, z))); }

// Takes position and rotation but no scale, since a Bullet transform for a rigid body must stay
// rigid. Anchors are turned into world points first, with the full transform, and then expressed
// relative to this pose.
btTransform ObjectPose(const Transform& t) { return Pose(t.Position(), t.Rotation()); }

}  // namespace

// Adding a joint twice does nothing. The slot is owned through a unique_ptr, so the raw pointers
// in j.slot_ and in the bodies' joint lists stay valid when joints_ grows. BuildJoint may decline
// to build yet; the slot then stays registered but inactive.
void Simulation::AddJoint(Joint& j) {
    if (j.slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->owner = this;
    slot->joint = &j;
    slot->id = j.Id();
    slot->index = joints_.size();
    j.slot_ = slot.get();
    joints_.push_back(std::move(slot));
    BuildJoint(*joints_.back());
}

void Simulation::RemoveJoint(Joint& j) {
    JointSlot* s = j.slot_;
    if (!s || s->owner != this) return;
    // Must come before the slot is freed by pop_back, because the dynamics world and both bodies
    // still hold pointers into it.
    DropJoint(*s);
    size_t i = s->index;
    // Swap with the last entry and pop, which avoids shifting the vector. The moved slot needs its
    // index corrected; when the removed slot is itself the last, the swap and the index write
    // change nothing.
    std::swap(joints_[i], joints_.back());
    joints_[i]->index = i;
    joints_.pop_back();
    j.slot_ = nullptr;
}

// framesKnown survives the drop, so the rebuild keeps the frames found at the first build unless
// they were reset beforehand.
void Simulation::JointChanged(JointSlot& s) {
    DropJoint(s);
    BuildJoint(s);
}

// Undoes BuildJoint and may be called on a slot that was not built. The joint frames are left
// alone, so a later build restores the same relation between the bodies.
void Simulation::DropJoint(JointSlot& s) {
    if (s.constraint) {
        // The world keeps a raw pointer to the constraint, so it has to be taken out before the
        // reset frees it.
        dynamics_->removeConstraint(s.constraint.get());
        s.constraint.reset();
    }
    for (BodySlot* b : {s.a, s.b})
        if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &s), b->joints.end());
    s.a = s.b = nullptr;
    s.active = false;
    s.spring = false;
}

void Simulation::RebuildJointsOf(BodySlot& b) {
    // Works on a copy, because DropJoint erases from b.joints and BuildJoint appends to it during
    // these loops.
    std::vector<JointSlot*> joints = b.joints;
    for (JointSlot* j : joints) DropJoint(*j);
    for (JointSlot* j : joints) BuildJoint(*j);
}

// Turns a registered joint into a live one, in three stages: find both bodies, find the joint
// frames (first build alone), then create the constraint or mark the slot as a spring. An early
// return leaves the slot inactive, so the build can be tried again later.
void Simulation::BuildJoint(JointSlot& s) {
    Joint& j = *s.joint;
    // A broken joint is refused here, so no later rebuild of its body can bring it back.
    if (s.active || j.broken_ || !j.IsActiveAndEnabled()) return;
    Body* own = j.GetComponent<Body>();
    if (!own || !own->slot_) return;
    BodySlot* a = own->slot_;
    BodySlot* b = nullptr;
    if (Body* other = j.connectedBody_.Live()) {
        if (!other->slot_) return;  // waits until the connected body is registered
        b = other->slot_;
        // Comes before the code below that reads the slot's rb and com.
        Built(*b);
        if (b == a) {
            Log::Error("Joint on \"" + j.Name() + "\" is connected to its own body; ignored");
            return;
        }
    }
    Built(*a);
    const Transform& ta = own->GetTransform();
    // The frames are stored relative to the objects as they stood at the first build. Later
    // rebuilds reuse them, so bodies that have moved since are drawn back to the original relation
    // instead of being fixed in their present one.
    if (!s.framesKnown) {
        // The inner call replaces a zero axis by X; the outer one restores unit length after the
        // transform.
        Vec3 axis = Normalized(ta.TransformDirection(Normalized(j.axis_, Vec3(1, 0, 0))), Vec3(1, 0, 0));
        Vec3 secondary;
        if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
            Vec3 swing = ta.TransformDirection(cj->SwingAxis());
            // Removes the part of the swing axis that lies along the main axis, since the frame
            // needs perpendicular columns. With axis (1, 0, 0) and swing (1, 1, 0) this leaves (0,
            // 1, 0). A swing axis parallel to the main one leaves almost nothing, and any
            // perpendicular is taken.
            swing -= axis * glm::dot(axis, swing);
            secondary = glm::length(swing) > 1e-4f ? glm::normalize(swing) : AnyPerpendicular(axis);
        } else {
            secondary = AnyPerpendicular(axis);
        }
        // Both orders give a right-handed basis, which the conversion to a quaternion requires.
        // For axis X and secondary Z the hinge columns are Z, -Y, X.
        Quat frame = dynamic_cast<HingeJoint*>(&j)
                         // the hinge turns about the frame's third axis
                         ? Basis(secondary, glm::cross(axis, secondary), axis)
                         : Basis(axis, secondary, glm::cross(axis, secondary));
        Vec3 worldAnchor = ta.TransformPoint(j.anchor_);
        Vec3 worldConnected;
        if (j.autoConnectedAnchor_) {
            // The computed anchor is written back to the joint: in the connected body's space, or
            // in world space when there is no connected body.
            j.connectedAnchor_ = b ? b->body->GetTransform().InverseTransformPoint(worldAnchor) : worldAnchor;
            worldConnected = worldAnchor;
        } else {
            worldConnected = b ? b->body->GetTransform().TransformPoint(j.connectedAnchor_) : j.connectedAnchor_;
        }
        // Both frames share one world rotation, so the joint angles start at zero in the pose of
        // the first build, and limits are measured from there.
        s.frameInObjectA = ObjectPose(ta).inverse() * Pose(worldAnchor, frame);
        btTransform worldFrameB = Pose(worldConnected, frame);
        s.frameInObjectB = b ? ObjectPose(b->body->GetTransform()).inverse() * worldFrameB : worldFrameB;
        s.framesKnown = true;
    }
    // Bullet places a body's origin at its centre of mass, so object-space frames are shifted by
    // -com. With com (0, 1, 0), an anchor at (0, 1.5, 0) becomes (0, 0.5, 0). This is repeated at
    // each build, so a changed centre of mass is picked up while the stored object frames stay as
    // they are. Without a body the frame is already in world space.
    auto toCom = [](const BodySlot* body, const btTransform& inObject) {
        if (!body) return inObject;
        btTransform shift(btQuaternion::getIdentity(), ToBt(-body->com));
        return shift * inObject;
    };
    s.frameA = toCom(a, s.frameInObjectA);
    s.frameB = toCom(b, s.frameInObjectB);
    s.a = a;
    s.b = b;
    a->joints.push_back(&s);
    if (b) b->joints.push_back(&s);
    s.active = true;

    // A spring has no Bullet constraint; ApplySprings finds the slot by its active and spring
    // flags.
    if (dynamic_cast<SpringJoint*>(&j)) {
        s.spring = true;
        return;
    }
    btRigidBody& ra = *a->rb;
    // With no connected body, Bullet's shared static body stands in for the world, which is why
    // frameB may be a world frame.
    btRigidBody& rb = b ? *b->rb : btTypedConstraint::getFixedBody();
    if (dynamic_cast<HingeJoint*>(&j)) {
        auto h = std::make_unique<btHingeConstraint>(ra, rb, s.frameA, s.frameB, false);
        s.constraint = std::move(h);
        UpdateHinge(s);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
        auto g = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, s.frameA, s.frameB, RO_XYZ);
        // Equal lower and upper limits lock the three linear axes, so the anchors are held
        // together and just rotation remains.
        g->setLinearLowerLimit(btVector3(0, 0, 0));
        g->setLinearUpperLimit(btVector3(0, 0, 0));
        // The middle angle of this rotation order must stay inside plus or minus 90 degrees.
        float swing1 = std::clamp(cj->Swing1Limit(), 0.f, 85.f);
        float swing2 = std::clamp(cj->Swing2Limit(), 0.f, 180.f);
        // Sorted because Bullet treats a lower limit above the upper one as a free axis. Limits
        // given as 40 and -20 become -20 to 40.
        float low = std::min(cj->LowTwistLimit(), cj->HighTwistLimit());
        float high = std::max(cj->LowTwistLimit(), cj->HighTwistLimit());
        // The components follow the frame's columns: twist about the main axis, then the two
        // swings, which are symmetric about zero.
        g->setAngularLowerLimit(btVector3(Rad(low), -Rad(swing1), -Rad(swing2)));
        g->setAngularUpperLimit(btVector3(Rad(high), Rad(swing1), Rad(swing2)));
        // Firmer limits than the default: a limb under the load of the rest of the body
        // should not sag far past its limit.
        for (int axis = 3; axis < 6; ++axis) g->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        s.constraint = std::move(g);
    } else {
        s.constraint = std::make_unique<btFixedConstraint>(ra, rb, s.frameA, s.frameB);
    }
    // The break test is made after each step from what the constraint applied (Bullet's own
    // threshold would hold the force and the torque rows to one limit).
    s.breakable = std::isfinite(j.breakForce_) || std::isfinite(j.breakTorque_);
    // Cleared so that forces from an earlier build cannot break the new constraint. With both
    // break limits infinite no feedback is requested and the break test skips the joint.
    s.feedback = btJointFeedback();
    s.constraint->setJointFeedback(s.breakable ? &s.feedback : nullptr);
    // The second argument disables collision between the linked bodies, hence the negation.
    dynamics_->addConstraint(s.constraint.get(), !j.enableCollision_);
    // Wakes the bodies, since a sleeping one would not respond to the new constraint. The shared
    // fixed body is left alone.
    ra.activate(true);
    if (b) rb.activate(true);
}

// Changes limits and motor on the existing constraint without a rebuild. Does nothing for other
// joint types or while the hinge is not built.
void Simulation::UpdateHinge(JointSlot& s) {
    auto* joint = dynamic_cast<HingeJoint*>(s.joint);
    auto* h = dynamic_cast<btHingeConstraint*>(s.constraint.get());
    if (!joint || !h) return;
    if (joint->useLimits_) {
        // Sorted because a reversed pair would mean a free hinge, as the other branch uses on
        // purpose.
        float lo = std::min(joint->limits_.Min, joint->limits_.Max), hi = std::max(joint->limits_.Min, joint->limits_.Max);
        h->setLimit(Rad(lo), Rad(hi), 0.9f, 0.3f, std::clamp(1.f - joint->limits_.Bounciness, 0.f, 1.f));
    } else {
        h->setLimit(1.f, -1.f);  // lower above upper: free
    }
    // Bullet wants the largest impulse per step, so the force is multiplied by the step: 100 at a
    // step of 0.02 s allows 2. The product is fixed here, so a different step counts after the
    // next call.
    h->enableAngularMotor(joint->useMotor_, Rad(joint->motor_.TargetVelocity),
                          std::max(0.f, joint->motor_.Force) * fixedStep_);
    s.a->rb->activate(true);
}

// Degrees away from the pose of the first build, or 0 while there is no constraint. The const_cast
// is there because Bullet's getter is not const.
float Simulation::HingeAngle(const JointSlot& s) const {
    auto* h = dynamic_cast<const btHingeConstraint*>(s.constraint.get());
    if (!h) return 0.f;
    return const_cast<btHingeConstraint*>(h)->getHingeAngle() * 57.29578f;
}

float Simulation::HingeVelocity(const JointSlot& s) const {
    if (!s.constraint || !s.a) return 0.f;
    // The hinge turns about the third column of its frame; the body's rotation brings that column
    // to world space.
    btVector3 axis = s.a->rb->getWorldTransform().getBasis() * s.frameA.getBasis().getColumn(2);
    btVector3 wa = s.a->rb->getAngularVelocity();
    btVector3 wb = s.b ? s.b->rb->getAngularVelocity() : btVector3(0, 0, 0);
    // Angular velocity relative to the connected body, projected on the hinge axis, in degrees per
    // second.
    return (wa - wb).dot(axis) * 57.29578f;
}

// Adds spring forces, which Bullet accumulates for the coming step, so this has to run before it.
void Simulation::ApplySprings(float dt) {
    (void)dt;
    for (auto& jp : joints_) {
        JointSlot& s = *jp;
        if (!s.active || !s.spring) continue;
        auto& spring = static_cast<SpringJoint&>(*s.joint);
        btRigidBody& ra = *s.a->rb;
        btVector3 pa = ra.getWorldTransform() * s.frameA.getOrigin();
        btVector3 pb = s.b ? s.b->rb->getWorldTransform() * s.frameB.getOrigin() : s.frameB.getOrigin();
        btVector3 d = pb - pa;
        float len = d.length();
        float stretch = 0.f;
        // Between the two distances the spring is slack. With a maximum of 2, a length of 3 gives
        // stretch 1 (pull); with a minimum of 1, a length of 0.5 gives -0.5 (push).
        if (len > spring.MaxDistance()) stretch = len - spring.MaxDistance();
        else if (len < spring.MinDistance()) stretch = len - spring.MinDistance();
        // Slack springs skip damping too and do not wake their bodies. Anchors that coincide give
        // no direction to divide out.
        if (stretch == 0.f || len < 1e-6f) continue;
        btVector3 dir = d / len;
        // Bullet takes the point as an offset from the centre of mass, and the result includes the
        // part due to spin.
        btVector3 va = ra.getVelocityInLocalPoint(pa - ra.getCenterOfMassPosition());
        btVector3 vb = s.b ? s.b->rb->getVelocityInLocalPoint(pb - s.b->rb->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        // Positive force draws the anchors together. (vb - va).dot(dir) is the rate at which the
        // length grows, so the damper resists both stretching and closing.
        float force = spring.Spring() * stretch + spring.Damper() * (vb - va).dot(dir);
        if (std::fabs(force) > s.joint->breakForce_) {
            s.springForce = std::fabs(force);
            // s.a stays set, and that is how CheckBrokenJoints tells a snapped spring from one
            // already dropped. No force is applied in the step that breaks it.
            s.active = false;  // broken: CheckBrokenJoints finishes it
            continue;
        }
        // A kinematic body is not moved by forces, but the other end still gets its full share.
        if (!ra.isKinematicObject()) {
            ra.applyForce(dir * force, pa - ra.getCenterOfMassPosition());
            ra.activate(true);
        }
        if (s.b && !s.b->rb->isKinematicObject()) {
            s.b->rb->applyForce(-dir * force, pb - s.b->rb->getCenterOfMassPosition());
            s.b->rb->activate(true);
        }
    }
}

void Simulation::CheckBrokenJoints() {
    // Uses an index because break handlers may add or remove joints, which would invalidate an
    // iterator into joints_.
    for (size_t i = 0; i < joints_.size(); ++i) {
        JointSlot& s = *joints_[i];
        Joint& j = *s.joint;
        float force = 0.f;
        if (s.spring) {
            // A spring that is inactive but still has its body was snapped by ApplySprings, which
            // recorded the force.
            if (s.active || !s.a) continue;
            force = s.springForce;
        } else {
            if (!s.constraint || !s.breakable) continue;
            // Force and torque over the step: the impulse the constraint gave its body, per second;
            // the torque is taken about the anchor, where the joint holds.
            const btTransform& pose = s.a->rb->getWorldTransform();
            const btVector3& f = s.feedback.m_appliedForceBodyA;
            // Vector from the centre of mass to the anchor, in world axes.
            btVector3 lever = pose.getBasis() * s.frameA.getOrigin();
            float applied = f.length();
            // Takes away the torque that the force produces merely by acting off-centre. With
            // lever (0, 1, 0) and force (10, 0, 0), lever x force is (0, 0, -10); a reported
            // torque of (0, 0, -10) therefore leaves 0 at the anchor.
            float torque = (s.feedback.m_appliedTorqueBodyA - lever.cross(f)).length();
            if (applied > j.breakForce_) force = applied;
            else if (torque > j.breakTorque_) force = torque;
            else continue;
        }
        // The joint is taken apart and marked broken before the event, so handlers run with the
        // constraint already gone and cannot cause it to be rebuilt.
        DropJoint(s);
        j.broken_ = true;
        // The handler may destroy the joint, so the id is saved first and j is touched again after
        // the event only if the id still resolves.
        ObjectId id = j.Id();
        world_.Guard("joint-break event", &j, [&] { j.broken.Invoke(force); });
        if (Object::Resolve(id)) world_.Destroy(&j);
    }
}

}  // namespace engine::physics_detail
