#pragma once
// Memory collection control. The game is native code without a garbage collector, so these
// hooks do nothing: they exist so that the places that ask for a collection (pausing, scene
// changes) say so in code, and so that a later allocator with its own trimming can plug in
// here without touching the callers.

#include <cstdint>

namespace engine {

// A full collection. Does nothing.
inline void CollectGarbage() {}

// One incremental slice of at most `nanoseconds`. Does nothing; returns false (nothing left
// to collect).
inline bool CollectGarbageIncremental(uint64_t nanoseconds) {
    (void)nanoseconds;
    return false;
}

// Automatic collection on or off. Does nothing; the mode always reads as on.
inline void SetAutomaticCollection(bool enabled) { (void)enabled; }
inline bool AutomaticCollection() { return true; }

// Size of the collected heap in bytes: 0, there is none.
inline int64_t CollectedHeapSize() { return 0; }

}  // namespace engine
