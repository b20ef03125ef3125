#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/PointerSlots.h"

using namespace engine;

namespace {

// Joins and leavings in a random order, with keys close together as objects of one pool are,
// against the standard map: every key stays findable through growth and removals.
TEST(PointerSlotsTest, KeepsEveryKeyThroughGrowthAndRemovalsAsAMapWould) {
    std::vector<long> storage(3000);
    std::mt19937 chance(7);
    PointerSlots slots;
    std::unordered_map<const void*, size_t> expected;
    for (int round = 0; round < 40000; ++round) {
        const void* key = &storage[chance() % storage.size()];
        const size_t value = size_t(round);
        if (chance() % 3 == 0) {
            EXPECT_EQ(slots.Erase(key), expected.erase(key) == 1);
        } else {
            const bool fresh = expected.emplace(key, value).second;
            EXPECT_EQ(slots.Insert(key, value), fresh) << "a key is added once";
        }
        if (round % 997 == 0) {
            ASSERT_EQ(slots.Size(), expected.size());
            for (const long& s : storage) {
                const auto it = expected.find(&s);
                const size_t* found = slots.Find(&s);
                ASSERT_EQ(found != nullptr, it != expected.end());
                if (found) {
                    EXPECT_EQ(*found, it->second);
                }
            }
        }
    }
    EXPECT_EQ(slots.Find(nullptr), nullptr);
    EXPECT_FALSE(PointerSlots().Erase(&storage[0]));
}

}  // namespace
