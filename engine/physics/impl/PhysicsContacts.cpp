// Contacts after each step: touching pairs are read from Bullet's contact manifolds, compared
// with the previous step's pairs (both sorted, so one merge walk finds what began, stayed and
// ended), and delivered to the components of both objects.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

// Linear velocity only; a collider without a body counts as at rest. The solver has already
// changed a dynamic body's current velocity, so preVelocity is used, or an impact that stopped the
// body would report almost no speed.
Vec3 VelocityOf(const ColliderSlot& c) {
    if (!c.body) return Vec3(0.f);
    const btRigidBody& rb = *c.body->rb;
    return rb.isKinematicObject() ? FromBt(rb.getLinearVelocity()) : c.body->preVelocity;
}

bool Awake(const ColliderSlot& c) { return c.body && c.body->rb->isActive(); }

}  // namespace

Collider* Simulation::ColliderOf(const btCollisionObject* o, int childIndex) {
    ColliderSlot* s = ColliderSlotOf(o, childIndex);
    return s ? s->collider : nullptr;
}

ColliderSlot* Simulation::ColliderSlotOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        // The index is the child's place in the compound, so children must keep the same order. An
        // index out of range still resolves when the body has a single child; otherwise the result
        // is null and GatherContacts skips the manifold.
        if (childIndex >= 0 && size_t(childIndex) < b->children.size()) return b->children[size_t(childIndex)];
        if (b->children.size() == 1) return b->children[0];
    }
    return nullptr;
}

void Simulation::GatherContacts() {
    gathered_.clear();
    points_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderSlot* c0 = ColliderSlotOf(m->getBody0(), first.m_index0);
        ColliderSlot* c1 = ColliderSlotOf(m->getBody1(), first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // Ordering by InstanceId gives a pair the same A and B whichever way round Bullet reports
        // it. Without that, a swapped manifold would look like one pair ending and another
        // beginning.
        const bool swap = c0->collider->InstanceId() > c1->collider->InstanceId();
        ColliderSlot* a = swap ? c1 : c0;
        ColliderSlot* b = swap ? c0 : c1;
        const float sign = swap ? -1.f : 1.f;  // Bullet's normal points from body 1 to body 0
        ContactRecord r;
        r.firstPoint = uint32_t(points_.size());
        for (int p = 0; p < n; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet also keeps points of near misses: a distance of 0.02 is dropped here, 0.005
            // or -0.003 (overlap) is kept. A manifold with no point left makes no record.
            if (pt.getDistance() > kTouchDistance) continue;
            btVector3 onA = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                            pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                            pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
            // onA acts on Bullet's body 0. After a swap A is body 1, which receives the opposite
            // impulse; the normal is turned the same way, so it points from B to A in both cases.
            r.impulseOnA += FromBt(onA) * sign;
            RawPoint raw;
            raw.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            raw.normal = FromBt(pt.m_normalWorldOnB) * sign;
            raw.separation = pt.getDistance();
            points_.push_back(raw);
        }
        r.pointCount = uint32_t(points_.size()) - r.firstPoint;
        if (r.pointCount == 0) continue;
        r.keyA = a->collider->InstanceId();
        r.keyB = b->collider->InstanceId();
        r.trigger = a->trigger || b->trigger;
        r.awake = Awake(*a) || Awake(*b);
        // A hook may destroy components before this record is delivered, so ids and serials travel
        // with the raw pointers and are checked before those are followed.
        r.a = a->collider;
        r.b = b->collider;
        r.idA = a->id;
        r.idB = b->id;
        if (a->body) {
            r.bodyA = a->body->body;
            r.bodyIdA = a->body->id;
        }
        if (b->body) {
            r.bodyB = b->body->body;
            r.bodyIdB = b->body->id;
        }
        r.serialA = a->serial;
        r.serialB = b->serial;
        r.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
        if (r.trigger) r.impulseOnA = Vec3(0.f);
        gathered_.push_back(r);
    }
    std::sort(gathered_.begin(), gathered_.end());
    // Two manifolds of one collider pair (rare) make one contact: impulses add up, the points
    // of the first are kept.
    size_t w = 0;
    for (size_t i = 0; i < gathered_.size(); ++i) {
        if (w > 0 && gathered_[w - 1].SamePair(gathered_[i])) {
            gathered_[w - 1].impulseOnA += gathered_[i].impulseOnA;
            gathered_[w - 1].awake = gathered_[w - 1].awake || gathered_[i].awake;
            continue;
        }
        gathered_[w++] = gathered_[i];
    }
    gathered_.resize(w);
}

