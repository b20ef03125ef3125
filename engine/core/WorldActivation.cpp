// The world: component creation and enabling, and object activation through the hierarchy.
// Every hook here may destroy, switch off or switch on anything, its own component included:
// after each one the loops find their object and component again by id.

#include "engine/core/World.h"

namespace engine {

void World::WakeComponent(Component& c) {
    if (c.IsDestroyPending()) return;
    if (!c.created_) {
        const ObjectId id = c.Id();
        Create(c);
        if (!Object::Resolve(id)) return;
    }
    if (c.enabled_ && c.Owner().activeInHierarchy_ && !c.IsDestroyPending()) Enable(c);
}

void World::ComponentAdded(Component& c) {
    ++presenceVersion_;
    SceneObject& o = c.Owner();
    if (building_ > 0 || o.isTemplate_ || !o.activeInHierarchy_) return;
    WakeComponent(c);
}

void World::Create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    Guard("creation hook", &c, [&] { c.OnCreate(); });
}

bool World::GoOn(Component& c) {
    if (c.live_) return false;
    c.live_ = true;
    GoLive(c);
    return true;
}

bool World::GoOff(Component& c) {
    if (!c.live_) return false;
    c.live_ = false;
    LeaveLive(c);
    return true;
}

void World::Enable(Component& c) {
    if (!GoOn(c)) return;
    if (c.hookMask_ & kHookEnable) {
        const ObjectId id = c.Id();
        Guard("enable hook", &c, [&] { c.OnEnable(); });
        // The hook may have destroyed it or switched it off again (which told the systems).
        if (!Object::Resolve(id) || !c.live_) return;
    }
    if (c.announced_) return;
    c.announced_ = true;
    TellSystems(HearingOf(c).enabled, [&](EngineSystem& s) { s.ComponentEnabledChanged(c, true); });
}

void World::Disable(Component& c) {
    if (!GoOff(c)) return;
    if (c.hookMask_ & kHookDisable) {
        const ObjectId id = c.Id();
        Guard("disable hook", &c, [&] { c.OnDisable(); });
        if (!Object::Resolve(id) || c.live_) return;
    }
    if (!c.announced_) return;
    c.announced_ = false;
    TellSystems(HearingOf(c).enabled, [&](EngineSystem& s) { s.ComponentEnabledChanged(c, false); });
}

void World::EndRoutines(Component& c) {
    if (c.routineHead_ >= 0) routines_.StopAll(c);
    if (c.invokeCount_ > 0) delayed_.Cancel(c);
}

void World::GoLive(Component& c) {
    auto add = [&](HookList& list, int Component::*slot, uint32_t bit) {
        if (!(c.hookMask_ & bit) || c.*slot >= 0) return;
        c.*slot = int(list.calls.size());
        list.calls.push_back(&c);
        list.targets.emplace_back(&c);
    };
    add(frameList_, &Component::frameSlot_, kHookFrame);
    add(stepList_, &Component::stepSlot_, kHookPhysicsStep);
    add(afterList_, &Component::afterSlot_, kHookAfterFrame);
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = int(startList_.size());
        startList_.push_back(&c);
    }
}

