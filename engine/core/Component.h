#pragma once
// A component: behaviour and data attached to a scene object. The engine calls its hooks in
// the order documented in docs/ARCHITECTURE.md.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hooks.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    const ComponentType& Type() const { return *type_; }

    // Lookups on the owner (see SceneObject for the full set).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // --- Resumable routines (C++20 coroutines returning Routine). They end when the owner is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- Delayed calls by name. The name is looked up among the methods the type declares
    // (see Fields.h); the callback form takes any callable under a name of the caller's choice.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void Invoke(std::string_view name, float delay, std::function<void()> callback);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate,
                         std::function<void()> callback);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    // Calls a declared method by name now; false when the type has none of that name.
    bool CallMethod(std::string_view method);
    // The same, handing a method that takes a float the value (one taking nothing is called
    // as it is).
    bool CallMethod(std::string_view method, float value);

    // --- Hooks. Override only what the type needs.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void AfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppQuit() {}
    // The application lost (false) or regained (true) the focus.
    virtual void OnAppFocus(bool focused) { (void)focused; }
    virtual void OnTriggerBegin(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerEnd(Collider& other) { (void)other; }
    virtual void OnCollisionBegin(const Collision& c) { (void)c; }
    virtual void OnCollisionStay(const Collision& c) { (void)c; }
    virtual void OnCollisionEnd(const Collision& c) { (void)c; }
    virtual void OnRootMotion() {}
    virtual void OnIKPass(int layer) { (void)layer; }

    uint32_t HookMask() const { return hookMask_; }
    bool Created() const { return created_; }
    bool Started() const { return started_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    friend struct ComponentType;
    friend class RoutineScheduler;
    friend class DelayedCalls;

    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hookMask_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;       // enabled hooks are being dispatched
    bool announced_ = false;  // the systems were told it is enabled
    bool destroyed_ = false;  // its destroy hook ran
    int frameSlot_ = -1, stepSlot_ = -1, afterSlot_ = -1, startSlot_ = -1;
    int32_t routineHead_ = -1;  // the first of its routines in the scheduler
    int invokeCount_ = 0;
};

template <class T>
constexpr uint32_t HookMaskOf() {
    return ENGINE_HOOK_BIT(T, OnFrame, kHookFrame) | ENGINE_HOOK_BIT(T, OnPhysicsStep, kHookPhysicsStep) |
           ENGINE_HOOK_BIT(T, AfterFrame, kHookAfterFrame) | ENGINE_HOOK_BIT(T, OnAppPause, kHookAppPause) |
           ENGINE_HOOK_BIT(T, OnAppQuit, kHookAppQuit) | ENGINE_HOOK_BIT(T, OnAppFocus, kHookAppFocus) |
           ENGINE_HOOK_BIT(T, OnTriggerBegin, kHookTrigger) | ENGINE_HOOK_BIT(T, OnTriggerStay, kHookTrigger) |
           ENGINE_HOOK_BIT(T, OnTriggerEnd, kHookTrigger) |
           ENGINE_HOOK_BIT(T, OnCollisionBegin, kHookCollision) |
           ENGINE_HOOK_BIT(T, OnCollisionStay, kHookCollision) |
           ENGINE_HOOK_BIT(T, OnCollisionEnd, kHookCollision) |
           ENGINE_HOOK_BIT(T, OnRootMotion, kHookRootMotion) | ENGINE_HOOK_BIT(T, OnIKPass, kHookIK) |
           ENGINE_HOOK_BIT(T, OnEnable, kHookEnable) | ENGINE_HOOK_BIT(T, OnDisable, kHookDisable);
}

}  // namespace engine
