/*
 * Finds scene files by name, builds them into a world and switches scenes. LoadNow does the real
 * work; Load defers it to the end of the frame, and LoadAsync reaches it through Advance, which
 * requeues itself as an end-of-frame task until the load may activate. The build list is read once
 * per library and supplies the build index for new scenes.
 */
#include "engine/content/SceneLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ContentLoader.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(SceneLibrary, -20);

SceneLibrary& SceneLibrary::Of(World& world) {
    // Registered in this file, so every world that can ask for it carries one (from the
    // making of the systems before it until the world is gone).
    SceneLibrary* library = world.GetSystem<SceneLibrary>();
    // Reached when the library is asked for before the world has made its systems or after it has
    // dropped them.
    if (!library) throw std::logic_error("the world is not yet or no longer carrying its systems");
    return *library;
}

const std::vector<std::string>& SceneLibrary::BuildList() {
    if (buildListRead_) return buildList_;
    // Set before reading, so a missing or broken file is tried and logged once; the list then
    // stays empty for this library's life.
    buildListRead_ = true;
    std::string path = Files::DataPath() + "/Scenes/BuildList.json";
    if (!Files::Exists(path)) return buildList_;
    auto doc = ReadContentJson(path);
    if (!doc) return buildList_;
    if (!doc->is_array()) {
        Log::Error("content: " + path + ": expected an array of scene names");
        return buildList_;
    }
    for (const auto& n : *doc)
        if (n.is_string()) buildList_.push_back(n.get<std::string>());
        else Log::Error("content: " + path + ": scene names must be strings");
    return buildList_;
}

// Returns the first match, so a name listed twice has its lower index; -1 means the scene isn't in
// the list.
int SceneLibrary::BuildIndexOf(const std::string& name) {
    const auto& list = BuildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : int(it - list.begin());
}

std::string SceneLibrary::NameOfBuildIndex(int index) {
    const auto& list = BuildList();
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : std::string();
}

bool SceneLibrary::Exists(const std::string& name) const {
    return IsContentName(name) && Files::Exists(Files::DataPath() + "/Scenes/" + name + ".json");
}

// Checks the name, the file and its basic shape before touching the world, so a load that returns
// nullptr leaves the current scenes in place.
Scene* SceneLibrary::LoadNow(const std::string& name, SceneLoadMode mode) {
    if (!IsContentName(name)) {
        Log::Error("Scene name \"" + name + "\" is not a content path");
        return nullptr;
    }
    std::string path = Files::DataPath() + "/Scenes/" + name + ".json";
    if (!Files::Exists(path)) {
        Log::Error("Scene \"" + name + "\" couldn't be loaded: " + path + " not found");
        return nullptr;
    }
    auto doc = ReadContentJson(path);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("objects")) {
        Log::Error("content: " + path + ": a scene file is an object with \"objects\"");
        return nullptr;
    }
    if (mode == SceneLoadMode::Single) {
        // Collected first, because unloading changes the scene list being walked. The persistent
        // scene survives a Single load.
        std::vector<Scene*> old;
        for (const auto& s : world_.Scenes())
            if (s.get() != &world_.PersistentScene()) old.push_back(s.get());
        for (Scene* s : old) world_.UnloadScene(*s);
    }
    Scene& scene = world_.CreateScene(name, BuildIndexOf(name));
    Scene* previousActive = &world_.ActiveScene();
    // The new scene is active while its objects are built; an additive load hands the role back
    // afterwards.
    world_.SetActiveScene(scene);
    LoadContext ctx;
    ctx.file = path;
    std::vector<SceneObject*> roots;
    try {
        roots = BuildObjects(world_, (*doc)["objects"], &scene, false, ctx);
    } catch (const std::exception& e) {
        Log::Error("content: " + path + ": " + e.what());
    }
    if (mode == SceneLoadMode::Additive) world_.SetActiveScene(*previousActive);
    // Placeholder scene made by UnloadScene is no longer needed once a real one is loaded.
    if (mode == SceneLoadMode::Single) {
        std::vector<Scene*> placeholders;
        // An empty scene without a build index, other than the new and the persistent one, counts
        // as a placeholder.
        for (const auto& s : world_.Scenes())
            if (s.get() != &scene && s.get() != &world_.PersistentScene() && s->Roots().empty() && s->BuildIndex() < 0)
                placeholders.push_back(s.get());
        for (Scene* s : placeholders) world_.UnloadScene(*s);
        world_.SetActiveScene(scene);
    }
    // Waking a tree runs hooks that may destroy other roots. The Refs let the loop skip a root
    // that is gone, where a raw pointer would dangle.
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (SceneObject* o = r.Get()) world_.WakeTree(*o);
    world_.NotifySceneLoaded(scene);
    return &scene;
}

void SceneLibrary::Load(const std::string& name, SceneLoadMode mode) {
    // Captures the name by value, since the caller's string may be gone when the task runs.
    world_.AddEndOfFrameTask([this, name, mode] { LoadNow(name, mode); });
}

std::shared_ptr<SceneLoadOperation> SceneLibrary::LoadAsync(const std::string& name, SceneLoadMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    op->mode_ = mode;
    // A missing scene gives an operation that is already done and failed, so a routine waiting on
    // it resumes instead of hanging.
    if (!Exists(name)) {
        Log::Error("Scene \"" + name + "\" couldn't be loaded: not found");
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1.f;
        return op;
    }
    world_.AddEndOfFrameTask([this, op] { Advance(op); });
    return op;
}

void SceneLibrary::Advance(std::shared_ptr<SceneLoadOperation> op) {
    // Progress counts calls, not work done: with 10 background frames a step is 0.09, so it takes
    // about ten calls to reach 0.9. The file is read and built in the single LoadNow below. The
    // lower bound of 1 prevents a division by zero.
    const float step = 0.9f / float(std::max(1, backgroundFrames));
    if (op->progress_ < 0.9f) {
        op->progress_ = std::min(0.9f, op->progress_ + step);
        world_.AddEndOfFrameTask([this, op] { Advance(op); });
        return;
    }
    // Holds at 0.9 and asks again through a new end-of-frame task for as long as activation is
    // withheld.
    if (!op->allowActivation_) {
        world_.AddEndOfFrameTask([this, op] { Advance(op); });
        return;
    }
    Scene* s = LoadNow(op->name_, op->mode_);
    op->failed_ = s == nullptr;
    op->progress_ = 1.f;
    // Set last, so hooks that run while the scene wakes still see the load as unfinished, and
    // whoever sees it done can rely on Failed().
    op->done_ = true;
}

}  // namespace engine
