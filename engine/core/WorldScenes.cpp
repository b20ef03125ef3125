// The world: scenes, their hierarchy moves, and lookups across the loaded scenes.

#include "engine/core/World.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// Scenes are held by pointer, so the returned reference stays valid when the list grows. Each
// scene gets a fresh handle, by which deferred work can find it again.
Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextSceneHandle_++));
    return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) {
    // The persistent scene can't become active, so a request for it changes nothing.
    if (&scene != persistent_) activeScene_ = &scene;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s.get() != persistent_ && s->Name() == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == persistent_ || scene.unloading_) return;
    // Makes repeated calls return early, including one from the unloaded callback below.
    scene.unloading_ = true;
    if (InHook()) {
        // What called the hook may still walk this scene's objects.
        const int handle = scene.Handle();
        // The task keeps the handle, not the reference, because the scene may be gone by the end
        // of the frame. The flag is lowered before the second call, which would otherwise stop at
        // its own guard.
        AddEndOfFrameTask([this, handle] {
            for (auto& s : scenes_)
                if (s->Handle() == handle) {
                    s->unloading_ = false;
                    UnloadScene(*s);
                    // The call above may have erased an entry of scenes_, so the loop must not go
                    // on.
                    return;
                }
        });
        return;
    }
    // Listeners are told while the scene still counts as loaded and its objects exist.
    Guard("scene-unloaded callback", nullptr, [&] { sceneUnloaded.Invoke(scene); });
    scene.loaded_ = false;
    // Destroy hooks may make objects in the scene that is going; they go with it.
    for (int round = 0; round < kUnloadRounds && !scene.Roots().empty(); ++round) {
        auto ids = idScratch_.Take();
        // The ids are copied first, since DestroyTree takes roots out of the list being read.
        for (SceneObject* r : scene.Roots()) ids->push_back(r->Id());
        for (ObjectId id : *ids)
            if (auto* r = static_cast<SceneObject*>(Object::Resolve(id))) DestroyTree(*r);
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    bool wasActive = activeScene_ == &scene;
    // Keeps the scene alive until the function returns; its name and remaining roots are still
    // read after it has left the list.
    std::unique_ptr<Scene> gone;
    if (it != scenes_.end()) {
        gone = std::move(*it);
        scenes_.erase(it);
    }
    if (wasActive) {
        // The loop doesn't stop at a match, so the last scene in the list wins: with A and B left,
        // B becomes active. If none is left, an empty one is made, so there is an active scene for
        // the leftovers below.
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != persistent_) activeScene_ = s.get();
        if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
    }
    if (!scene.Roots().empty()) {
        Log::Error("Scene \"" + scene.Name() + "\": destroy hooks kept making objects; they move to \"" +
                   activeScene_->Name() + "\"");
        auto roots = std::move(scene.roots_);
        scene.roots_.clear();
        for (SceneObject* r : roots) {
            // The root list is already emptied, and a null scene makes MoveToScene skip the
            // removal from it.
            r->scene_ = nullptr;
            MoveToScene(*r, *activeScene_);
        }
    }
}

void World::NotifySceneLoaded(Scene& scene) {
    // Set before the callback, so listeners already read the new load time.
    clock_.sceneLoadTime = clock_.time;
    Guard("scene-loaded callback", nullptr, [&] { sceneLoaded.Invoke(scene); });
}

// Expects the transform to be linked to its new parent already; the old one is passed in. Without
// an old parent the object was a root and has to leave its scene's root list.
void World::ObjectReparented(SceneObject& o, Transform* oldParent) {
    Transform* parent = o.transform_->Parent();
    if (o.isTemplate_) return;
    // Root lists and scene membership.
    if (!oldParent && o.scene_) {
        o.scene_->RemoveRoot(o);
    }
    // A new parent decides the scene. An object without one keeps its own scene, even when another
    // is active, and falls back to the active scene only if it had none.
    Scene* scene = parent ? parent->Owner().scene_ : (o.scene_ ? o.scene_ : activeScene_);
    if (!parent) scene->AddRoot(o);
    SetSceneOfTree(o, scene);
    // Activation follows the new parent.
    RefreshActivation(o);
}

// Each object stores its scene, so a move has to rewrite the whole tree. The scene is null when
// the new parent is a template.
void World::SetSceneOfTree(SceneObject& root, Scene* scene) {
    root.scene_ = scene;
    // No list for an object without children (a pooled car, a projectile).
    if (root.transform_->Children().empty()) return;
    auto stack = objectScratch_.Take();
    for (Transform* c : root.transform_->Children()) stack->push_back(&c->Owner());
    while (!stack->empty()) {
        SceneObject* s = stack->back();
        stack->pop_back();
        s->scene_ = scene;
        for (Transform* c : s->transform_->Children()) stack->push_back(&c->Owner());
    }
}

// Moves the whole tree that holds the object: passing a car's wheel moves the car. Templates stay
// outside scenes and are left alone.
void World::MoveToScene(SceneObject& object, Scene& scene) {
    SceneObject* root = &object.transform_->Root()->Owner();
    if (root->isTemplate_ || root->scene_ == &scene) return;
    if (root->scene_) {
        root->scene_->RemoveRoot(*root);
    }
    scene.AddRoot(*root);
    SetSceneOfTree(*root, &scene);
}

// UnloadScene refuses the persistent scene, so what is moved there outlives the other scenes.
void World::KeepAcrossScenes(SceneObject& object) { MoveToScene(object, *persistent_); }

void World::ConvertToTemplate(SceneObject& root) {
    if (root.isTemplate_) return;
    // Leaves its parent and root list before it is marked, since ObjectReparented skips anything
    // already marked as a template.
    if (root.transform_->Parent()) root.transform_->Detach();
    if (root.scene_) {
        root.scene_->RemoveRoot(root);
    }
    auto stack = objectScratch_.Take();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* s = stack->back();
        stack->pop_back();
        // The flags are written directly and no hooks run in this loop. Without a scene and
        // inactive, the tree is passed over by the lookups below.
        s->scene_ = nullptr;
        s->isTemplate_ = true;
        s->activeInHierarchy_ = false;
        for (Transform* c : s->transform_->Children()) stack->push_back(&c->Owner());
    }
}

namespace {
// Searches depth first, testing an object before its children. An inactive object hides everything
// under it.
SceneObject* FindByName(SceneObject& o, std::string_view name) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Name() == name) return &o;
    for (Transform* c : o.GetTransform().Children())
        if (SceneObject* f = FindByName(c->Owner(), name)) return f;
    return nullptr;
}
// With `all` null it stops at the first match. Otherwise it collects each match and returns null,
// which keeps the callers' loops going.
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

// A plain name is searched at any depth, and a leading slash makes no difference to that. A path
// such as "/City/Car/Wheel" needs a root called "City", whose transform then looks up "Car/Wheel".
SceneObject* World::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    SceneObject* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachRoot([&](SceneObject& r) {
            // The walk over the roots isn't stopped by a match, so this test turns the remaining
            // roots into no-ops.
            if (!found) found = FindByName(r, path);
        });
        return found;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    ForEachRoot([&](SceneObject& r) {
        if (found || r.Name() != rootName) return;
        // A root with the right name but no such active child leaves `found` null, so another root
        // of the same name still gets its chance.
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

}  // namespace engine
