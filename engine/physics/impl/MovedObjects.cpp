// Before each step (and on SyncTransforms): what changed in the scene since the last step is
// read, and only that. Layer changes refilter their objects; moved transforms, told by the
// watcher, teleport bodies and static colliders, rebuild shapes whose scale changed and hand
// colliders moved under another body to it. A body is built again only when one of its solid
// colliders changed shape or moved against it.
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

void Simulation::RefreshLayers() {
    if (layersDirty_) {
        // The layer matrix changed: every pair is filtered anew.
        for (auto& c : colliders_)
            if (c->object) dynamics_->refreshBroadphaseProxy(c->object.get());
        for (auto& b : bodies_)
            if (b->inWorld) dynamics_->refreshBroadphaseProxy(b->rb.get());
        layersDirty_ = false;
    }
    reading_.swap(relayered_);
    for (ObjectId id : reading_) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        if (!t) continue;
        for (const auto& comp : t->Owner().Components()) {
            auto* col = ComponentAs<Collider>(comp.get());
            if (!col || !col->slot_ || col->slot_->owner != this) continue;
            ColliderSlot& c = *col->slot_;
            int layer = t->Owner().Layer();
            if (layer == c.layer) continue;
            c.layer = layer;
            if (c.object) {
                dynamics_->refreshBroadphaseProxy(c.object.get());
            } else if (c.body) {
                uint32_t layers = 0;
                for (ColliderSlot* child : c.body->children) layers |= 1u << child->layer;
                c.body->layers = layers;
                if (c.body->inWorld) dynamics_->refreshBroadphaseProxy(c.body->rb.get());
            }
        }
    }
    reading_.clear();
}

void Simulation::QueueMoved(Transform& t) {
    t.TakeMove(*this);
    for (const auto& comp : t.Owner().Components()) {
        if (auto* b = ComponentAs<Body>(comp.get())) {
            BodySlot* s = b->slot_;
            if (!s || s->owner != this) continue;
            s->moved = true;
            if (!s->queued) {
                s->queued = true;
                movedBodies_.push_back(s);
            }
        } else if (auto* col = ComponentAs<Collider>(comp.get())) {
            ColliderSlot* c = col->slot_;
            if (!c || c->owner != this || c->queued) continue;
            c->queued = true;
            movedColliders_.push_back(c);
            if (c->body && !c->body->queued) {
                c->body->queued = true;
                movedBodies_.push_back(c->body);
            }
        }
    }
}

void Simulation::ReadMovedBody(BodySlot& s) {
    const Transform& t = s.body->GetTransform();
    bool reshape = false;         // a solid collider changed: the body is built again
    bool triggersMoved = false;   // only triggers changed: they are placed again
    for (ColliderSlot* c : s.colliders) {
        if (!c->queued) continue;
        const Transform& ct = c->collider->GetTransform();
        if (&ct != &t && FindBodyFor(*c->collider) != &s) {
            reattach_.push_back(c);  // moved to another part of the object tree
            continue;
        }
        if (ct.LossyScale() != c->bakedScale) {
            c->needsShape = true;
            if (!c->trigger) reshape = true;
        } else if (&ct != &t && TakeChainPose(*c)) {
            // Moved against the body, not with it.
            Vec3 oldPos = c->relPosition;
            Quat oldRot = c->relRotation;
            UpdateRelativePose(*c);
            if (glm::distance(oldPos, c->relPosition) > 1e-5f || glm::dot(oldRot, c->relRotation) < 0.999999f) {
                if (c->trigger) triggersMoved = true;
                else reshape = true;
            }
        }
    }
    if (reshape) {
        // Out of the world before any shape is replaced: Bullet still refers to the old ones.
        RemoveFromWorld(s);
        for (ColliderSlot* c : s.colliders)
            if (c->trigger) DropObject(*c);
        for (ColliderSlot* c : s.colliders)
            if (c->needsShape) {
                c->needsShape = false;
                BuildShape(*c, true);
                UpdateRelativePose(*c);
            }
        RebuildBody(s);
        for (ColliderSlot* c : s.colliders)
            if (c->trigger && c->hasShape) MakeTriggerObject(*c);
        s.rb->activate(true);
    } else {
        // The body keeps its place in Bullet's world (leaving it walks every pair there is):
        // it is moved, and a trigger whose scale changed gets its own object again.
        for (ColliderSlot* c : s.colliders)
            if (c->needsShape) {
                c->needsShape = false;
                DropObject(*c);
                BuildShape(*c, true);
                UpdateRelativePose(*c);
                if (c->hasShape) MakeTriggerObject(*c);
                triggersMoved = true;
            }
        if (s.moved) {
            TeleportBody(s);
        } else if (triggersMoved) {
            for (ColliderSlot* c : s.colliders)
                if (c->trigger) PlaceAttachedTrigger(*c);
        }
        if (s.moved || triggersMoved) s.rb->activate(true);
    }
    if (s.moved && DepthOf(t) != s.depth) writeOrderDirty_ = true;
}

void Simulation::ReadMovedStatic(ColliderSlot& c) {
    const Transform& t = c.collider->GetTransform();
    if (FindBodyFor(*c.collider)) {
        reattach_.push_back(&c);  // now below a body
    } else if (t.LossyScale() != c.bakedScale) {
        DropObject(c);
        if (BuildShape(c, false)) MakeStaticObject(c);
    } else if (c.object) {
        PlaceStatic(c);
    }
}

void Simulation::ReadMovedTransforms() {
    // Only what was moved since the last read is looked at: the watched transforms tell.
    reading_.swap(moved_);
    for (ObjectId id : reading_) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        if (t && t->MovePending(*this)) QueueMoved(*t);
    }
    reading_.clear();
    for (BodySlot* s : movedBodies_) ReadMovedBody(*s);
    for (ColliderSlot* c : movedColliders_)
        if (!c->body) ReadMovedStatic(*c);
    for (BodySlot* s : movedBodies_) s->queued = s->moved = false;
    for (ColliderSlot* c : movedColliders_) c->queued = false;
    movedBodies_.clear();
    movedColliders_.clear();
    // Colliders whose object was moved under another body (or out from under theirs).
    for (ColliderSlot* c : reattach_) {
        Detach(*c);
        AttachTo(*c, FindBodyFor(*c->collider));
    }
    reattach_.clear();
}

void Simulation::SyncTransforms() {
    RefreshLayers();
    ReadMovedTransforms();
    BuildPending();
}

}  // namespace engine::physics_detail
