#pragma once
// A table from an object's address to a small number (its place in some list), for the lists
// things join and leave every time a pooled car or pedestrian comes out or goes back: one flat
// array probed in line, so that joining and leaving allocate nothing once it has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PointerSlots {
public:
    // Adds `key` with `value`; false, and nothing changed, when `key` is there already.
    bool Insert(const void* key, size_t value) {
        if ((count_ + 1) * 4 > cells_.size() * 3) Grow();
        size_t i = Home(key);
        for (; cells_[i].key; i = (i + 1) & mask_)
            if (cells_[i].key == key) return false;
        cells_[i] = {key, value};
        ++count_;
        return true;
    }

    // The value kept for `key`, or nullptr.
    size_t* Find(const void* key) {
        const size_t i = IndexOf(key);
        return i == kNone ? nullptr : &cells_[i].value;
    }

    // Takes `key` out; false when it was not there.
    bool Erase(const void* key) {
        size_t hole = IndexOf(key);
        if (hole == kNone) return false;
        // Later cells of the same run move back into the hole when the hole is not before
        // their home, so that every key stays reachable from its home without gaps.
        for (size_t j = (hole + 1) & mask_; cells_[j].key; j = (j + 1) & mask_) {
            const size_t home = Home(cells_[j].key);
            if (((j - home) & mask_) >= ((j - hole) & mask_)) {
                cells_[hole] = cells_[j];
                hole = j;
            }
        }
        cells_[hole] = {};
        --count_;
        return true;
    }

    size_t Size() const { return count_; }

private:
    struct Cell {
        const void* key = nullptr;
        size_t value = 0;
    };
    static constexpr size_t kNone = SIZE_MAX;

    size_t Home(const void* key) const {
        // Fibonacci hashing: addresses differ in their middle bits, the product's top bits mix them.
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    size_t IndexOf(const void* key) const {
        if (cells_.empty() || !key) return kNone;
        for (size_t i = Home(key); cells_[i].key; i = (i + 1) & mask_)
            if (cells_[i].key == key) return i;
        return kNone;
    }

    void Grow() {
        std::vector<Cell> old;
        old.swap(cells_);
        const size_t capacity = old.empty() ? 16 : old.size() * 2;
        cells_.assign(capacity, Cell{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        count_ = 0;
        for (const Cell& c : old)
            if (c.key) Insert(c.key, c.value);
    }

    std::vector<Cell> cells_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
};

}  // namespace engine
