#pragma once
// Classic gradient noise in one, two and three dimensions, the source of the camera shakes.
// Its gradient and permutation tables are drawn when it is made, from the given generator or
// from the game's shared one (seeded from the clock, so shakes differ between runs; tests fix
// the seed).

#include <array>

namespace engine {
class RandomGenerator;
}

namespace game {

class Perlin {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;

    Perlin();
    explicit Perlin(engine::RandomGenerator& random);

    // Smooth values of roughly -1..1; 0 for coordinates that are not finite.
    float Noise(float x) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

private:
    static constexpr int TableSize = B + B + 2;

    void Fill(engine::RandomGenerator& random);

    std::array<int, TableSize> p{};
    std::array<float, TableSize> g1{};
    std::array<std::array<float, 2>, TableSize> g2{};
    std::array<std::array<float, 3>, TableSize> g3{};
};

}  // namespace game
