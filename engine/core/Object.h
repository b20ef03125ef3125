#pragma once
// Base of everything that lives in a scene (scene objects and components), with
// generation-checked identifiers so that references read as none once the target is gone.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is never used by a live object
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // A stable integer for logs and maps; unique among live objects.
    int64_t InstanceId() const { return (int64_t(id_.generation) << 32) | id_.index; }

    // True once destruction was requested (deferred destroy pending or done).
    bool IsDestroyPending() const { return destroyPending_; }

    // Resolves an id to its live object, or nullptr.
    static inline Object* Resolve(ObjectId id);
    static size_t LiveCount();

protected:
    friend class World;
    friend class SceneObject;
    bool destroyPending_ = false;
    bool destroyWalk_ = false;  // its destruction has begun; the walk that began it frees it

private:
    ObjectId id_;
};

namespace detail {
// Every live object by the index of its id, the generation telling a slot's past objects from
// its present one. Slot 0 is reserved so that a zero index means "none".
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots{1};
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
inline ObjectTable& Objects() {
    static ObjectTable table;
    return table;
}
}  // namespace detail

// Inline: every reference and every loop that finds its objects again after a hook asks this.
Object* Object::Resolve(ObjectId id) {
    const detail::ObjectTable& t = detail::Objects();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const detail::ObjectSlot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

// The live object of that id as the type its caller knows it to be, or nullptr.
template <class T>
T* ResolveAs(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

// A weak reference to an object or component that lives across frames. It never dangles:
// once the target is destroyed it reads as none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        id_ = p ? static_cast<const Object*>(p)->Id() : ObjectId{};
    }
    T* Get() const {
        if (!ptr_) return nullptr;
        return Object::Resolve(id_) ? ptr_ : nullptr;
    }
    // Target that still exists and is not waiting for destruction.
    T* Live() const {
        T* p = Get();
        return (p && !static_cast<const Object*>(p)->IsDestroyPending()) ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace engine
