/*
 * Forwards each call to the clock of the current world, looked up anew every time, so the results
 * follow a change of world.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine::Time {

namespace {
Clock& C() { return World::Current().GetClock(); }
}

float DeltaTime() { return C().deltaTime; }
float UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float FixedDeltaTime() { return C().fixedDeltaTime; }
// Zero, negative and NaN steps are ignored and the old step stays.
void SetFixedDeltaTime(float seconds) {
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
float TimeScale() { return C().timeScale; }
void SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
double GameTime() { return C().time; }
double UnscaledTime() { return C().unscaledTime; }
double RealtimeSinceStartup() { return C().realtimeSinceStartup; }
// Scaled time: at 12.5 with the scene loaded at 10, this gives 2.5.
double TimeSinceLevelLoad() { return C().time - C().sceneLoadTime; }
double FixedTime() { return C().fixedTime; }
int64_t FrameCount() { return C().frameCount; }
int64_t PhysicsStepCount() { return C().physicsStepCount; }
bool InPhysicsStep() { return C().inPhysicsStep; }

}  // namespace engine::Time
