#pragma once
// One-shot callbacks that run just before a particular pooled object goes back to the pool,
// last added first. Each return clears the object's list, so an owner that wants to hear of
// the next return registers again after the next issue.

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class PoolEventProcessor {
public:
    // A callback taking the object that is about to return. Made from a method of an object
    // (equal to another of the same object and method; skipped once that object is destroyed),
    // from a free function (equal to another of the same function), or from any callable
    // (equal to no other callback).
    class PoolEvent {
    public:
        using Callback = std::function<void(engine::SceneObject& poolingObject)>;

        PoolEvent() = default;
        PoolEvent(void (*function)(engine::SceneObject&)) : callback(function) {
            if (function) SetKey(nullptr, function);
        }
        template <class F>
            requires(std::is_invocable_v<F&, engine::SceneObject&> &&
                     !std::is_same_v<std::remove_cvref_t<F>, PoolEvent>)
        PoolEvent(F&& callable) : callback(std::forward<F>(callable)) {}
        PoolEvent(std::nullptr_t) {}
        template <class T>
        PoolEvent(T* target, void (T::*method)(engine::SceneObject&)) {
            if (!target || !method) return;
            SetKey(target, method);
            if constexpr (std::is_base_of_v<engine::Object, T>) {
                const engine::ObjectId id = static_cast<const engine::Object*>(target)->Id();
                callback = [target, method, id](engine::SceneObject& o) {
                    if (engine::Object::Resolve(id)) (target->*method)(o);
                };
            } else {
                callback = [target, method](engine::SceneObject& o) { (target->*method)(o); };
            }
        }

        explicit operator bool() const { return bool(callback); }
        void operator()(engine::SceneObject& poolingObject) const { callback(poolingObject); }
        // Same target and method (callables made from a lambda are equal to none).
        bool operator==(const PoolEvent& other) const {
            return hasKey && other.hasKey && target == other.target &&
                   std::memcmp(method, other.method, sizeof method) == 0;
        }

    private:
        template <class M>
        void SetKey(const void* t, M m) {
            static_assert(sizeof(M) <= sizeof(method));
            target = t;
            std::memcpy(method, &m, sizeof(M));
            hasKey = true;
        }

        Callback callback;
        const void* target = nullptr;
        unsigned char method[sizeof(void (engine::Object::*)()) * 2] = {};
        bool hasKey = false;
    };

    // Appends the callback to the object's list unless an equal one is in it already.
    void AddBeforeReturnToPoolEvent(engine::SceneObject& object, PoolEvent poolEvent);
    // Runs the object's callbacks, last added first, each exception logged and the walk going
    // on; then clears the list (the empty list is kept for the object's next life).
    void InvokeBeforeReturnToPoolEvents(engine::SceneObject& object);

private:
    std::unordered_map<int64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};

}  // namespace game
