#pragma once
// The scene-wide object pool. Everything spawned at run time is issued from it and given
// back instead of being created and destroyed. Pools are keyed by the template's name; the
// first request for a template makes its pool with 2 copies, and a pool that runs dry is
// refilled in the background, one copy every 0.6 s. Components that implement IInitable get
// Init on every issue and DeInit on every return; before-return callbacks registered for an
// issued object run once, just before it goes back.

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/PoolEventProcessor.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class IInitable;

class PoolManager : public engine::Component {
public:
    struct PoolConfig {
        engine::Ref<engine::SceneObject> Prefab;
        int32_t InitialCount = 2;
        int32_t MaximumCount = 100;
        // Types of the template's IInitable components, one entry per component, in order.
        std::vector<const engine::ComponentType*> InitableComponents;
        // Parent of the pool's vacant copies.
        engine::Ref<engine::SceneObject> Wrapper;
        int32_t ItemsInUse = 0;
    };

    struct PoolFillRequest {
        std::vector<engine::Ref<engine::SceneObject>>* VacantObjects = nullptr;
        PoolConfig* Config = nullptr;
        int32_t ToFillCount = 0;
    };

    // Editor-set: keep issue times for the debug report.
    bool IsDebug = false;
    // The objects in use, refreshed by the debug report.
    std::vector<engine::Ref<engine::SceneObject>> DebugArray;
    // Copies currently issued, over all pools.
    int32_t ItemInUseCount = 0;

    // The registered pool manager; throws "PoolManager is not initialized" when there is none.
    static PoolManager& Instance();
    // The registered pool manager, or null, for callers that do without one.
    static PoolManager* InstanceOrNull() { return instance.Live(); }

    // --- issuing. Null when nothing was issued (no such pool, or the pool is at its maximum).
    engine::SceneObject* GetFromPool(engine::SceneObject* prefab);
    engine::SceneObject* GetFromPool(engine::SceneObject* prefab, const glm::vec3& position, const glm::quat& rotation);
    // From an existing pool only.
    engine::SceneObject* GetFromPoolNotInitable(const std::string& poolName, const glm::vec3& position,
                                                const glm::quat& rotation);

    // Typed forms: the template is the component's object (or the given object), the result the
    // issued copy's component of type T.
    template <std::derived_from<engine::Component> T>
    T* GetFromPool(T* prefab);
    template <std::derived_from<engine::Component> T>
    T* GetFromPool(T* prefab, const glm::vec3& position, const glm::quat& rotation);
    template <std::derived_from<engine::Component> T>
    T* GetFromPool(engine::SceneObject* prefab);
    template <std::derived_from<engine::Component> T>
    T* GetFromPool(engine::SceneObject* prefab, const glm::vec3& position, const glm::quat& rotation);
    template <std::derived_from<engine::Component> T>
    T* GetFromPoolNotInitable(const std::string& poolName, const glm::vec3& position, const glm::quat& rotation);

    // Makes the template's pool with `initialCount` copies unless a pool of its name exists.
    // Throws "Prefab based objects are only allowed" for a copy ("(Clone)" in the name).
    void InitPoolingPrefab(engine::SceneObject* prefab, int32_t initialCount);
    void InitPoolingPrefab(engine::Component* prefab, int32_t initialCount);

    // Gives an issued copy back. False for an object that did not come from the pool; true,
    // changing nothing, for one that already lies in it.
    bool ReturnToPool(engine::SceneObject* object);
    bool ReturnToPool(engine::Component* component);
    // Returns the object after `timeDelay` seconds of game time. False (and nothing else)
    // when it is not issued. The delayed return gives back only the life it was asked for:
    // an object returned and issued again meanwhile stays out.
    bool ReturnToPoolWithDelay(engine::SceneObject* object, float timeDelay);
    bool ReturnToPoolWithDelay(engine::Component* component, float timeDelay);
    // Registers a one-shot callback for the object's next return; false when it is not issued.
    bool AddBeforeReturnEvent(engine::SceneObject* object, PoolEventProcessor::PoolEvent poolEvent);
    bool AddBeforeReturnEvent(engine::Component* component, PoolEventProcessor::PoolEvent poolEvent);

    // The template of an issued copy; null for null or for an object not issued.
    engine::SceneObject* PrefabOf(engine::SceneObject* object) const;

    // Fills `items` from its start with the T of each issued copy that has one, in order of
    // issue, until it is full; returns how many were written.
    template <std::derived_from<engine::Component> T>
    int32_t GetItemInUse(std::span<T*> items) const;