void Simulation::DeliverContacts() {
    events_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < gathered_.size()) {
        // With last step's pairs P1, P3 and this step's P1, P2: P1 is in both and stays, P2 sorts
        // before P3 and begins, then the new list runs out and P3 ends.
        if (j == gathered_.size() || (i < contacts_.size() && contacts_[i] < gathered_[j])) {
            ContactRecord ended = contacts_[i++];
            // The old record's firstPoint refers to the previous step's points, which
            // GatherContacts has replaced, so an ended contact carries none.
            ended.pointCount = 0;
            events_.push_back({ContactPhase::End, ended});
        } else if (i == contacts_.size() || gathered_[j] < contacts_[i]) {
            events_.push_back({ContactPhase::Begin, gathered_[j++]});
        } else {
            // A pair with no active body gets no Stay, but it remains in the list, so it neither
            // ends now nor begins again on waking.
            if (gathered_[j].awake) events_.push_back({ContactPhase::Stay, gathered_[j]});
            ++i;
            ++j;
        }
    }
    // Swapped before any hook runs, so that a hook which removes a collider makes EndContactsOf
    // search the current pairs. events_ holds copies, so that search does not disturb the loop
    // below.
    std::swap(contacts_, gathered_);
    ++delivering_;
    for (const ContactEvent& e : events_) Deliver(e);
    --delivering_;
}

void Simulation::EndContactsOf(const Collider& c) {
    const int64_t key = c.InstanceId();
    // The records leave contacts_ before any hook is called, so a nested call does not find the
    // same pair again and the next step does not report it as ended a second time.
    std::vector<ContactRecord> ending;
    size_t w = 0;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        if (contacts_[i].keyA == key || contacts_[i].keyB == key) {
            ending.push_back(contacts_[i]);
            ending.back().pointCount = 0;
        } else {
            contacts_[w++] = contacts_[i];
        }
    }
    contacts_.resize(w);
    for (const ContactRecord& r : ending) {
        // A side whose begin call has not come yet (its partner's begin hook got here first)
        // hears neither.
        bool toB = !(beginInProgress_ && beginInProgress_->SamePair(r));
        // Clearing this tells the Deliver call still running for that Begin not to go on to side
        // B.
        if (!toB) beginInProgress_ = nullptr;
        Deliver({ContactPhase::End, r}, true, toB);
    }
}

// The order of the tests matters: c may dangle, so it is followed only after the id resolves to
// that same address. The serial then rejects a collider that left and joined again since the
// record was made.
bool Simulation::StillRegistered(Collider* c, ObjectId id, uint32_t serial) const {
    return Object::Resolve(id) == static_cast<Object*>(c) && c->slot_ && c->slot_->serial == serial;
}

void Simulation::Deliver(const ContactEvent& e, bool toA, bool toB) {
    const ContactRecord& r = e.record;
    auto alive = [&] {
        // An End must still reach a collider that was just disabled. RemoveCollider clears slot_
        // before it calls EndContactsOf, so only the existence of both colliders is asked for.
        if (e.phase == ContactPhase::End) return Object::Resolve(r.idA) && Object::Resolve(r.idB);
        return StillRegistered(r.a, r.idA, r.serialA) && StillRegistered(r.b, r.idB, r.serialB);
    };
    if (!alive()) return;
    const ContactRecord* outer = beginInProgress_;
    if (e.phase == ContactPhase::Begin) beginInProgress_ = &r;
    if (toA) DeliverSide(e, true);
    // If A's Begin hook ended this pair, EndContactsOf has cleared beginInProgress_, and B is not
    // told of a contact whose end it would not hear. The outer value is then put back for a Begin
    // this call may be nested in.
    bool stillPending = e.phase != ContactPhase::Begin || beginInProgress_ == &r;
    beginInProgress_ = outer;
    if (!toB || !stillPending || !alive()) return;
    DeliverSide(e, false);
}

