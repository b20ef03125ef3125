#include "game/shell/benchmark/FpsTest.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::FpsTest, "FpsTest");

namespace game {

void FpsTest::Init() {
    IsEnd = false;
    timer = DetectingTime;
    sumFps = 0.f;
    fpsCounter = 0;
    absFps = 0.f;
    isInit = true;
}

void FpsTest::EndTesting() {
    isInit = false;
    // A test of no time, or against no rate, scores nothing rather than dividing by zero.
    const float score = DetectingTime > 0.f && MaxFps > 0.f ? float(fpsCounter) / DetectingTime * 100.f / MaxFps : 0.f;
    CallEndTestingEvent(score, this);
}

void FpsTest::OnFrame() {
    if (!isInit) return;
    const float dt = engine::Time::DeltaTime();
    timer -= dt;
    if (timer <= 0.f) {
        EndTesting();
        return;
    }
    ++fpsCounter;
    if (dt > 0.f) {
        fps = 1.f / dt;
        sumFps += fps;
        absFps = sumFps / float(fpsCounter);
    }
}

}  // namespace game
