#pragma once
// The running game world: every scene object, the loaded scenes, the clock and the main loop.
// One world is current at a time (the application's, or a test's).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/BufferPool.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The component a hook is called on, as read before the call: the hook may destroy it.
struct HookTarget {
    const Component* component = nullptr;
    ObjectId id;
    const ComponentType* type = nullptr;
    explicit HookTarget(const Component* c)
        : component(c), id(c ? c->Id() : ObjectId{}), type(c ? &c->Type() : nullptr) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // --- objects
    // A new, active root object in the active scene (or `scene`).
    SceneObject& CreateObject(std::string name = "New Object", Scene* scene = nullptr);
    // Deferred to the end of the frame; `delay` > 0 waits that much scaled time first.
    void Destroy(Object* target, float delay = 0.f);
    void DestroyImmediate(Object* target);
    // Copies a template or any live object tree (every declared field; references inside the
    // tree point to the copy). The copy of a template is named template name + "(Clone)".
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    // Moves a root object (or the root of its tree) to the scene that survives scene loads.
    void KeepAcrossScenes(SceneObject& object);
    size_t ObjectCount() const { return objects_.size(); }

    // --- lookups across the loaded scenes (active objects only unless stated)
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class F> void ForEachRoot(F&& f) const;
    // A lookup by type that found nothing can only find something once a component has been
    // added or an object has come on in the hierarchy: this count rises with each, and `Serial`
    // tells this world from any other, so such a miss can be remembered until then.
    uint64_t PresenceVersion() const { return presenceVersion_; }
    uint64_t Serial() const { return serial_; }