    void OnCreate() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IsDebug", &PoolManager::IsDebug);
    }

private:
    struct Pool {
        PoolConfig config;
        std::vector<engine::Ref<engine::SceneObject>> vacant;
    };
    // Every copy the pool made, vacant or issued. Issued ones are linked in order of issue.
    struct Copy {
        engine::Ref<engine::SceneObject> object;
        PoolConfig* config = nullptr;
        std::vector<engine::Ref<engine::SceneObject>>* vacant = nullptr;
        bool inUse = false;
        uint64_t life = 0;        // counts the issues, so a delayed return knows its own
        bool debugTracked = false;
        float issuedAt = 0.f;     // time since the scene loaded, with IsDebug
        Copy* previousInUse = nullptr;
        Copy* nextInUse = nullptr;
        // The copy's IInitable components in calling order, found once when it is made.
        std::vector<std::pair<engine::ObjectId, IInitable*>> initables;
    };

    // Calls `call` on the object's IInitable components, listed type by listed type, each
    // component once for every listed type it is of.
    template <class Call>
    void ForEachInitable(engine::SceneObject& object, const PoolConfig& config, Call call);
    // Init or DeInit of a copy's IInitable components that still exist.
    static void CallInitables(const Copy& copy, void (IInitable::*fn)());
    Copy* FindCopy(const engine::SceneObject* object);
    const Copy* FindCopy(const engine::SceneObject* object) const;
    // Null when the object is not issued.
    Copy* FindIssued(const engine::SceneObject* object);
    void MakeCopy(PoolConfig& config, std::vector<engine::Ref<engine::SceneObject>>& vacant);
    engine::SceneObject* Issue(Pool& pool, const std::string& poolName, const glm::vec3& position,
                               const glm::quat& rotation);
    // Makes at most one copy for the request's pool; returns how many were made.
    int32_t CompleteRequest(const PoolFillRequest& request);
    void ServeFillRequests();
    void DebugReport();
    void LinkInUse(Copy& copy);
    void UnlinkInUse(Copy& copy);
    engine::Routine ReturnAfter(engine::Ref<engine::SceneObject> object, uint64_t life, float timeDelay);

    static inline engine::Ref<PoolManager> instance;

    // Pools by template name (the vacant lists and the configurations).
    std::unordered_map<std::string, Pool> storage;
    std::unordered_map<int64_t, Copy> copies;
    Copy* firstInUse = nullptr;
    Copy* lastInUse = nullptr;
    std::deque<PoolFillRequest> fillRequests;
    PoolEventProcessor eventProcessor;
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::optional<SlowUpdateProc> autoFillUpdateProc;
};

// ---- templates --------------------------------------------------------------------------

template <std::derived_from<engine::Component> T>
T* PoolManager::GetFromPool(T* prefab) {
    return GetFromPool(prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
}

template <std::derived_from<engine::Component> T>
T* PoolManager::GetFromPool(T* prefab, const glm::vec3& position, const glm::quat& rotation) {
    return GetFromPool<T>(prefab ? &prefab->Owner() : nullptr, position, rotation);
}

template <std::derived_from<engine::Component> T>
T* PoolManager::GetFromPool(engine::SceneObject* prefab) {
    return GetFromPool<T>(prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
}

template <std::derived_from<engine::Component> T>
T* PoolManager::GetFromPool(engine::SceneObject* prefab, const glm::vec3& position, const glm::quat& rotation) {
    engine::SceneObject* issued = GetFromPool(prefab, position, rotation);
    return issued ? issued->GetComponent<T>() : nullptr;
}

template <std::derived_from<engine::Component> T>
T* PoolManager::GetFromPoolNotInitable(const std::string& poolName, const glm::vec3& position,
                                       const glm::quat& rotation) {
    engine::SceneObject* issued = GetFromPoolNotInitable(poolName, position, rotation);
    return issued ? issued->GetComponent<T>() : nullptr;
}

template <std::derived_from<engine::Component> T>
int32_t PoolManager::GetItemInUse(std::span<T*> items) const {
    size_t written = 0;
    for (const Copy* c = firstInUse; c && written < items.size(); c = c->nextInUse) {
        engine::SceneObject* object = c->object.Get();
        if (!object) continue;
        if (T* component = object->GetComponent<T>()) items[written++] = component;
    }
    return int32_t(written);
}

}  // namespace game
