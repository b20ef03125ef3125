/*
 * Issues copies of template objects and takes them back. A request finds or makes the pool by
 * template name, then Issue moves a copy from the pool's vacant list to the linked list of issued
 * ones; ReturnToPool is the way back. The records in copies point into the pools in storage, so a
 * pool must not be erased or moved while its copies are known. OnCreate sets up two timers that
 * OnPhysicsStep drives, one serving the refill queue and one gathering the debug report.
 */
#include "game/runtime/PoolManager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/runtime/IInitable.h"
#include "game/shell/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolManager, "PoolManager");

namespace {

constexpr int32_t kDefaultInitialCount = 2;
constexpr int32_t kMaximumCount = 100;
constexpr int32_t kRefillCount = 3;
constexpr float kDebugReportPeriod = 10.f;
constexpr float kRefillPeriod = 0.6f;

const glm::quat kNoRotation(1.f, 0.f, 0.f, 0.f);

std::string FormatFloat(float value) { return engine::GeneralNumberText(double(value), 7); }

}  // namespace

PoolManager& PoolManager::Instance() {
    PoolManager* live = instance.Live();
    if (!live) throw std::runtime_error("PoolManager is not initialized");
    return *live;
}

void PoolManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
    slowUpdateProc.emplace([this] { DebugReport(); }, kDebugReportPeriod);
    autoFillUpdateProc.emplace([this] { ServeFillRequests(); }, kRefillPeriod);
}

void PoolManager::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (autoFillUpdateProc) autoFillUpdateProc->ProceedOnFixedUpdate();
}

// ---------------------------------------------------------------- pools and copies

template <class Call>
void PoolManager::ForEachInitable(engine::SceneObject& object, const PoolConfig& config, Call call) {
    // InitableComponents has an entry per component, not per type. A template with two components
    // of one type lists it twice, so each of its copies gets 2 x 2 = 4 calls.
    for (const engine::ComponentType* listed : config.InitableComponents) {
        const auto& components = object.Components();
        for (size_t i = 1; i < components.size(); ++i) {  // the transform (first) is never one
            engine::Component* c = components[i].get();
            if (!listed->Is(*c)) continue;
            if (auto* initable = engine::ComponentAs<IInitable>(c)) call(*c, *initable);
        }
    }
}

void PoolManager::InitPoolingPrefab(engine::Component* prefab, int32_t initialCount) {
    InitPoolingPrefab(prefab ? &prefab->Owner() : nullptr, initialCount);
}

void PoolManager::InitPoolingPrefab(engine::SceneObject* prefab, int32_t initialCount) {
    if (!prefab) {
        engine::Log::Error("PoolManager: no template given for a pool");
        return;
    }
    const std::string& name = prefab->Name();
    // The name alone identifies a pool: a different template of the same name is served with
    // copies of the first one.
    if (storage.count(name)) return;
    if (name.find("(Clone)") != std::string::npos) throw std::runtime_error("Prefab based objects are only allowed");

    // Copy records and fill requests keep pointers to this pool's config and vacant list. An
    // unordered_map leaves its elements in place when it grows, so adding later pools does not
    // invalidate them.
    Pool& pool = storage[name];
    PoolConfig& config = pool.config;
    config.Prefab.Reset(prefab);
    config.InitialCount = initialCount;
    config.MaximumCount = kMaximumCount;
    for (const auto& c : prefab->Components())
        if (engine::ComponentAs<IInitable>(c.get())) config.InitableComponents.push_back(&c->Type());

    engine::World& world = Owner().GetWorld();
    engine::SceneObject& wrapper = world.CreateObject(name + "_Pool", Owner().GetScene());
    // Being under the manager is what lets ReturnToPool recognise an object that already lies in a
    // pool.
    wrapper.GetTransform().SetParent(&GetTransform(), true);
    wrapper.GetTransform().SetPosition(glm::vec3(0.f));
    config.Wrapper.Reset(&wrapper);

    pool.vacant.reserve(size_t(std::max(config.MaximumCount, initialCount)));
    // The starting copies bypass the limit check in CompleteRequest, so an initialCount of 120
    // makes 120 copies despite the maximum of 100.
    for (int32_t i = 0; i < config.InitialCount; ++i) MakeCopy(config, pool.vacant);
}