    // --- scenes
    Scene& ActiveScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *persistent_; }
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Destroys a scene and its objects now; asked from inside a hook, at the end of the frame.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;

    // --- loop
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    // Runs one frame of `realDelta` seconds: physics steps, frame hooks, routines, after-frame
    // hooks, end of frame.
    void Frame(float realDelta);
    void NotifyAppPause(bool paused);
    void NotifyAppFocus(bool focused);
    void NotifyAppQuit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Runs `fn` and logs (instead of propagating) what it throws, naming the hook.
    template <class F> void Guard(const char* hook, const Component* c, F&& fn);
    // True while a hook or a world callback runs; scene unloads then wait for the end of the frame.
    bool InHook() const { return hookDepth_ > 0; }

    // --- engine systems (physics, animation, audio...), owned by the world
    template <class S, class... A> S& AddSystem(A&&... args);
    template <class S> S* GetSystem() const;

    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Delayed() { return delayed_; }
    // Called at the end of each frame, after destruction (scene loads activate here).
    void AddEndOfFrameTask(std::function<void()> task) { endOfFrameTasks_.push_back(std::move(task)); }
    // Called when a scene finished loading / before one is unloaded. Add listeners with their
    // owner object, so that they leave with it.
    Event<Scene&> sceneLoaded, sceneUnloaded;

    // Internal: used by SceneObject and Component.
    SceneObject& NewObject(std::string name, Scene* scene, bool isTemplate);
    void ComponentAdded(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void SetObjectActive(SceneObject& o, bool active);
    void ObjectReparented(SceneObject& o, Transform* oldParent);
    void WakeTree(SceneObject& root);  // creation and enable hooks of a freshly built tree
    void NotifySceneLoaded(Scene& scene);
    void Release(SceneObject& o);
    // Takes a built tree out of its scene and makes it a template.
    void ConvertToTemplate(SceneObject& root);
    // Moves a root object's tree to another scene.
    void MoveToScene(SceneObject& root, Scene& scene);
    // While building (content loading, copies), hooks wait for WakeTree.
    void BeginBuild() { ++building_; }
    void EndBuild() { --building_; }
    bool Building() const { return building_ > 0; }

private:
    // Calls `call` on every live component whose type defines the hook.
    void NotifyHook(uint32_t hookBit, const char* hookName, const std::function<void(Component&)>& call);
    // Creation and enable hooks of a live component on an active object.
    void WakeComponent(Component& c);
    // The enable or disable hooks of an object's components after its activation changed.
    void SwitchComponents(ObjectId objectId, bool active);
    // Whether switching the component runs no hook, routine end or system notice.
    bool SwitchesQuietly(Component& c);
    // The world's own part of switching a component on or off: live or not, in the lists of
    // the hooks it defines or out of them. False when it was so already.
    bool GoOn(Component& c);
    bool GoOff(Component& c);
    // Its components switched, then the systems told, unless a hook switched it back.
    void SwitchObject(ObjectId objectId, bool active);
    void TellActivation(SceneObject& o, bool active);
    void Create(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void EndRoutines(Component& c);
    void GoLive(Component& c);
    void LeaveLive(Component& c);
    void RunStarts();
    // One hook's list: what it calls, in order, and beside it what each entry was when it
    // joined, which only an exception's log line reads (the hook may have destroyed it).
    struct HookList {
        std::vector<Component*> calls;  // nullptr: left since the last compaction
        std::vector<HookTarget> targets;
    };
    template <void (Component::*Hook)()> void Dispatch(HookList& list, const char* hook);
    void CompactList(HookList& list, int Component::*slot);
    void ProcessDestroyQueue();
    void DestroyTree(SceneObject& o);
    void FreeTree(const std::vector<ObjectId>& ids);  // unlinks and frees a destroyed tree
    void DestroyHook(Component& c);                   // OnDestroy, once
    void DestroyComponentNow(Component& c);
    void PhysicsStep();
    void RefreshActivation(SceneObject& o);
    // The object and everything below it belong to `scene`.
    void SetSceneOfTree(SceneObject& root, Scene* scene);
    void UpdateActiveInHierarchy(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed);
    // Sets the object's own activity in the hierarchy; true when it changed.
    bool MarkActiveInHierarchy(SceneObject& o, bool parentActive);

    static constexpr int kUnloadRounds = 16;

    Clock clock_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;

    HookList frameList_, stepList_, afterList_;
    std::vector<Component*> startList_;
    bool listsDirty_ = false;
    int dispatchDepth_ = 0;
    int hookDepth_ = 0;

    struct PendingDestroy {
        ObjectId id;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::function<void()>> endOfFrameTasks_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<uint8_t> systemNotices_;  // beside each system, the notifications it overrides
    // For each component type (by its cast index), the systems that hear of its components
    // going on and off and being destroyed, as bits by place in systems_.
    struct Hearing {
        uint64_t enabled = 0, destroyed = 0;
        // Switching one on or off runs no hook and tells no system.
        bool quiet = false;
        bool known = false;
    };
    std::vector<Hearing> hearing_;
    const Hearing& HearingOf(const Component& c) {
        const size_t index = c.Type().castIndex;
        if (index < hearing_.size() && hearing_[index].known) return hearing_[index];
        return WorkOutHearing(c);
    }
    const Hearing& WorkOutHearing(const Component& c);
    void JoinSystem(std::unique_ptr<EngineSystem> system, uint8_t notices);
    // Calls `tell` on each system of `mask`, in their order.
    template <class F>
    void TellSystems(uint64_t mask, F&& tell) {
        for (; mask; mask &= mask - 1) tell(*systems_[size_t(__builtin_ctzll(mask))]);
    }
    // The systems each call of the loop goes to: those that override it, in their order.
    struct LoopSystems {
        std::vector<EngineSystem*> frameBegin, beforeStep, step, frameUpdate, endOfFrame;
        std::vector<EngineSystem*> activation;  // told of objects going on and off
    } loopSystems_;
    // What GetSystem found for each system type asked (by its lookup index), or nothing yet.
    struct FoundSystem {
        void* system = nullptr;
        bool known = false;
    };
    mutable std::vector<FoundSystem> foundSystems_;
    void RememberSystem(size_t index, void* system) const;
    World* previous_ = nullptr;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    int building_ = 0;
    uint64_t presenceVersion_ = 0;
    uint64_t serial_;
    BufferPool<SceneObject*> objectScratch_;
    BufferPool<ObjectId> idScratch_;
};

// Logs what a hook threw, naming its component (by type alone once the hook destroyed it).
void LogHookException(const char* hook, const HookTarget& target, const char* what);

template <class F>
void World::Guard(const char* hook, const Component* c, F&& fn) {
    ++hookDepth_;
    const HookTarget target(c);
    try {
        fn();
    } catch (const std::exception& e) {
        LogHookException(hook, target, e.what());
    } catch (...) {
        LogHookException(hook, target, "unknown exception");
    }
    --hookDepth_;
}

template <class F>
void World::ForEachRoot(F&& f) const {
    for (const auto& s : scenes_)
        if (s->IsLoaded())
            for (SceneObject* r : s->Roots())
                if (r) f(*r);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachRoot([&](SceneObject& r) {
        if (!found) found = r.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachRoot([&](SceneObject& r) { r.GetComponentsInChildren(out, includeInactive); });
    return out;
}

template <class S, class... A>
S& World::AddSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    JoinSystem(std::move(s), NoticesOf<S>());
    return ref;
}

template <class S>
S* World::GetSystem() const {
    // Looked for once per type: systems are asked for every frame and never leave.
    const size_t index = detail::SystemLookupIndex<S>();
    if (index < foundSystems_.size() && foundSystems_[index].known)
        return static_cast<S*>(foundSystems_[index].system);
    S* found = nullptr;
    for (const auto& s : systems_)
        if ((found = dynamic_cast<S*>(s.get()))) break;
    RememberSystem(index, found);
    return found;
}

}  // namespace engine
