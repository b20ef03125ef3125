/*
 * Hands callbacks from other threads to the main thread through one static queue guarded by a
 * mutex. Creating the executer opens the queue, each frame takes a few callbacks from its front,
 * and destroying the registered executer closes and empties it.
 */
#include "game/runtime/MainThreadExecuter.h"

#include <utility>

#include "engine/core/World.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainThreadExecuter, "MainThreadExecuter");

MainThreadExecuter::Queue& MainThreadExecuter::Shared() {
    static Queue queue;
    return queue;
}

void MainThreadExecuter::OnCreate() {
    MainThreadExecuter* registered = Instance();
    if (registered && registered != this && !registered->IsDestroyPending()) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Owner().GetWorld().KeepAcrossScenes(Owner());
    {
        // The queue opens before the instance is published, so a thread that sees the new executer
        // finds its callbacks accepted.
        std::lock_guard<std::mutex> guard(Shared().lock);
        Shared().open = true;
    }
    instance.store(this, std::memory_order_release);
}

void MainThreadExecuter::OnDestroy() {
    MainThreadExecuter* self = this;
    if (!instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel)) return;
    // The callbacks this executer would have run go with it.
    std::deque<Runnable> dropped;
    {
        std::lock_guard<std::mutex> guard(Shared().lock);
        Shared().open = false;
        // Swapped out so that the callbacks are destroyed after the lock is released; a captured
        // object's destructor may then call Run without deadlocking.
        dropped.swap(Shared().runnables);
    }
}

void MainThreadExecuter::Run(Runnable runnable) {
    Queue& q = Shared();
    std::lock_guard<std::mutex> guard(q.lock);
    if (q.open) q.runnables.push_back(std::move(runnable));
}

bool MainThreadExecuter::TryTake(Runnable& out) {
    Queue& q = Shared();
    std::lock_guard<std::mutex> guard(q.lock);
    if (q.runnables.empty()) return false;
    out = std::move(q.runnables.front());
    q.runnables.pop_front();
    return true;
}

void MainThreadExecuter::OnFrame() {
    if (Instance() != this) return;  // a second one, waiting for its destruction
    Runnable next;
    for (int32_t i = 0; i < RunsPerFrame; ++i) {
        if (!TryTake(next)) return;
        // The lock is no longer held here, so a callback may queue another.
        if (next) next();
    }
}

}  // namespace game
