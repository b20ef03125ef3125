#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/LayerSettings.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/SystemRegistry.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

void LogHookException(const char* hook, const Component* c, const char* what) {
    std::string where = c ? (c->Type().name + " on \"" + c->Name() + "\"") : std::string("engine");
    Log::Error(std::string("Exception in ") + hook + " of " + where + ": " + what);
}

World::World() : routines_(clock_), delayed_(clock_) {
    previous_ = g_current;
    g_current = this;
    persistent_ = &CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = &CreateScene("Untitled", -1);
    templates_ = std::make_unique<TemplateLibrary>(*this);
    sceneFiles_ = std::make_unique<SceneLibrary>(*this);
    LoadLayerSettings();  // before the systems: physics starts from the project's collisions
    for (const SystemFactory& f : RegisteredSystems()) systems_.push_back(f.make(*this));
}

World::~World() {
    tearingDown_ = true;
    for (auto& s : scenes_) {
        std::vector<SceneObject*> roots = s->roots_;
        for (SceneObject* r : roots) DestroyTree(*r);
    }
    // Templates and anything detached.
    while (!objects_.empty()) {
        SceneObject* o = objects_.back().get();
        while (o->GetTransform().Parent()) o = &o->GetTransform().Parent()->Owner();
        DestroyTree(*o);
    }
    sceneFiles_.reset();
    templates_.reset();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::runtime_error("No world is running");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

SceneObject& World::NewObject(std::string name, Scene* scene, bool isTemplate) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *o;
    ref.worldSlot_ = int(objects_.size());
    objects_.push_back(std::move(o));
    ref.isTemplate_ = isTemplate;
    if (isTemplate) {
        ref.activeInHierarchy_ = false;
    } else {
        ref.scene_ = scene ? scene : activeScene_;
        ref.scene_->roots_.push_back(&ref);
    }
    return ref;
}

SceneObject& World::CreateObject(std::string name, Scene* scene) { return NewObject(std::move(name), scene, false); }

void World::Release(SceneObject& o) {
    int slot = o.worldSlot_;
    if (slot < 0) return;
    std::swap(objects_[size_t(slot)], objects_.back());
    objects_[size_t(slot)]->worldSlot_ = slot;
    objects_.pop_back();  // deletes o
}

void World::ComponentAdded(Component& c) {
    SceneObject& o = c.Owner();
    if (building_ > 0 || o.isTemplate_ || !o.activeInHierarchy_) return;
    Create(c);
    if (c.enabled_ && o.activeInHierarchy_ && !c.IsDestroyPending()) Enable(c);
}

void World::Create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    Guard("creation hook", &c, [&] { c.OnCreate(); });
}

void World::Enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    GoLive(c);
    Guard("enable hook", &c, [&] { c.OnEnable(); });
    for (auto& s : systems_) s->ComponentEnabledChanged(c, true);
}

void World::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    LeaveLive(c);
    Guard("disable hook", &c, [&] { c.OnDisable(); });
    for (auto& s : systems_) s->ComponentEnabledChanged(c, false);
}

void World::EndRoutines(Component& c) {
    if (c.routineHead_ >= 0) routines_.StopAll(c);
    if (c.invokeCount_ > 0) delayed_.Cancel(c);
}

void World::GoLive(Component& c) {
    auto add = [&](std::vector<Component*>& list, int Component::*slot, uint32_t bit) {
        if (!(c.hookMask_ & bit) || c.*slot >= 0) return;
        c.*slot = int(list.size());
        list.push_back(&c);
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
    auto remove = [&](std::vector<Component*>& list, int Component::*slot) {
        if (c.*slot < 0) return;
        list[size_t(c.*slot)] = nullptr;
        c.*slot = -1;
        listsDirty_ = true;
    };
    remove(frameList_, &Component::frameSlot_);
    remove(stepList_, &Component::stepSlot_);
    remove(afterList_, &Component::afterSlot_);
    remove(startList_, &Component::startSlot_);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    SceneObject& o = c.Owner();
    if (building_ > 0 || o.isTemplate_ || !o.activeInHierarchy_ || c.IsDestroyPending()) return;
    if (!c.created_) Create(c);
    if (enabled && c.enabled_) Enable(c);
    else if (!enabled) Disable(c);
}

void World::UpdateActiveInHierarchy(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        changed.push_back(&o);
    }
    for (Transform* child : o.transform_->Children()) UpdateActiveInHierarchy(child->Owner(), now, changed);
}

void World::SetObjectActive(SceneObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    if (o.isTemplate_) return;
    RefreshActivation(o);
}

