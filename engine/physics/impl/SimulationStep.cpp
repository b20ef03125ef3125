// One physics step: moved objects are read, moves asked of bodies and drag are applied, Bullet
// steps once, compounds are swept, poses are written back parents first, broken joints go and
// contacts are gathered and delivered.
#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

// Setting a parent's pose carries its children along, so a child body must be written after its
// parent to end at its own pose. Depths are worked out again only when the order is marked dirty;
// the stable sort keeps bodies of equal depth in their former order.
void Simulation::SortWriteOrder() {
    if (!writeOrderDirty_) return;
    for (BodySlot* s : writeOrder_) s->depth = DepthOf(s->body->GetTransform());
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodySlot* a, const BodySlot* b) { return a->depth < b->depth; });
    writeOrderDirty_ = false;
}

void Simulation::WriteBack() {
    SortWriteOrder();
    for (BodySlot* sp : writeOrder_) {
        BodySlot& s = *sp;
        btRigidBody& rb = *s.rb;
        bool kinematic = rb.isKinematicObject();
        // Without a requested move a kinematic body follows its transform, so there is nothing to
        // write back. Sleeping bodies are skipped next, as their pose has not changed.
        if (kinematic && !s.movePosition && !s.moveRotation) continue;
        if (!kinematic && !rb.isActive()) continue;
        s.movePosition = s.moveRotation = false;
        if (!kinematic) {
            float limit = s.body->maxAngularVelocity_;
            btVector3 w = rb.getAngularVelocity();
            float len = w.length();
            // Scales the spin down but keeps its axis: a limit of 7 and a speed of 14 give a
            // factor of 0.5. The step just done ran with the unclamped value.
            if (len > limit && len > 0.f) rb.setAngularVelocity(w * (limit / len));
        }
        const btTransform& pose = rb.getWorldTransform();
        Quat r = glm::normalize(FromBt(pose.getRotation()));
        Transform& t = s.body->GetTransform();
        // Bullet's pose sits at the centre of mass, so the turned offset is taken off to get the
        // object's position.
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - r * s.com, r);
        // The body's own move, and its colliders' with it, is not news to the next step.
        t.TakeMove(*this);
        for (ColliderSlot* c : s.colliders) {
            c->collider->GetTransform().TakeMove(*this);
            if (c->trigger) PlaceAttachedTrigger(*c);
        }
    }
}

void Simulation::Step(float dt) {
    fixedStep_ = dt;
    if (colliders_.empty() && bodies_.empty()) return;
    RefreshLayers();
    ReadMovedTransforms();
    // Must come before the loop, which uses each body's rb, and before stepSimulation, which is
    // called on dynamics_ directly and so bypasses the building in Dynamics().
    BuildPending();
    for (auto& bp : bodies_) {
        BodySlot& s = *bp;
        btRigidBody& rb = *s.rb;
        if (rb.isKinematicObject()) {
            if (s.movePosition || s.moveRotation) {
                const Transform& t = s.body->GetTransform();
                Vec3 p = s.movePosition ? s.moveTargetPosition : t.Position();
                Quat r = s.moveRotation ? s.moveTargetRotation : t.Rotation();
                rb.setWorldTransform(Pose(p + r * s.com, r));  // velocity follows from the move
            }
            continue;
        }
        if (s.movePosition || s.moveRotation) {
            const btTransform& cur = rb.getWorldTransform();
            Quat r = s.moveRotation ? s.moveTargetRotation : FromBt(cur.getRotation());
            // The old rotation recovers the object's position and the new one places the centre
            // again, so the body turns about its object's origin. With com (0, 1, 0) and the
            // object at zero, a quarter turn about z puts the centre at (-1, 0, 0).
            Vec3 p = s.movePosition ? s.moveTargetPosition : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * s.com;
            btTransform pose = Pose(p + r * s.com, r);
            rb.setWorldTransform(pose);
            rb.setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise be passed over by the check below.
            rb.activate(true);
        }
        if (!rb.isActive()) continue;
        // Clamped at zero so that strong drag stops the body instead of reversing it: drag 2 at dt
        // 0.02 keeps 0.96 of the velocity, drag 50 or more keeps none.
        float lin = std::max(0.f, 1.f - s.body->drag_ * dt);
        float ang = std::max(0.f, 1.f - s.body->angularDrag_ * dt);
        if (lin != 1.f) rb.setLinearVelocity(rb.getLinearVelocity() * lin);
        if (ang != 1.f) rb.setAngularVelocity(rb.getAngularVelocity() * ang);
        // Taken after drag but before springs, gravity and contacts act.
        s.preVelocity = FromBt(rb.getLinearVelocity());
    }
    ApplySprings(dt);
    RecordSweepStarts();
    // With zero substeps Bullet advances by exactly dt, with no time carried over between calls.
    dynamics_->stepSimulation(dt, 0, dt);
    // Sweeps come before WriteBack so that the transforms get the poses they leave. Contacts are
    // delivered last, when transforms are up to date and broken joints have been dealt with.
    SweepCompounds();
    WriteBack();
    CheckBrokenJoints();
    GatherContacts();
    DeliverContacts();
}

}  // namespace engine::physics_detail
