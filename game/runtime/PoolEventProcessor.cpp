#include "game/runtime/PoolEventProcessor.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace game {

void PoolEventProcessor::AddBeforeReturnToPoolEvent(engine::SceneObject& object, PoolEvent poolEvent) {
    std::vector<PoolEvent>& events = beforeReturnToPoolEvent[object.InstanceId()];
    if (std::find(events.begin(), events.end(), poolEvent) != events.end()) return;
    events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::SceneObject& object) {
    auto it = beforeReturnToPoolEvent.find(object.InstanceId());
    if (it == beforeReturnToPoolEvent.end()) return;
    std::vector<PoolEvent>& events = it->second;
    // The count is read again on every pass. Each callback is moved out before it runs, so a
    // callback that registers another one (the list may grow and move) is safe.
    for (size_t i = 0; i < events.size(); ++i) {
        PoolEvent poolEvent = std::exchange(events[events.size() - 1 - i], PoolEvent{});
        if (!poolEvent) continue;
        try {
            poolEvent(object);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + "\n  in a before-return callback of \"" + object.Name() + "\"");
        } catch (...) {
            engine::Log::Error("unknown exception\n  in a before-return callback of \"" + object.Name() + "\"");
        }
    }
    events.clear();
}

}  // namespace game
