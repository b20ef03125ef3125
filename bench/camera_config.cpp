// One blend step of the on-foot camera configuration (13 keys) and the reads a camera mode
// makes of it each frame, by name and through kept keys.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/camera/config/ThirdPersonConfig.h"

namespace {

// The component belongs to the world passed in, so the reference holds only as long as that world
// does. The data path is set before the component is created, so it is already in force when the
// configuration starts up.
game::ThirdPersonConfig& MakeConfig(engine::World& world) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath("/nonexistent-city-bench");  // built-in sets only
    auto* config = world.CreateObject("Camera").AddComponent<game::ThirdPersonConfig>();
    config->SetCameraMode("SuperFlyNearWalls");
    return *config;
}

// No world frames run here, so the blend moves on only by the calls in the loop, each starting
// from the state the last one left. The clobber makes the compiler treat the values written as
// seen.
void BM_ConfigBlendStep(benchmark::State& state) {
    engine::World world;
    game::ThirdPersonConfig& config = MakeConfig(world);
    for (auto _ : state) {
        config.BlendStep();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConfigBlendStep);

void BM_ConfigFrameReads(benchmark::State& state) {
    engine::World world;
    game::ThirdPersonConfig& config = MakeConfig(world);
    for (auto _ : state) {
        // Ten floats go into one sum, and two vector components join it below, so a single
        // DoNotOptimize keeps all twelve reads alive; the bool is kept by its own.
        float sum = config.GetFloat("FOV") + config.GetFloat("Distance") + config.GetFloat("RotationSpeedX") +
                    config.GetFloat("RotationSpeedY") + config.GetFloat("RotationYMax") +
                    config.GetFloat("RotationYMin") + config.GetFloat("FollowCoef") + config.GetFloat("Spring") +
                    config.GetFloat("DefaultYRotation") + config.GetFloat("AutoYRotation");
        sum += config.GetVector3("TargetOffset").x + config.GetVector2("DeadZone").x;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(config.GetBool("Orthographic"));
    }
}
BENCHMARK(BM_ConfigFrameReads);

// The same reads through keys found once, as the camera modes read them.
void BM_ConfigFrameReadsByKey(benchmark::State& state) {
    engine::World world;
    game::ThirdPersonConfig& config = MakeConfig(world);
    // The keys are made before the loop, so making them is not timed. They name the same 13
    // values, read in the same order, as the benchmark by name; a read changed in one must be
    // changed in the other for the two times to stay comparable.
    const game::ConfigKey fov{"FOV"}, distance{"Distance"}, speedX{"RotationSpeedX"}, speedY{"RotationSpeedY"},
        yMax{"RotationYMax"}, yMin{"RotationYMin"}, follow{"FollowCoef"}, spring{"Spring"},
        defaultY{"DefaultYRotation"}, autoY{"AutoYRotation"}, offset{"TargetOffset"}, deadZone{"DeadZone"},
        ortho{"Orthographic"};
    for (auto _ : state) {
        float sum = config.GetFloat(fov) + config.GetFloat(distance) + config.GetFloat(speedX) +
                    config.GetFloat(speedY) + config.GetFloat(yMax) + config.GetFloat(yMin) +
                    config.GetFloat(follow) + config.GetFloat(spring) + config.GetFloat(defaultY) +
                    config.GetFloat(autoY);
        sum += config.GetVector3(offset).x + config.GetVector2(deadZone).x;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(config.GetBool(ortho));
    }
}
BENCHMARK(BM_ConfigFrameReadsByKey);

}  // namespace
