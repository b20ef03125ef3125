#pragma once
// Runs callbacks handed in from other threads (outside-service callbacks) on the main thread,
// at most RunsPerFrame of them each frame, oldest first. One per run; it survives scene loads.
// The queue outlives every executer, so that a thread may queue at any moment, also while the
// executer is being destroyed; what is queued while none is registered is dropped.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"

namespace game {

class MainThreadExecuter : public engine::Component {
public:
    using Runnable = std::function<void()>;

    int32_t RunsPerFrame = 5;

    // The registered executer, or null. Safe to call from any thread.
    static MainThreadExecuter* Instance() { return instance.load(std::memory_order_acquire); }

    // Queues a callback for the main thread. Safe to call from any thread, at any time: it
    // touches no executer (so `Instance()->Run(...)` from another thread is safe too).
    static void Run(Runnable runnable);
    // Runs the callback at once when called on `mainThread`, else queues it as Run does: for
    // a service's callbacks, which a local stand-in makes on the main thread itself.
    static void RunOn(std::thread::id mainThread, Runnable runnable) {
        if (std::this_thread::get_id() == mainThread)
            runnable();
        else
            Run(std::move(runnable));
    }

    void OnCreate() override;
    // Up to RunsPerFrame callbacks; one that throws ends this frame's batch (the engine logs
    // it) and the rest wait for the next frame.
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RunsPerFrame", &MainThreadExecuter::RunsPerFrame);
    }

private:
    struct Queue {
        std::mutex lock;
        std::deque<Runnable> runnables;
        bool open = false;  // an executer is registered
    };
    static Queue& Shared();
    // Takes the oldest callback; false when there is none.
    static bool TryTake(Runnable& out);

    static inline std::atomic<MainThreadExecuter*> instance{nullptr};
};

}  // namespace game
