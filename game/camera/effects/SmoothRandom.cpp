/*
 * Turns game time into noise coordinates, so calls with the same speed in one frame return the
 * same values.
 */
#include "game/camera/effects/SmoothRandom.h"

#include "engine/core/Time.h"

namespace game {

std::unique_ptr<FractalNoise> SmoothRandom::s_Noise;

FractalNoise& SmoothRandom::GetNoise() {
    if (!s_Noise) s_Noise = std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
    return *s_Noise;
}

// References obtained from GetNoise are invalid after this.
void SmoothRandom::Reset() { s_Noise.reset(); }

float SmoothRandom::Time(float speed) { return static_cast<float>(engine::Time::GameTime()) * 0.01f * speed; }

engine::Vec3 SmoothRandom::GetVector3(float speed) {
    const float t = Time(speed);
    const FractalNoise& n = GetNoise();
    // The three calls share t but read separate rows of the noise, which keeps the axes from
    // moving together.
    return {n.HybridMultifractal(t, 15.73f, 0.f), n.HybridMultifractal(t, 63.94f, 0.f),
            n.HybridMultifractal(t, 0.2f, 0.f)};
}

float SmoothRandom::Get(float speed) {
    const float t = Time(speed);
    return GetNoise().HybridMultifractal(t * 0.01f, 15.7f, 0.65f);
}

}  // namespace game
