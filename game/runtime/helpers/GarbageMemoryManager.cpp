/*
 * Watches the heap size every frame and chooses between a forced collection, an incremental slice
 * and nothing.
 */
#include "game/runtime/helpers/GarbageMemoryManager.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Memory.h"

ENGINE_REGISTER_COMPONENT(game::GarbageMemoryManager, "GarbageMemoryManager");

namespace game {

void GarbageMemoryManager::OnStart() { engine::SetAutomaticCollection(false); }

void GarbageMemoryManager::OnFrame() {
    const int64_t memory = engine::CollectedHeapSize();
    // A drop means memory was collected: at a new low of 40 MiB the next slice is due at 48 MiB.
    if (memory < lastFrameMemory) nextCollectAt = memory + kStep;
    if (memory > kMaxHeap) {
        engine::CollectGarbage(0);
    } else if (memory >= nextCollectAt) {
        engine::CollectGarbageIncremental(engine::IncrementalTimeSliceNanoseconds() / 1'000'000);
    }
    lastFrameMemory = memory;
}

}  // namespace game
