#pragma once
// Multicast events. Listeners are called in the order they were added. Adding or removing
// during a call is safe: a listener added during a call is first called by the next call, and
// one removed during a call is not called after its removal. A listener added with an owner
// object is skipped (and dropped) once that owner is destroyed; listeners whose owners are
// gone are also dropped as others are added, so an event that is rarely raised does not grow
// with every owner made and destroyed meanwhile. A listener may even destroy
// the event itself (with the object that holds it): the call stops there, and the listeners'
// storage lives until the outermost call has returned.
//
//   Event<int> changed;
//   auto h = changed.Add([](int v) { ... });
//   changed.Add(this, &Display::OnChanged);     // removable by (this, &Display::OnChanged)
//   changed.Invoke(5);

#include <algorithm>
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

    Event() = default;
    // A copy hears the same listeners from then on; a moved-from event has none.
    Event(const Event& o) { CopyFrom(o); }
    Event(Event&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Event& operator=(const Event& o) {
        if (this != &o) {
            Release();
            CopyFrom(o);
        }
        return *this;
    }
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            Release();
            s_ = o.s_;
            o.s_ = nullptr;
        }
        return *this;
    }
    ~Event() { Release(); }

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
        if (!s_) return;
        for (auto& e : s_->entries)
            if (e.id == h.id) Kill(e);
        for (auto& e : s_->added)
            if (e.id == h.id) Kill(e);
        Tidy(*s_);
    }

    // Removes the most recently added listener with this target and method (as delegates do).
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        if (!s_) return;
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
        if (!killLast(s_->added)) killLast(s_->entries);
        Tidy(*s_);
    }

    void Clear() {
        if (!s_) return;
        for (auto& e : s_->entries) Kill(e);
        for (auto& e : s_->added) Kill(e);
        Tidy(*s_);
    }

    void Invoke(Args... args) {
        if (!s_) return;
        // Only the state is touched from here on: a listener may destroy this event. A listener
        // that throws leaves the event in order for the next call.
        struct Depth {
            State* s;
            explicit Depth(State* st) : s(st) { ++s->depth; }
            ~Depth() {
                if (--s->depth > 0) return;
                if (s->orphaned) FreeOrphan(s);
                else Tidy(*s);
            }
        } depth(s_);
        State& s = *depth.s;
        const size_t n = s.entries.size();
        for (size_t i = 0; i < n && !s.orphaned; ++i) {
            Entry& e = s.entries[i];
            if (!e.alive) continue;
            if (e.hasOwner && !Object::Resolve(e.owner)) {
                Kill(s, e);
                continue;
            }
            // Listeners added meanwhile wait in `added`, so `entries` does not move.
            e.callback(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        if (!s_) return 0;
        size_t n = 0;
        for (const auto* list : {&s_->entries, &s_->added})
            for (const auto& e : *list)
                if (e.alive && (!e.hasOwner || Object::Resolve(e.owner))) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    // Listeners held, those waiting to be dropped included (for checks that nothing piles up).
    size_t StoredEntries() const { return s_ ? s_->entries.size() + s_->added.size() : 0; }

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
    // Made at the first listener. While calls are running it outlives the event: the event
    // gone, it is marked orphaned and the outermost call frees it.
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> added;  // added during a call
        uint64_t nextId = 1;
        // The stored count at which an addition next drops dead listeners: twice the count
        // the last drop left, so the drops cost a constant share of the additions.
        size_t sweepAt = 16;
        int depth = 0;
        bool dirty = false;
        bool orphaned = false;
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
        if (!s_) s_ = new State;
        if (s_->depth == 0 && s_->entries.size() >= s_->sweepAt) DropGoneOwners(*s_);
        Entry e{s_->nextId++, std::move(cb), owner ? owner->Id() : ObjectId{}, owner != nullptr, key, hasKey};
        EventHandle h{e.id};
        if (s_->depth > 0) {
            s_->added.push_back(std::move(e));
            s_->dirty = true;
        } else {
            s_->entries.push_back(std::move(e));
        }
        return h;
    }
    static void DropGoneOwners(State& s) {
        for (auto& e : s.entries)
            if (e.alive && e.hasOwner && !Object::Resolve(e.owner)) Kill(s, e);
        Tidy(s);
        s.sweepAt = std::max<size_t>(16, 2 * s.entries.size());
    }
    void Kill(Entry& e) { Kill(*s_, e); }
    static void Kill(State& s, Entry& e) {
        if (!e.alive) return;
        e.alive = false;
        s.dirty = true;
    }
    static void Tidy(State& s) {
        if (s.depth > 0 || !s.dirty) return;
        std::erase_if(s.entries, [](const Entry& e) { return !e.alive; });
        for (auto& e : s.added)
            if (e.alive) s.entries.push_back(std::move(e));
        s.added.clear();
        s.dirty = false;
    }
    // Out of line: inlined, the compiler cannot see that an orphaned state is no longer the
    // event's and takes the event's later use of its own (then null) state for a use after free.
    [[gnu::noinline]] static void FreeOrphan(State* s) { delete s; }
    void CopyFrom(const Event& o) {
        if (!o.s_) return;
        s_ = new State;
        s_->nextId = o.s_->nextId;
        for (const auto* list : {&o.s_->entries, &o.s_->added})
            for (const auto& e : *list)
                if (e.alive) s_->entries.push_back(e);
    }
    void Release() {
        if (!s_) return;
        if (s_->depth > 0) s_->orphaned = true;
        else delete s_;
        s_ = nullptr;
    }

    State* s_ = nullptr;
};

}  // namespace engine