void World::RefreshActivation(SceneObject& o) {
    Transform* parent = o.transform_->Parent();
    auto changed = objectScratch_.Take();
    UpdateActiveInHierarchy(o, parent ? parent->Owner().activeInHierarchy_ : true, *changed);
    if (building_ > 0 || changed->empty()) return;
    auto ids = idScratch_.Take();
    for (SceneObject* c : *changed) ids->push_back(c->Id());
    for (ObjectId id : *ids) {
        auto* obj = static_cast<SceneObject*>(Object::Resolve(id));
        if (!obj) continue;
        bool nowActive = obj->activeInHierarchy_;
        for (size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->IsDestroyPending()) continue;
            if (nowActive) {
                if (!obj->activeInHierarchy_) break;
                if (!c->created_) Create(*c);
                if (c->enabled_ && obj->activeInHierarchy_) Enable(*c);
            } else {
                Disable(*c);
                EndRoutines(*c);
            }
        }
        for (auto& s : systems_) s->ObjectActivationChanged(*obj, nowActive);
    }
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
    for (ObjectId id : *ids) {
        auto* o = static_cast<SceneObject*>(Object::Resolve(id));
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->IsDestroyPending()) continue;
            if (!c->created_) Create(*c);
            if (c->enabled_ && o->activeInHierarchy_ && !c->IsDestroyPending()) Enable(*c);
        }
        for (auto& s : systems_) s->ObjectActivationChanged(*o, true);
    }
}

void World::ObjectReparented(SceneObject& o, Transform* oldParent) {
    Transform* parent = o.transform_->Parent();
    if (o.isTemplate_) return;
    // Root lists and scene membership.
    if (!oldParent && o.scene_) {
        auto& roots = o.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
    Scene* scene = parent ? parent->Owner().scene_ : (o.scene_ ? o.scene_ : activeScene_);
    if (!parent) scene->roots_.push_back(&o);
    auto stack = objectScratch_.Take();
    stack->push_back(&o);
    while (!stack->empty()) {
        SceneObject* s = stack->back();
        stack->pop_back();
        s->scene_ = scene;
        for (Transform* c : s->transform_->Children()) stack->push_back(&c->Owner());
    }
    // Activation follows the new parent.
    RefreshActivation(o);
}

void World::MoveToScene(SceneObject& object, Scene& scene) {
    SceneObject* root = &object.transform_->Root()->Owner();
    if (root->isTemplate_ || root->scene_ == &scene) return;
    if (root->scene_) {
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    scene.roots_.push_back(root);
    auto stack = objectScratch_.Take();
    stack->push_back(root);
    while (!stack->empty()) {
        SceneObject* s = stack->back();
        stack->pop_back();
        s->scene_ = &scene;
        for (Transform* c : s->transform_->Children()) stack->push_back(&c->Owner());
    }
}

void World::KeepAcrossScenes(SceneObject& object) { MoveToScene(object, *persistent_); }

void World::ConvertToTemplate(SceneObject& root) {
    if (root.isTemplate_) return;
    if (root.transform_->Parent()) root.transform_->Detach();
    if (root.scene_) {
        auto& roots = root.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    auto stack = objectScratch_.Take();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* s = stack->back();
        stack->pop_back();
        s->scene_ = nullptr;
        s->isTemplate_ = true;
        s->activeInHierarchy_ = false;
        for (Transform* c : s->transform_->Children()) stack->push_back(&c->Owner());
    }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (auto* c = dynamic_cast<Component*>(target); c && dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform of \"" + c->Name() + "\" is not allowed; destroy the object instead");
        return;
    }
    if (delay <= 0.f) {
        if (target->destroyPending_) return;
        target->destroyPending_ = true;
    }
    destroyQueue_.push_back({target->Id(), clock_.time + std::max(0.f, delay)});
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        DestroyTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    ObjectId id = c.Id();
    Disable(c);
    EndRoutines(c);
    if (!Object::Resolve(id)) return;
    if (c.created_) Guard("destroy hook", &c, [&] { c.OnDestroy(); });
    if (!Object::Resolve(id)) return;
    for (auto& s : systems_) s->ComponentDestroyed(c);
    LeaveLive(c);
    c.Owner().RemoveComponentNow(&c);
}

void World::DestroyTree(SceneObject& root) {
    if (!Object::Resolve(root.Id())) return;
    root.destroyPending_ = true;
    auto ids = idScratch_.Take();
    auto stack = objectScratch_.Take();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        o->destroyPending_ = true;
        ids->push_back(o->Id());
        for (Transform* c : o->transform_->Children()) stack->push_back(&c->Owner());
    }
    // Disable and destroy hooks, parents before children.
    for (ObjectId id : *ids) {
        auto* o = static_cast<SceneObject*>(Object::Resolve(id));
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            Disable(*c);
            EndRoutines(*c);
        }
        if (o->activeInHierarchy_)
            for (auto& s : systems_) s->ObjectActivationChanged(*o, false);
    }
    for (ObjectId id : *ids) {
        auto* o = static_cast<SceneObject*>(Object::Resolve(id));
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            if (c->created_) {
                ObjectId cid = c->Id();
                Guard("destroy hook", c, [&] { c->OnDestroy(); });
                if (!Object::Resolve(cid)) break;
            }
            EndRoutines(*c);
            for (auto& s : systems_) s->ComponentDestroyed(*c);
            LeaveLive(*c);
        }
    }
    // Unlink the root, then free children first.
    if (Object::Resolve(root.Id())) {
        if (root.transform_->Parent()) {
            root.transform_->Detach();
        } else if (root.scene_) {
            auto& roots = root.scene_->roots_;
            roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
        }
    }
    for (auto it = ids->rbegin(); it != ids->rend(); ++it) {
        auto* o = static_cast<SceneObject*>(Object::Resolve(*it));
        if (!o) continue;
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        Release(*o);
    }
}

