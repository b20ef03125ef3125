#pragma once
// Memory collection control. Native code has no collected heap, so the built-in backend
// reports an empty heap and its collections do nothing; a backend that has one (a scripting
// layer, a trimming allocator, a test's fake heap) is put in with SetMemoryBackend. The
// front functions count every forced and incremental collection asked for, whatever the
// backend, so that the places that ask (pausing, scene changes, the memory governor) can be
// checked.

#include <cstdint>

namespace engine {

class MemoryBackend {
public:
    virtual ~MemoryBackend() = default;
    // Bytes of the collected heap in use.
    virtual int64_t HeapInUse() = 0;
    // A full collection of generations 0..`generation` (-1: all).
    virtual void Collect(int generation) = 0;
    // One incremental slice of at most `nanoseconds`; true while work is left.
    virtual bool CollectIncremental(uint64_t nanoseconds) = 0;
};

// The backend in use; null puts the built-in one back. The caller keeps `backend` alive
// while it is in use.
void SetMemoryBackend(MemoryBackend* backend);

// A full collection (of generations up to `generation`; -1: all).
void CollectGarbage(int generation = -1);
// One incremental slice of at most `nanoseconds`; true while work is left.
bool CollectGarbageIncremental(uint64_t nanoseconds);

// Automatic collection on or off (on at start).
void SetAutomaticCollection(bool enabled);
bool AutomaticCollection();

// Bytes of the collected heap in use: 0 with the built-in backend.
int64_t CollectedHeapSize();

// The time slice an incremental collection is given per frame, in nanoseconds (3 ms at start).
uint64_t IncrementalTimeSliceNanoseconds();
void SetIncrementalTimeSliceNanoseconds(uint64_t nanoseconds);

// What was asked for since the start or the last ResetCollectionCounts.
struct CollectionCounts {
    int64_t forced = 0;
    int64_t incremental = 0;
    uint64_t lastIncrementalBudget = 0;  // nanoseconds of the last incremental slice
    int lastForcedGeneration = -1;
};
CollectionCounts CollectionCountsSoFar();
void ResetCollectionCounts();

}  // namespace engine