void PoolManager::MakeCopy(PoolConfig& config, std::vector<engine::Ref<engine::SceneObject>>& vacant) {
    engine::SceneObject* prefab = config.Prefab.Get();
    engine::SceneObject* wrapper = config.Wrapper.Get();
    if (!prefab || !wrapper) {
        engine::Log::Error("PoolManager: the template or the holder of pool \"" +
                           (prefab ? prefab->Name() : std::string("?")) + "\" is gone; no copy made");
        return;
    }
    engine::SceneObject& copy = Owner().GetWorld().Instantiate(*prefab, &wrapper->GetTransform());
    copy.GetTransform().SetPosition(glm::vec3(0.f));
    copy.SetActive(false);
    Copy& record = copies[copy.InstanceId()];
    record.object.Reset(&copy);
    record.config = &config;
    record.vacant = &vacant;
    ForEachInitable(copy, config, [&record](engine::Component& c, IInitable& initable) {
        record.initables.emplace_back(c.Id(), &initable);
    });
    vacant.emplace_back(&copy);
}

void PoolManager::CallInitables(const Copy& copy, void (IInitable::*fn)()) {
    // By index and checked each time: a call may destroy a component of the copy.
    for (size_t i = 0; i < copy.initables.size(); ++i) {
        const auto& [id, initable] = copy.initables[i];
        if (engine::Object::Resolve(id)) (initable->*fn)();
    }
}

PoolManager::Copy* PoolManager::FindCopy(const engine::SceneObject* object) {
    if (!object) return nullptr;
    auto it = copies.find(object->InstanceId());
    return it == copies.end() ? nullptr : &it->second;
}

const PoolManager::Copy* PoolManager::FindCopy(const engine::SceneObject* object) const {
    return const_cast<PoolManager*>(this)->FindCopy(object);
}

// The gate for returns, delays and callbacks: null, foreign objects and vacant copies all come out
// as null here.
PoolManager::Copy* PoolManager::FindIssued(const engine::SceneObject* object) {
    Copy* copy = FindCopy(object);
    return copy && copy->inUse ? copy : nullptr;
}

void PoolManager::LinkInUse(Copy& copy) {
    copy.previousInUse = lastInUse;
    copy.nextInUse = nullptr;
    if (lastInUse) lastInUse->nextInUse = &copy;
    else firstInUse = &copy;
    lastInUse = &copy;
}

// Call it only for a linked copy. An unlinked one has both pointers null and would be taken for
// the sole element, setting firstInUse and lastInUse to null and losing the list.
void PoolManager::UnlinkInUse(Copy& copy) {
    if (copy.previousInUse) copy.previousInUse->nextInUse = copy.nextInUse;
    else firstInUse = copy.nextInUse;
    if (copy.nextInUse) copy.nextInUse->previousInUse = copy.previousInUse;
    else lastInUse = copy.previousInUse;
    copy.previousInUse = copy.nextInUse = nullptr;
}

// ---------------------------------------------------------------- issuing

engine::SceneObject* PoolManager::GetFromPool(engine::SceneObject* prefab) {
    return GetFromPool(prefab, glm::vec3(0.f), kNoRotation);
}

engine::SceneObject* PoolManager::GetFromPool(engine::SceneObject* prefab, const glm::vec3& position,
                                              const glm::quat& rotation) {
    if (!prefab) {
        engine::Log::Error("PoolManager: no template given to issue from");
        return nullptr;
    }
    const std::string& name = prefab->Name();
    auto it = storage.find(name);
    if (it == storage.end()) {
        InitPoolingPrefab(prefab, kDefaultInitialCount);
        if ((it = storage.find(name)) == storage.end()) return nullptr;
    }
    return Issue(it->second, name, position, rotation);
}

