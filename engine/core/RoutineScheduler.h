#pragma once
// Runs the routines of one world at their wait points. Each routine waits in the queue of its
// wait (next frame, physics step, end of frame, a timer heap, the predicate list, or the list of
// routines waiting for another one), so resuming, ending and timing one costs the same however
// many others there are.
//
// A routine may end itself or any other from inside its own run (stop, deactivate, destroy):
// it is marked ended at once and its frame is freed only once it has suspended or returned.

#include <cstdint>
#include <vector>

#include "engine/core/BufferPool.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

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
    static constexpr int32_t kNone = -1;
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        ObjectId ownerId;
        uint32_t generation = 1;  // part of the handle; advances when the slot is freed
        uint32_t waitSeq = 0;     // advances on every wait; queue items carry it
        WaitKind queued = WaitKind::None;
        bool used = false;
        bool running = false;  // on the stack: resumed and not yet suspended
        bool ended = false;
        int32_t ownerPrev = kNone, ownerNext = kNone;  // the owner's routines
        int32_t firstWaiter = kNone;                   // routines waiting for this one
        int32_t awaitedSlot = kNone, waitPrev = kNone, waitNext = kNone;
    };
    struct Item {
        int32_t slot;
        uint32_t seq;
    };
    struct Timed {
        double at;
        uint64_t order;  // equal times wake in the order their waits began
        int32_t slot;
        uint32_t seq;
    };
    struct TimerHeap {
        std::vector<Timed> items;  // min-heap by time
        size_t stale = 0;          // items of routines that left the wait
        uint64_t pushed = 0;
        void Push(double at, int32_t slot, uint32_t seq);
        Timed Pop();
    };

    int32_t Allocate(Component& owner, Routine::Handle h);
    void Free(int32_t slot);
    void Resume(int32_t slot);
    void Schedule(int32_t slot);
    void Finish(int32_t slot);
    void Wake(int32_t slot);  // runnable at the next frame pass
    void UnlinkWaiter(Entry& e);
    bool Valid(const Item& item) const;
    // Resumes the items still valid (finishing those whose owner is gone).
    void RunItems(const std::vector<Item>& items);
    // Resumes the items of a queue taken whole; those that wait again queue anew.
    void RunQueue(std::vector<Item>& queue);
    void RunDueTimers(TimerHeap& heap, double now);
    void RunPredicates();
    void Tidy(TimerHeap& heap);
    int32_t SlotOf(RoutineHandle handle) const;
    uint64_t IdOf(int32_t slot) const;

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<int32_t> free_;
    size_t live_ = 0;
    int32_t current_ = kNone;
    std::vector<Item> ready_, frame_, step_, endOfFrame_, predicates_;
    TimerHeap timers_, realTimers_;
    BufferPool<Item> itemScratch_;
    BufferPool<int32_t> slotScratch_;
};

}  // namespace engine