void Simulation::DeliverSide(const ContactEvent& e, bool sideA) {
    const ContactRecord& r = e.record;
    Collider* self = sideA ? r.a : r.b;
    Collider* other = sideA ? r.b : r.a;
    const ObjectId selfId = sideA ? r.idA : r.idB;
    const ObjectId otherId = sideA ? r.idB : r.idA;
    auto bodyOf = [](Body* body, ObjectId id) { return body && Object::Resolve(id) ? body : nullptr; };
    Body* selfBody = sideA ? bodyOf(r.bodyA, r.bodyIdA) : bodyOf(r.bodyB, r.bodyIdB);
    Body* otherBody = sideA ? bodyOf(r.bodyB, r.bodyIdB) : bodyOf(r.bodyA, r.bodyIdA);

    Collision collision;
    if (!r.trigger) {
        collision.collider = other;
        collision.body = otherBody;
        collision.object = &other->Owner();
        collision.transform = collision.body ? &collision.body->GetTransform() : &other->GetTransform();
        // The record holds B's velocity minus A's, which is the other side relative to self as A
        // sees it. B gets the negation: 3 along x for A is -3 for B.
        collision.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
        collision.impulse = sideA ? r.impulseOnA : -r.impulseOnA;
        sidePoints_.clear();
        for (uint32_t k = 0; k < r.pointCount; ++k) {
            const RawPoint& p = points_[r.firstPoint + k];
            sidePoints_.push_back({p.point, sideA ? p.normal : -p.normal, p.separation, self, other});
        }
        collision.contacts = std::span<const ContactPoint>(sidePoints_.data(), sidePoints_.size());
    }

    const uint32_t bit = r.trigger ? kHookTrigger : kHookCollision;
    const char* hook = r.trigger ? "trigger hook" : "collision hook";
    auto call = [&](Component& c) {
        if (r.trigger) {
            switch (e.phase) {
                case ContactPhase::Begin: c.OnTriggerBegin(*other); break;
                case ContactPhase::Stay: c.OnTriggerStay(*other); break;
                case ContactPhase::End: c.OnTriggerEnd(*other); break;
            }
        } else {
            switch (e.phase) {
                case ContactPhase::Begin: c.OnCollisionBegin(collision); break;
                case ContactPhase::Stay: c.OnCollisionStay(collision); break;
                case ContactPhase::End: c.OnCollisionEnd(collision); break;
            }
        }
    };
    // The collider's own object, then its body's object when that is another one.
    SceneObject* targets[2] = {&self->Owner(), nullptr};
    if (selfBody && &selfBody->Owner() != targets[0]) targets[1] = &selfBody->Owner();
    ObjectId targetIds[2] = {targets[0]->Id(), targets[1] ? targets[1]->Id() : ObjectId{}};
    for (int t = 0; t < 2; ++t) {
        if (!targetIds[t] || !Object::Resolve(targetIds[t])) continue;
        SceneObject& o = *targets[t];
        for (size_t i = 0; i < o.Components().size(); ++i) {
            Component* c = o.Components()[i].get();
            if (!(c->HookMask() & bit) || !c->IsActiveAndEnabled()) continue;
            // An earlier hook may have taken the other body away.
            if (!r.trigger) collision.body = sideA ? bodyOf(r.bodyB, r.bodyIdB) : bodyOf(r.bodyA, r.bodyIdA);
            world_.Guard(hook, c, [&] { call(*c); });
            // Once the target object or either collider is gone, the references used by the next
            // call would dangle, so delivery to this side stops, the second target included.
            if (!Object::Resolve(targetIds[t]) || !Object::Resolve(selfId) || !Object::Resolve(otherId)) return;
        }
    }
}

}  // namespace engine::physics_detail