void World::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> due;
    auto keep = destroyQueue_.begin();
    for (auto it = destroyQueue_.begin(); it != destroyQueue_.end(); ++it) {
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

// ---------------------------------------------------------------- copies

namespace {
void CopyTree(World& w, const SceneObject& from, SceneObject& to, RemapTable& table,
              std::vector<std::pair<const Component*, Component*>>& pairs) {
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    Transform& tt = to.GetTransform();
    const Transform& ft = from.GetTransform();
    tt.SetLocalPosition(ft.LocalPosition());
    tt.SetLocalRotation(ft.LocalRotation());
    tt.SetLocalScale(ft.LocalScale());
    table.Add(from, to);
    table.Add(ft, tt);
    for (size_t i = 1; i < from.Components().size(); ++i) {
        const Component& fc = *from.Components()[i];
        Component* tc = to.AddComponent(fc.Type());
        if (!tc) continue;
        tc->SetEnabled(fc.Enabled());
        table.Add(fc, *tc);
        pairs.emplace_back(&fc, tc);
    }
    for (Transform* child : ft.Children()) {
        SceneObject& copy = w.NewObject(child->Owner().Name(), to.GetScene(), false);
        copy.GetTransform().SetParent(&tt, false);
        copy.SetActive(child->Owner().ActiveSelf());
        CopyTree(w, child->Owner(), copy, table, pairs);
    }
}
}  // namespace

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    BeginBuild();
    SceneObject& copy = NewObject(original.Name() + "(Clone)", parent ? parent->Owner().GetScene() : activeScene_, false);
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> pairs;
    try {
        if (parent) copy.GetTransform().SetParent(parent, false);
        copy.SetActive(original.ActiveSelf());
        CopyTree(*this, original, copy, table, pairs);
        for (auto& [from, to] : pairs) from->Type().copyFields(*from, *to);
        for (auto& [from, to] : pairs) to->Type().remapFields(*to, table);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    // Activation as the parent and own flag say, then hooks.
    WakeTree(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    BeginBuild();
    SceneObject* copyPtr = nullptr;
    try {
        copyPtr = &Instantiate(original, parent);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    SceneObject& copy = *copyPtr;
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    WakeTree(copy);
    return copy;
}

// ---------------------------------------------------------------- lookups

namespace {
SceneObject* FindByName(SceneObject& o, std::string_view name) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Name() == name) return &o;
    for (Transform* c : o.GetTransform().Children())
        if (SceneObject* f = FindByName(c->Owner(), name)) return f;
    return nullptr;
}
SceneObject* FindTag(SceneObject& o, std::string_view tag, std::vector<SceneObject*>* all) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.CompareTag(tag)) {
        if (!all) return &o;
        all->push_back(&o);
    }
    for (Transform* c : o.GetTransform().Children())
        if (SceneObject* f = FindTag(c->Owner(), tag, all)) return f;
    return nullptr;
}
}  // namespace

SceneObject* World::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    SceneObject* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachRoot([&](SceneObject& r) {
            if (!found) found = FindByName(r, path);
        });
        return found;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    ForEachRoot([&](SceneObject& r) {
        if (found || r.Name() != rootName) return;
        if (Transform* t = r.GetTransform().FindChild(rest); t && t->Owner().ActiveInHierarchy()) found = &t->Owner();
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachRoot([&](SceneObject& r) {
        if (!found) found = FindTag(r, tag, nullptr);
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> all;
    ForEachRoot([&](SceneObject& r) { FindTag(r, tag, &all); });
    return all;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextSceneHandle_++));
    return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) {
    if (&scene != persistent_) activeScene_ = &scene;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s.get() != persistent_ && s->Name() == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == persistent_) return;
    for (auto& cb : sceneUnloaded) cb(scene);
    scene.loaded_ = false;
    std::vector<SceneObject*> roots = scene.roots_;
    for (SceneObject* r : roots) DestroyTree(*r);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    bool wasActive = activeScene_ == &scene;
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) {
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != persistent_) activeScene_ = s.get();
        if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
    }
}

