#pragma once
// A map from names to values that keeps the order in which entries were added. Lookups by
// string_view allocate nothing, so readers called every frame with literal keys stay cheap.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : entries_(other.entries_), index_(other.index_) {}
    OrderedMap(OrderedMap&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {}
    OrderedMap& operator=(const OrderedMap& other) {
        entries_ = other.entries_;
        index_ = other.index_;
        Touch(other);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        Touch(other);
        return *this;
    }

    // Changes whenever an entry is added, replaced or removed, or the map is assigned: what
    // was found in it before may be kept until then.
    uint64_t Revision() const { return revision_; }

    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // Adds at the end, or replaces the value in place (keeping its position).
    V& Put(std::string_view key, V value) {
        ++revision_;
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return entries_.back().second;
    }

    bool Erase(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        ++revision_;
        entries_.erase(entries_.begin() + std::ptrdiff_t(it->second));
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }

    void Clear() {
        ++revision_;
        entries_.clear();
        index_.clear();
    }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    const Entry& At(size_t i) const { return entries_[i]; }
    Entry& At(size_t i) { return entries_[i]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Past both maps' revisions: an assigned map never reads as it read before.
    void Touch(const OrderedMap& other) { revision_ = std::max(revision_, other.revision_) + 1; }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    uint64_t revision_ = 0;
};

}  // namespace game
