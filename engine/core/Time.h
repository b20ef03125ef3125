#pragma once
// Game time. Headless, the clock is simulated: each frame advances by a fixed duration unless
// the runner paces to the wall clock.

#include <cstdint>

namespace engine {

struct Clock {
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;  // longest frame the physics catches up on
    double time = 0;                      // scaled, at the start of the current frame or step
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double sceneLoadTime = 0;             // time when the active scene loaded
    float deltaTime = 0;                  // scaled; the fixed step inside a physics step
    float unscaledDeltaTime = 0;
    int64_t frameCount = 0;
    int64_t physicsStepCount = 0;
    bool inPhysicsStep = false;
};

// Reads and sets the current world's clock.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float TimeScale();
void SetTimeScale(float scale);
double GameTime();  // scaled seconds since start
double UnscaledTime();
double RealtimeSinceStartup();
double TimeSinceLevelLoad();
double FixedTime();
int64_t FrameCount();
int64_t PhysicsStepCount();
bool InPhysicsStep();
}  // namespace Time

}  // namespace engine