void World::NotifySceneLoaded(Scene& scene) {
    clock_.sceneLoadTime = clock_.time;
    auto callbacks = sceneLoaded;
    for (auto& cb : callbacks) cb(scene);
}

// ---------------------------------------------------------------- loop

void World::CompactList(std::vector<Component*>& list, int Component::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*slot = int(w);
        ++w;
    }
    list.resize(w);
}

void World::Dispatch(std::vector<Component*>& list, int Component::*slot, const char* hook, void (Component::*fn)()) {
    ++dispatchDepth_;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        try {
            (c->*fn)();
        } catch (const std::exception& e) {
            LogHookException(hook, c, e.what());
        } catch (...) {
            LogHookException(hook, c, "unknown exception");
        }
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0 && listsDirty_) {
        CompactList(frameList_, &Component::frameSlot_);
        CompactList(stepList_, &Component::stepSlot_);
        CompactList(afterList_, &Component::afterSlot_);
        listsDirty_ = false;
    }
    (void)slot;
}

void World::RunStarts() {
    if (startList_.empty()) return;
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        c->startSlot_ = -1;
        startList_[i] = nullptr;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        Guard("start hook", c, [&] { c->OnStart(); });
    }
    startList_.clear();
}

void World::PhysicsStep() {
    clock_.inPhysicsStep = true;
    ++clock_.physicsStepCount;
    RunStarts();
    for (auto& s : systems_) s->BeforePhysicsStep(clock_.fixedDeltaTime);
    Dispatch(stepList_, &Component::stepSlot_, "physics-step hook", &Component::OnPhysicsStep);
    for (auto& s : systems_) s->PhysicsStep(clock_.fixedDeltaTime);
    routines_.RunPhysicsStepWaits();
    clock_.inPhysicsStep = false;
}

void World::Frame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    clock_.realtimeSinceStartup += realDelta;
    ++clock_.frameCount;
    const float scaled = std::min(realDelta, clock_.maximumDeltaTime) * std::max(0.f, clock_.timeScale);
    const double target = clock_.time + scaled;
    for (auto& s : systems_) s->FrameBegin(realDelta);

    if (clock_.timeScale > 0 && clock_.fixedDeltaTime > 0) {
        const double step = clock_.fixedDeltaTime;
        while (clock_.fixedTime + step <= target + 1e-7) {
            clock_.fixedTime += step;
            clock_.time = clock_.fixedTime;
            clock_.deltaTime = clock_.fixedDeltaTime;
            PhysicsStep();
        }
    }
    clock_.time = target;
    clock_.deltaTime = scaled;

    RunStarts();
    Dispatch(frameList_, &Component::frameSlot_, "frame hook", &Component::OnFrame);
    routines_.RunFrameWaits();
    delayed_.Run();
    for (auto& s : systems_) s->FrameUpdate(scaled);
    Dispatch(afterList_, &Component::afterSlot_, "after-frame hook", &Component::AfterFrame);
    routines_.RunEndOfFrameWaits();
    for (auto& s : systems_) s->EndOfFrame();
    ProcessDestroyQueue();
    if (!endOfFrameTasks_.empty()) {
        auto tasks = std::move(endOfFrameTasks_);
        endOfFrameTasks_.clear();
        for (auto& t : tasks) t();
    }
}

void World::NotifyHook(uint32_t hookBit, const char* hookName, const std::function<void(Component&)>& call) {
    // Collected first: a hook may add, remove or destroy anything.
    std::vector<Ref<Component>> targets;
    ForEachRoot([&](SceneObject& r) {
        for (Component* c : r.GetComponentsInChildren<Component>())
            if ((c->hookMask_ & hookBit) && c->live_) targets.emplace_back(c);
    });
    for (auto& t : targets)
        if (Component* c = t.Get()) Guard(hookName, c, [&] { call(*c); });
}

void World::NotifyAppPause(bool paused) {
    NotifyHook(kHookAppPause, "application-pause hook", [&](Component& c) { c.OnAppPause(paused); });
}

void World::NotifyAppFocus(bool focused) {
    NotifyHook(kHookAppFocus, "application-focus hook", [&](Component& c) { c.OnAppFocus(focused); });
}

void World::NotifyAppQuit() {
    NotifyHook(kHookAppQuit, "application-quit hook", [](Component& c) { c.OnAppQuit(); });
}

}  // namespace engine