engine::SceneObject* PoolManager::GetFromPoolNotInitable(const std::string& poolName, const glm::vec3& position,
                                                         const glm::quat& rotation) {
    auto it = storage.find(poolName);
    return it == storage.end() ? nullptr : Issue(it->second, poolName, position, rotation);
}

// Works from the back of the vacant list, so the copy returned last goes out first. An empty list
// gets one copy made on the spot; null comes back if the limit or a missing template prevents
// that.
engine::SceneObject* PoolManager::Issue(Pool& pool, const std::string& poolName, const glm::vec3& position,
                                        const glm::quat& rotation) {
    std::vector<engine::Ref<engine::SceneObject>>& vacant = pool.vacant;

    engine::SceneObject* object = nullptr;
    while (!object) {
        if (vacant.empty()) {
            CompleteRequest(PoolFillRequest{&vacant, &pool.config, 1});
            if (vacant.empty()) return nullptr;
        }
        object = vacant.back().Get();
        if (!object) {
            engine::Log::Warning("PoolManager: a vacant copy of pool \"" + poolName +
                                 "\" was destroyed outside the pool; skipped");
            vacant.pop_back();
        }
    }
    // Never null: vacant lists are filled only by MakeCopy and ReturnToPool, and both add objects
    // that have a record.
    Copy& copy = *FindCopy(object);

    // Detached and placed while still inactive, so activation and Init find the object at the
    // requested position.
    object->GetTransform().SetParent(nullptr, true);
    object->GetTransform().SetPositionAndRotation(position, rotation);

    copy.inUse = true;
    // A delayed return requested during life 1 does nothing once this has become 2, even though
    // the object is the same.
    ++copy.life;
    LinkInUse(copy);
    copy.debugTracked = IsDebug;
    if (IsDebug) copy.issuedAt = float(engine::Time::TimeSinceLevelLoad());
    // Removed before Init runs: Init may itself ask for a copy from this pool, and would otherwise
    // be handed this same object.
    vacant.pop_back();

    // A new pool of 2 reaches this on its second issue if nothing has come back, and queues a
    // refill of 3.
    if (vacant.empty()) fillRequests.push_back(PoolFillRequest{&vacant, &pool.config, kRefillCount});

    ++pool.config.ItemsInUse;
    object->SetActive(true);
    CallInitables(copy, &IInitable::Init);
    ++ItemInUseCount;
    return object;
}

// ---------------------------------------------------------------- refilling

int32_t PoolManager::CompleteRequest(const PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    // The limit covers issued and vacant copies together, but the warning appears only when the
    // issued ones alone reach it. With a maximum of 100, 97 issued and 2 vacant allow one more (97
    // + 2 + 1 = 100); 97 and 3 give 101 and nothing is made.
    if (config.ItemsInUse >= config.MaximumCount) {
        engine::SceneObject* prefab = config.Prefab.Get();
        engine::Log::Warning("PoolManager: pool, named " + (prefab ? prefab->Name() : std::string()) +
                             " exceed maximum object count " + std::to_string(config.MaximumCount));
        return 0;
    }
    std::vector<engine::Ref<engine::SceneObject>>& vacant = *request.VacantObjects;
    if (config.ItemsInUse + int32_t(vacant.size()) + 1 > config.MaximumCount) return 0;
    const size_t before = vacant.size();
    MakeCopy(config, vacant);
    return int32_t(vacant.size() - before);
}

// Serves the oldest request, at most one copy per call, which spreads the cost of instantiation
// over time. A count of 3 goes to 2, 1 and 0 over three successful calls and then leaves the
// queue.
void PoolManager::ServeFillRequests() {
    if (fillRequests.empty()) return;
    PoolFillRequest& head = fillRequests.front();
    head.ToFillCount -= CompleteRequest(head);
    if (head.ToFillCount <= 0) fillRequests.pop_front();
}

