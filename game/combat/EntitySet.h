#pragma once
// A set of scene components that remembers the order its members joined in, so that "the
// entry met first" means the same thing on every run. Members are held by weak reference:
// one that is destroyed reads as gone and is dropped at the next tidy-up. Adding a member
// twice keeps its first place.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace game {

template <class T>
class EntitySet {
public:
    // False when the member was there already.
    bool Add(T& member) {
        const int64_t key = member.InstanceId();
        if (index_.contains(key)) return false;
        index_.emplace(key, order_.size());
        order_.emplace_back(&member);
        return true;
    }

    bool Remove(const engine::Object& member) {
        auto it = index_.find(member.InstanceId());
        if (it == index_.end()) return false;
        order_[it->second].Reset();
        index_.erase(it);
        ++holes_;
        if (holes_ * 2 > order_.size()) Compact();
        return true;
    }

    bool Contains(const engine::Object& member) const {
        auto it = index_.find(member.InstanceId());
        return it != index_.end() && order_[it->second].Get() == &member;
    }

    // Members that still exist, in order of joining.
    size_t Size() const {
        size_t n = 0;
        for (const auto& ref : order_)
            if (ref.Get()) ++n;
        return n;
    }

    // Members held, destroyed ones included until they are removed or tidied away. The holes
    // that removals leave never outnumber the members: the set tidies up before they do.
    size_t Entries() const { return index_.size(); }

    // Calls f(T&) for each member that still exists, in order of joining. f must not change
    // the set; walks that call out to game code copy the members first (CopyTo).
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& ref : order_)
            if (T* member = ref.Get()) f(*member);
    }

    // Appends the members to `out`, in order of joining, as references that a caller can
    // re-check after each call out to game code.
    void CopyTo(std::vector<engine::Ref<T>>& out) const {
        for (const auto& ref : order_)
            if (ref.Get()) out.push_back(ref);
    }

    // Drops holes and members that no longer exist.
    void Compact() {
        size_t kept = 0;
        index_.clear();
        for (auto& ref : order_) {
            T* member = ref.Get();
            if (!member) continue;
            index_[member->InstanceId()] = kept;
            order_[kept++] = ref;
        }
        order_.resize(kept);
        holes_ = 0;
    }

private:
    std::vector<engine::Ref<T>> order_;  // holes where members left
    std::unordered_map<int64_t, size_t> index_;
    size_t holes_ = 0;
};

}  // namespace game
