#pragma once
// Multicast events. Listeners are called in the order they were added. Adding or removing
// during a call is safe: a listener added during a call is first called by the next call, and
// one removed during a call is not called after its removal. A listener added with an owner
// object is skipped (and dropped) once that owner is destroyed.
//
//   Event<int> changed;
//   auto h = changed.Add([](int v) { ... });
//   changed.Add(this, &Display::OnChanged);     // removable by (this, &Display::OnChanged)
//   changed.Invoke(5);

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    EventHandle Add(Callback cb) { return Push(std::move(cb), nullptr, {}, {}); }
    // Skipped once `owner` is destroyed.
    EventHandle Add(const Object* owner, Callback cb) { return Push(std::move(cb), owner, {}, {}); }

    template <class T>
    EventHandle Add(T* target, void (T::*method)(Args...)) {
        Key key = MakeKey(target, method);
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) owner = target;
        return Push([target, method](Args... a) { (target->*method)(a...); }, owner, key, true);
    }

    void Remove(EventHandle h) {
        for (auto& e : entries_)
            if (e.id == h.id) Kill(e);
        for (auto& e : added_)
            if (e.id == h.id) Kill(e);
        Tidy();
    }

    // Removes the most recently added listener with this target and method (as delegates do).
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Key key = MakeKey(target, method);
        auto killLast = [&](std::vector<Entry>& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->alive && it->hasKey && it->key == key) {
                    Kill(*it);
                    return true;
                }
            }
            return false;
        };
        if (!killLast(added_)) killLast(entries_);
        Tidy();
    }

    void Clear() {
        for (auto& e : entries_) Kill(e);
        for (auto& e : added_) Kill(e);
        Tidy();
    }

    void Invoke(Args... args) {
        // A listener that throws leaves the event in order for the next call.
        struct Depth {
            Event& e;
            explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
            ~Depth() {
                --e.depth_;
                e.Tidy();
            }
        } depth(*this);
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            if (entries_[i].hasOwner && !Object::Resolve(entries_[i].owner)) {
                Kill(entries_[i]);
                continue;
            }
            // Listeners added meanwhile wait in added_, so entries_ does not move.
            entries_[i].callback(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (const auto* list : {&entries_, &added_})
            for (const auto& e : *list)
                if (e.alive && (!e.hasOwner || Object::Resolve(e.owner))) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Key {
        const void* target = nullptr;
        unsigned char method[sizeof(void (Object::*)()) * 2] = {};
        bool operator==(const Key& o) const {
            return target == o.target && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        uint64_t id;
        Callback callback;
        ObjectId owner;
        bool hasOwner;
        Key key;
        bool hasKey;
        bool alive = true;
    };

    template <class T, class M>
    static Key MakeKey(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.target = target;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }

    EventHandle Push(Callback cb, const Object* owner, Key key, bool hasKey) {
        Entry e{nextId_++, std::move(cb), owner ? owner->Id() : ObjectId{}, owner != nullptr, key, hasKey};
        EventHandle h{e.id};
        if (depth_ > 0) {
            added_.push_back(std::move(e));
            dirty_ = true;
        } else {
            entries_.push_back(std::move(e));
        }
        return h;
    }
    void Kill(Entry& e) {
        if (!e.alive) return;
        e.alive = false;
        dirty_ = true;
    }
    void Tidy() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        for (auto& e : added_)
            if (e.alive) entries_.push_back(std::move(e));
        added_.clear();
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added during a call
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
