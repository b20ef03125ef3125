/*
 * Forwards collection requests to a replaceable backend and keeps the settings and request
 * counters beside it. One mutex guards that state, but it is released before the backend is
 * called, so a backend may itself use these functions without locking the mutex twice.
 */
#include "engine/platform/Memory.h"

#include <mutex>

namespace engine {

namespace {

class NativeBackend final : public MemoryBackend {
public:
    int64_t HeapInUse() override { return 0; }
    void Collect(int) override {}
    // False means no work is left, so a caller looping until then stops after one call.
    bool CollectIncremental(uint64_t) override { return false; }
};

struct MemoryState {
    std::mutex mutex;
    NativeBackend native;
    MemoryBackend* backend = &native;
    bool automatic = true;
    uint64_t slice = 3'000'000;
    CollectionCounts counts;
};

MemoryState& Tracked() {
    static MemoryState state;
    return state;
}

// Only the lookup is locked. The reference is used after the lock is gone, so a replaced backend
// must outlive calls that already fetched it.
MemoryBackend& Backend() {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    return *s.backend;
}

}  // namespace

void SetMemoryBackend(MemoryBackend* backend) {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    s.backend = backend ? backend : &s.native;
}

void CollectGarbage(int generation) {
    {
        // Counted in its own scope before the backend runs, so a request shows in the counters
        // even while its collection is still going on.
        MemoryState& s = Tracked();
        std::lock_guard lock(s.mutex);
        ++s.counts.forced;
        s.counts.lastForcedGeneration = generation;
    }
    Backend().Collect(generation);
}

bool CollectGarbageIncremental(uint64_t nanoseconds) {
    {
        MemoryState& s = Tracked();
        std::lock_guard lock(s.mutex);
        ++s.counts.incremental;
        s.counts.lastIncrementalBudget = nanoseconds;
    }
    return Backend().CollectIncremental(nanoseconds);
}

void SetAutomaticCollection(bool enabled) {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    // Only recorded here: the explicit collection functions above run whether it is on or off.
    s.automatic = enabled;
}

bool AutomaticCollection() {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    return s.automatic;
}

int64_t CollectedHeapSize() { return Backend().HeapInUse(); }

uint64_t IncrementalTimeSliceNanoseconds() {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    return s.slice;
}

void SetIncrementalTimeSliceNanoseconds(uint64_t nanoseconds) {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    s.slice = nanoseconds;
}

CollectionCounts CollectionCountsSoFar() {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    return s.counts;
}

void ResetCollectionCounts() {
    MemoryState& s = Tracked();
    std::lock_guard lock(s.mutex);
    // Also puts the last generation back to -1 and the last budget to 0.
    s.counts = CollectionCounts{};
}

}  // namespace engine
