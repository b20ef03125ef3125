/*
 * Creates the shared shell state on the first Instance call, which is when the sleep setting is
 * applied.
 */
#include "game/shell/levels/MApplication.h"

#include "engine/platform/Device.h"

namespace game {

MApplication::MApplication() { engine::Device().sleepTimeout = engine::SleepTimeout::NeverSleep; }

MApplication& MApplication::Instance() {
    static MApplication instance;
    return instance;
}

}  // namespace game
