#include "game/runtime/MainThreadExecuter.h"

#include <utility>

#include "engine/core/World.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainThreadExecuter, "MainThreadExecuter");

void MainThreadExecuter::OnCreate() {
    MainThreadExecuter* registered = Instance();
    if (registered && registered != this && !registered->IsDestroyPending()) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Owner().GetWorld().KeepAcrossScenes(Owner());
    instance.store(this, std::memory_order_release);
}

void MainThreadExecuter::OnDestroy() {
    MainThreadExecuter* self = this;
    instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadExecuter::Run(Runnable runnable) {
    std::lock_guard<std::mutex> guard(lock);
    runnables.push_back(std::move(runnable));
}

bool MainThreadExecuter::TryTake(Runnable& out) {
    std::lock_guard<std::mutex> guard(lock);
    if (runnables.empty()) return false;
    out = std::move(runnables.front());
    runnables.pop_front();
    return true;
}

void MainThreadExecuter::OnFrame() {
    Runnable next;
    for (int32_t i = 0; i < RunsPerFrame; ++i) {
        if (!TryTake(next)) return;
        if (next) next();
    }
}

}  // namespace game
