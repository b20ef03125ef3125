#pragma once
// Runs the routines of one world at their wait points.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return live_; }

    // Wakes the routines whose wait ends at this point of the loop.
    void RunPhysicsStepWaits();
    void RunFrameWaits();
    void RunEndOfFrameWaits();

    // Used by the awaitables.
    static RoutineScheduler* Current();
    Component* CurrentOwner() const;
    bool StartChild(Routine::Handle child, Routine::Handle parent);

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        ObjectId ownerId;
        uint64_t id = 0;
        bool done = false;
    };
    void Resume(size_t index);
    void Finish(size_t index);
    void Run(bool (*ready)(const Entry&, const Clock&));
    void Compact();
    size_t Find(uint64_t id) const;

    const Clock& clock_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    size_t live_ = 0;
    int depth_ = 0;
    size_t current_ = SIZE_MAX;
    bool dirty_ = false;
};

}  // namespace engine
