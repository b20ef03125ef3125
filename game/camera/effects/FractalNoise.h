#pragma once
// Several octaves of gradient noise summed into one rougher signal: the hybrid multifractal
// that drives the camera shakes, the ridged multifractal and plain fractional Brownian motion.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/camera/effects/Perlin.h"

namespace game {

class FractalNoise {
public:
    // inH: roughness; inLacunarity: frequency step per octave; inOctaves: octave count (the
    // fraction adds a weaker last octave). Without `noise`, new gradient tables are drawn.
    FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<Perlin> noise = nullptr);

    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    float BrownianMotion(float x, float y) const;

    std::vector<float> m_Exponent;
    int32_t m_IntOctaves = 0;
    float m_Lacunarity = 0.f;
    float m_Octaves = 0.f;
    std::shared_ptr<Perlin> m_Noise;
};

}  // namespace game