void World::LeaveLive(Component& c) {
    // What leaves last in goes at once, and the holes before it (a pooled copy given back before
    // any frame ran); a hole elsewhere waits for the lists' compaction. A list being walked
    // keeps its length.
    auto remove = [&](HookList& list, int Component::*slot) {
        if (c.*slot < 0) return;
        list.calls[size_t(c.*slot)] = nullptr;
        c.*slot = -1;
        listsDirty_ = true;
        if (dispatchDepth_ > 0) return;
        while (!list.calls.empty() && !list.calls.back()) {
            list.calls.pop_back();
            list.targets.pop_back();
        }
    };
    remove(frameList_, &Component::frameSlot_);
    remove(stepList_, &Component::stepSlot_);
    remove(afterList_, &Component::afterSlot_);
    // The start list is walked by its current length.
    if (c.startSlot_ >= 0) {
        startList_[size_t(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
        while (!startList_.empty() && !startList_.back()) startList_.pop_back();
    }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    SceneObject& o = c.Owner();
    if (building_ > 0 || o.isTemplate_ || !o.activeInHierarchy_) return;
    // One waiting for its destruction may still go off, but not on again.
    if (enabled) WakeComponent(c);
    else Disable(c);
}

bool World::MarkActiveInHierarchy(SceneObject& o, bool parentActive) {
    const bool now = parentActive && o.activeSelf_;
    if (now == o.activeInHierarchy_) return false;
    o.activeInHierarchy_ = now;
    if (now) ++presenceVersion_;
    return true;
}

void World::UpdateActiveInHierarchy(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed) {
    if (MarkActiveInHierarchy(o, parentActive)) changed.push_back(&o);
    for (Transform* child : o.transform_->Children())
        UpdateActiveInHierarchy(child->Owner(), o.activeInHierarchy_, changed);
}

void World::SetObjectActive(SceneObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    // A tree being destroyed stays as it is: switching it back on runs no hooks.
    if (o.isTemplate_ || o.destroyWalk_) return;
    RefreshActivation(o);
}

bool World::SwitchesQuietly(Component& c) {
    return c.created_ && c.routineHead_ < 0 && c.invokeCount_ == 0 && HearingOf(c).quiet;
}

void World::SwitchComponents(ObjectId objectId, bool active) {
    auto* obj = ResolveAs<SceneObject>(objectId);
    for (size_t i = 0;; ++i) {
        // Destroyed, or switched back by a hook: the change that did it saw to the rest.
        if (!obj || obj->activeInHierarchy_ != active || i >= obj->components_.size()) return;
        Component& c = *obj->components_[i];
        if (SwitchesQuietly(c)) {
            // No hook, routine end or notice: the switch is the world's alone, and leaves the
            // object as it was.
            if (active ? c.enabled_ && !c.IsDestroyPending() && GoOn(c) : GoOff(c)) c.announced_ = active;
            continue;
        }
        const ObjectId id = c.Id();
        if (active) {
            // One waiting for its destruction stays off.
            WakeComponent(c);
        } else {
            Disable(c);
            // A disable hook that switched its object back on keeps what it runs.
            if (auto* still = ResolveAs<Component>(id); still && !still->Owner().activeInHierarchy_)
                EndRoutines(*still);
        }
        obj = ResolveAs<SceneObject>(objectId);
    }
}

void World::TellActivation(SceneObject& o, bool active) {
    const std::vector<EngineSystem*>& hearers = loopSystems_.activation;
    for (size_t i = 0; i < hearers.size(); ++i) hearers[i]->ObjectActivationChanged(o, active);
}

void World::SwitchObject(ObjectId objectId, bool active) {
    SwitchComponents(objectId, active);
    auto* obj = ResolveAs<SceneObject>(objectId);
    if (obj && obj->activeInHierarchy_ == active) TellActivation(*obj, active);
}

void World::RefreshActivation(SceneObject& o) {
    Transform* parent = o.transform_->Parent();
    const bool parentActive = parent ? parent->Owner().activeInHierarchy_ : true;
    if (o.transform_->Children().empty()) {
        // An object without children (a pooled car, a projectile) needs no lists.
        if (MarkActiveInHierarchy(o, parentActive) && building_ == 0) SwitchObject(o.Id(), o.activeInHierarchy_);
        return;
    }
    auto changed = objectScratch_.Take();
    UpdateActiveInHierarchy(o, parentActive, *changed);
    if (building_ > 0 || changed->empty()) return;
    // One change of one object moves its whole subtree the same way.
    const bool active = changed->front()->activeInHierarchy_;
    auto ids = idScratch_.Take();
    for (SceneObject* c : *changed) ids->push_back(c->Id());
    for (ObjectId id : *ids) SwitchObject(id, active);
}

void World::WakeTree(SceneObject& root) {
    if (building_ > 0 || root.isTemplate_) return;
    auto stack = objectScratch_.Take();
    auto ids = idScratch_.Take();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        if (!o->activeInHierarchy_) continue;
        ids->push_back(o->Id());
        const auto& kids = o->transform_->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack->push_back(&(*it)->Owner());
    }
    for (ObjectId id : *ids) SwitchObject(id, true);
}

}  // namespace engine
