#pragma once
// Random numbers: `RandomGenerator` for owners that need their own sequence (a worker task,
// a reproducible simulation), and `Random`, the process-wide generator used by gameplay.
//
// The sequence for a seed is fixed by this code alone (a PCG32 generator and our own
// mappings to ranges), so a seed reproduces a run on every platform and standard library.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RandomGenerator {
public:
    RandomGenerator();  // seeded from the clock; two generators made at once still differ
    explicit RandomGenerator(uint32_t seed) { SetSeed(seed); }

    void SetSeed(uint32_t seed);

    uint32_t NextUint();
    // In [0, 1], both ends included.
    float Value();
    // In [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    // In [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A point in the ball, the circle's disc, or on the sphere of radius 1, evenly spread.
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

private:
    uint64_t state_ = 0;
};

// The process-wide generator, seeded from the clock at start. Main thread only.
class Random {
public:
    static RandomGenerator& Default();

    static void SetSeed(uint32_t seed) { Default().SetSeed(seed); }
    static float Value() { return Default().Value(); }
    static float Range(float min, float max) { return Default().Range(min, max); }
    static int Range(int min, int maxExclusive) { return Default().Range(min, maxExclusive); }
    static glm::vec3 InsideUnitSphere() { return Default().InsideUnitSphere(); }
    static glm::vec2 InsideUnitCircle() { return Default().InsideUnitCircle(); }
    static glm::vec3 OnUnitSphere() { return Default().OnUnitSphere(); }
};

}  // namespace engine
