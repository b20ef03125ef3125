/*
 * Builds rough signals by sampling one Perlin noise at rising frequencies and summing the samples.
 * The constructor fixes the octave count and the weights, and the three sums then only read them,
 * each multiplying its coordinates by the lacunarity from one octave to the next.
 */
#include "game/camera/effects/FractalNoise.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Octave counts beyond this add nothing visible and would only cost time.
constexpr int MaxOctaves = 64;
}

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<Perlin> noise)
    : m_Lacunarity(inLacunarity), m_Noise(noise ? std::move(noise) : std::make_shared<Perlin>()) {
    // An octave count that is not a sensible number counts as none.
    m_Octaves = std::isfinite(inOctaves) ? std::clamp(inOctaves, 0.f, float(MaxOctaves)) : 0.f;
    // The whole part drives the loops and the fraction weights one extra octave, which is why the
    // table has one more entry. 8.36 octaves give 8 whole ones, 9 entries and a remainder of 0.36.
    m_IntOctaves = static_cast<int32_t>(m_Octaves);
    m_Exponent.assign(static_cast<size_t>(m_IntOctaves) + 1, std::pow(inLacunarity, -inH));
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (m_Noise->Noise(x, y) + offset) * m_Exponent[0];
    float weight = result;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    int32_t i = 1;
    for (; i < m_IntOctaves; ++i) {
        // The weight is the product of the earlier signals, capped at 1 so that strong octaves
        // cannot make the sum run away. A weight of 0.5 and a signal of 0.2 add 0.1 and leave a
        // weight of 0.1 for the next octave.
        weight = std::min(weight, 1.f);
        const float signal = (m_Noise->Noise(x, y) + offset) * m_Exponent[i];
        result += weight * signal;
        weight *= signal;
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    result += remainder * m_Noise->Noise(x, y) * m_Exponent[m_IntOctaves];
    return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    // The value peaks where the noise crosses zero, which forms the ridges; squaring sharpens
    // them. With offset 1, noise of 0.2 gives 0.8 and then 0.64.
    float signal = offset - std::fabs(m_Noise->Noise(x, y));
    signal *= signal;
    float result = signal;
    for (int32_t i = 1; i < m_IntOctaves; ++i) {
        x *= m_Lacunarity;
        y *= m_Lacunarity;
        const float weight = std::clamp(signal * gain, 0.f, 1.f);
        signal = offset - std::fabs(m_Noise->Noise(x, y));
        signal *= signal;
        signal *= weight;
        result += signal * m_Exponent[i];
    }
    return result;
}

float FractalNoise::BrownianMotion(float x, float y) const {
    float value = 0.f;
    for (int32_t i = 0; i < m_IntOctaves; ++i) {
        value += m_Noise->Noise(x, y) * m_Exponent[i];
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    // The loop has already moved x and y on to the next frequency, so the fractional octave
    // samples there directly.
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    value += remainder * m_Noise->Noise(x, y) * m_Exponent[m_IntOctaves];
    return value;
}

}  // namespace game
