#pragma once
// Takes the collection of the managed heap over from the automatic collector, so that it
// never stalls a frame at a bad moment: a small incremental slice whenever the heap has grown
// 8 MiB past its last low point, a forced young collection whenever it is above 128 MiB.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class GarbageMemoryManager : public engine::Component {
public:
    static constexpr int64_t kMaxHeap = 134'217'728;  // 128 MiB
    static constexpr int64_t kStep = 8'388'608;       // 8 MiB

    // Switches the automatic collector off.
    void OnStart() override;
    void OnFrame() override;

private:
    int64_t lastFrameMemory = 0;
    int64_t nextCollectAt = 0;
};

}  // namespace game