// ---------------------------------------------------------------- returning

bool PoolManager::ReturnToPool(engine::Component* component) {
    return ReturnToPool(component ? &component->Owner() : nullptr);
}

bool PoolManager::ReturnToPool(engine::SceneObject* object) {
    if (!object) return false;
    Copy* copy = FindIssued(object);
    // Not issued: true for an object under the manager, such as a vacant copy, and false for
    // anything else.
    if (!copy) return object->GetTransform().IsChildOf(GetTransform());

    // Callbacks run first, while the object is still active and counted as issued.
    eventProcessor.InvokeBeforeReturnToPoolEvents(*object);
    object->SetActive(false);

    PoolConfig& config = *copy->config;
    --config.ItemsInUse;
    // DeInit sees an inactive object that FindIssued still finds; the record is cleared only
    // afterwards.
    CallInitables(*copy, &IInitable::DeInit);

    copy->inUse = false;
    copy->debugTracked = false;
    UnlinkInUse(*copy);
    copy->vacant->emplace_back(object);

    if (engine::SceneObject* wrapper = config.Wrapper.Get())
        object->GetTransform().SetParent(&wrapper->GetTransform(), true);
    object->GetTransform().SetPosition(glm::vec3(0.f));
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(engine::Component* component, float timeDelay) {
    return ReturnToPoolWithDelay(component ? &component->Owner() : nullptr, timeDelay);
}

bool PoolManager::ReturnToPoolWithDelay(engine::SceneObject* object, float timeDelay) {
    Copy* copy = FindIssued(object);
    if (!copy) return false;
    StartRoutine(ReturnAfter(engine::Ref<engine::SceneObject>(object), copy->life, timeDelay));
    return true;
}

// The parameters are taken by value because the coroutine outlives the call that started it. After
// the wait the object may be destroyed, returned or issued anew: the first two give a null copy,
// the last a different life.
engine::Routine PoolManager::ReturnAfter(engine::Ref<engine::SceneObject> object, uint64_t life, float timeDelay) {
    co_await engine::WaitSeconds{timeDelay};
    engine::SceneObject* target = object.Get();
    Copy* copy = FindIssued(target);
    if (copy && copy->life == life) ReturnToPool(target);
}

bool PoolManager::AddBeforeReturnEvent(engine::Component* component, PoolEventProcessor::PoolEvent poolEvent) {
    return AddBeforeReturnEvent(component ? &component->Owner() : nullptr, std::move(poolEvent));
}

bool PoolManager::AddBeforeReturnEvent(engine::SceneObject* object, PoolEventProcessor::PoolEvent poolEvent) {
    if (!FindIssued(object)) return false;
    eventProcessor.AddBeforeReturnToPoolEvent(*object, std::move(poolEvent));
    return true;
}

engine::SceneObject* PoolManager::PrefabOf(engine::SceneObject* object) const {
    const Copy* copy = FindCopy(object);
    return copy && copy->inUse ? copy->config->Prefab.Get() : nullptr;
}

// ---------------------------------------------------------------- debug report

void PoolManager::DebugReport() {
    if (!IsDebug) return;
    DebugArray.clear();
    std::string report;
    for (const Copy* c = firstInUse; c; c = c->nextInUse) {
        // Copies issued while IsDebug was off have no issue time of their own, so they are left
        // out even if it is on now.
        if (!c->debugTracked) continue;
        engine::SceneObject* object = c->object.Get();
        if (!object) continue;
        DebugArray.emplace_back(object);
        if (!report.empty()) report += '\n';
        report += FormatFloat(c->issuedAt) + " " + object->Name();
    }
    if (GameManager::ShowDebugs) engine::Log::Info(report);
}

}  // namespace game
