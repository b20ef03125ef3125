/*
 * Counts frames until the sampling interval has passed, then divides the count by the real time
 * elapsed and starts a new sample.
 */
#include "game/shell/quality/FPS_Scaler.h"

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(game::FPS_Scaler, "FPS_Scaler");

namespace game {

void FPS_Scaler::OnStart() { _lastMeasureAt = engine::Time::RealtimeSinceStartup(); }

void FPS_Scaler::OnFrame() {
    // Takes over the steps counted since the last frame before the counter starts again.
    _cachedCurrentTicks = _ticksAccumulator;
    _ticksAccumulator = 0;
    ++_countFrames;
    const double now = engine::Time::RealtimeSinceStartup();
    const double elapsed = now - _lastMeasureAt;
    // The second test keeps the division from a zero elapsed time when the interval is negative.
    if (elapsed <= double(_samplingIntervalInSeconds) || elapsed <= 0) return;
    char text[32];
    // 15 frames in 0.26 s read "57.69".
    std::snprintf(text, sizeof text, "%.2f", double(_countFrames) / elapsed);
    if (_cachedCurrentDisplayStringFps != text) {
        _cachedCurrentDisplayStringFps = text;
        if (engine::Text* widget = _FPSMeasureText.Get()) widget->SetText(_cachedCurrentDisplayStringFps);
    }
    _countFrames = 0;
    _lastMeasureAt = now;
}

}  // namespace game
