/*
 * Measures the frame rate as an average over windows of just over a second, not from single
 * frames.
 */
#include "game/shell/debug/DebugController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::DebugController, "DebugController");

namespace game {

void DebugController::OnStart() { DebugMode = engine::Log::IsDebugBuild(); }

void DebugController::OnFrame() {
    if (!DebugMode) return;
    ++frames;
    accumulated += engine::Time::UnscaledDeltaTime();
    // Dividing by the real window length corrects the overshoot: 61 frames in 1.02 s give about
    // 59.8.
    if (accumulated > 1.f) {
        FPS = float(frames) / accumulated;
        frames = 0;
        accumulated = 0.f;
    }
}

}  // namespace game
