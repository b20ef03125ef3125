// The world: deferred and immediate destruction of objects and components.

#include "engine/core/World.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// Requests are stored by id, not by pointer, so a target freed before its turn resolves to null in
// ProcessDestroyQueue and is skipped. At time 10 a delay of 2.5 makes the entry due at the first
// queue run where clock_.time has reached 12.5.
void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (auto* c = dynamic_cast<Component*>(target); c && dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform of \"" + c->Name() + "\" is not allowed; destroy the object instead");
        return;
    }
    // An undelayed request marks the target at once, which makes a repeat a no-op. A delayed one
    // leaves it unmarked until it comes due, so several may wait for the same target; the earliest
    // does the work and the rest resolve to nothing.
    if (delay <= 0.f) {
        if (target->destroyPending_) return;
        target->destroyPending_ = true;
    }
    destroyQueue_.push_back({target->Id(), clock_.time + std::max(0.f, delay)});
}

void World::DestroyImmediate(Object* target) {
    // Something whose destruction has begun is freed by the walk that began it.
    if (!target || target->destroyWalk_) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        DestroyTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // A transform goes only together with its object, and a component of an object already
        // being walked is left to that walk.
        if (dynamic_cast<Transform*>(c) || c->Owner().destroyWalk_) return;
        DestroyComponentNow(*c);
    }
}

void World::DestroyHook(Component& c) {
    if (!c.created_ || c.destroyed_) return;
    // Set before the call, so a destroy request made inside OnDestroy can't run the hook a second
    // time.
    c.destroyed_ = true;
    Guard("destroy hook", &c, [&] { c.OnDestroy(); });
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyWalk_ || c.Owner().destroyWalk_) return;
    // Taken while the component surely exists: after a hook the reference may dangle, and only the
    // id can tell.
    const ObjectId id = c.Id();
    // Marked before the first hook, so a nested request to destroy this component returns at the
    // check above.
    c.destroyWalk_ = true;
    c.destroyPending_ = true;
    Disable(c);
    // Its object may have been destroyed by the hook, and this component with it.
    if (!Object::Resolve(id)) return;
    EndRoutines(c);
    DestroyHook(c);
    if (!Object::Resolve(id)) return;
    // Systems hear of it and the live lists drop it while it still exists; the removal from its
    // owner comes last because nothing may touch the component afterwards.
    TellSystems(HearingOf(c).destroyed, [&](EngineSystem& s) { s.ComponentDestroyed(c); });
    LeaveLive(c);
    c.Owner().RemoveComponentNow(&c);
}

// Marks the whole tree and lists its ids, runs the disable hooks, then the destroy hooks, and
// frees at the end. The stack puts a parent before its descendants: root A with children B and C
// gives A, C, B.
void World::DestroyTree(SceneObject& root) {
    if (root.destroyWalk_) return;
    auto ids = idScratch_.Take();
    auto stack = objectScratch_.Take();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        o->destroyPending_ = true;
        o->destroyWalk_ = true;
        ids->push_back(o->Id());
        for (Transform* c : o->transform_->Children()) stack->push_back(&c->Owner());
    }
    // The walk frees what it marked; hooks can't free those before it, but the loops still find
    // each object and component again after every hook.
    auto eachComponent = [&](ObjectId id, auto&& fn) {
        // The object and its component count are read again on each turn, so a component added by
        // a hook is visited too, and the loop ends if the object is gone.
        for (size_t i = 0;; ++i) {
            auto* o = ResolveAs<SceneObject>(id);
            if (!o || i >= o->components_.size()) return;
            fn(*o->components_[i]);
        }
    };
    // Disable and destroy hooks, parents before children.
    for (ObjectId id : *ids) {
        eachComponent(id, [&](Component& c) {
            const ObjectId cid = c.Id();
            Disable(c);
            if (auto* still = ResolveAs<Component>(cid)) EndRoutines(*still);
        });
        auto* o = ResolveAs<SceneObject>(id);
        // Told after the object's own components were disabled, and only if the object was active.
        if (o && o->activeInHierarchy_) TellActivation(*o, false);
    }
    // A separate pass, so the disable hooks of the whole tree have had their turn before the first
    // destroy hook runs.
    for (ObjectId id : *ids) {
        eachComponent(id, [&](Component& c) {
            c.destroyPending_ = true;
            c.destroyWalk_ = true;
            const ObjectId cid = c.Id();
            DestroyHook(c);
            if (!Object::Resolve(cid)) return;
            // Ended a second time because a hook may have started routines since the first pass.
            EndRoutines(c);
            TellSystems(HearingOf(c).destroyed, [&](EngineSystem& s) { s.ComponentDestroyed(c); });
            LeaveLive(c);
        });
    }
    FreeTree(*ids);
}

void World::FreeTree(const std::vector<ObjectId>& ids) {
    // Objects hooks hung under the tree go after it; objects hooks moved out of it leave their
    // new parent before they are freed.
    auto strays = idScratch_.Take();
    for (ObjectId id : ids) {
        auto* o = ResolveAs<SceneObject>(id);
        if (!o) continue;
        Transform& t = *o->transform_;
        // An object under a parent that stays must leave that parent's child list, and a
        // parentless one its scene's root list; otherwise those lists would point at freed memory.
        if (t.parent_ && !t.parent_->Owner().destroyWalk_) {
            t.Detach();
        } else if (!t.parent_ && o->scene_) {
            o->scene_->RemoveRoot(*o);
        }
        for (Transform* child : t.children_)
            if (!child->Owner().destroyWalk_) {
                // The link is cut now because the parent is freed before the stray's own walk
                // begins.
                child->parent_ = nullptr;
                strays->push_back(child->Owner().Id());
            }
    }
    // Reverse order frees children before parents: A, C, B is freed as B, C, A. The links are
    // cleared first so that nothing follows them to a neighbour already freed.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto* o = ResolveAs<SceneObject>(*it);
        if (!o) continue;
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        Release(*o);
    }
    // Looked up by id, since the hooks of one stray may destroy another.
    for (ObjectId id : *strays)
        if (auto* o = ResolveAs<SceneObject>(id)) DestroyTree(*o);
}

void World::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    // Due entries leave the queue before any hook runs. A hook may call Destroy, which grows
    // destroyQueue_ and would invalidate iterators into it; such new requests wait for the next
    // run.
    std::vector<PendingDestroy> due;
    auto keep = destroyQueue_.begin();
    for (auto it = destroyQueue_.begin(); it != destroyQueue_.end(); ++it) {
        // The small tolerance absorbs rounding in the time sum. Entries not yet due slide forward
        // in place and keep their order.
        if (it->at <= clock_.time + 1e-9) due.push_back(*it);
        else *keep++ = *it;
    }
    destroyQueue_.erase(keep, destroyQueue_.end());
    for (const auto& d : due) {
        Object* o = Object::Resolve(d.id);
        if (!o) continue;
        o->destroyPending_ = true;
        if (auto* so = dynamic_cast<SceneObject*>(o)) DestroyTree(*so);
        else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
    }
}

// Removes in constant time by swapping with the last entry, so the order of objects_ isn't kept.
// Releasing slot 2 of 5 moves the object from slot 4 to slot 2 and updates its worldSlot_.
void World::Release(SceneObject& o) {
    int slot = o.worldSlot_;
    if (slot < 0) return;
    std::swap(objects_[size_t(slot)], objects_.back());
    objects_[size_t(slot)]->worldSlot_ = slot;
    objects_.pop_back();  // deletes o
}

}  // namespace engine
