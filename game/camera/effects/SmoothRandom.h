#pragma once
// Smoothly wandering random values over game time, shared by every camera shake: one fractal
// noise, made on first use.

#include "engine/math/Vector.h"
#include "game/camera/effects/FractalNoise.h"

namespace game {

class SmoothRandom {
public:
    // Three independent wandering values; speed scales how fast they wander.
    static engine::Vec3 GetVector3(float speed);
    static float Get(float speed);
    // The shared noise (made on first use from the game's random generator).
    static FractalNoise& GetNoise();
    // Forgets the shared noise: the next use draws new tables (tests fix the seed first).
    static void Reset();

private:
    static float Time(float speed);
    static std::unique_ptr<FractalNoise> s_Noise;
};

}  // namespace game
