/*
 * Turns a 64-bit state into numbers and points, with NextUint as the single place that advances it
 * after seeding. A float draw takes one step, and the point functions combine several draws. An
 * integer range takes no step when it is empty and sometimes more than one, so adding, removing or
 * reordering calls changes what later calls return for the same seed.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;  // odd: one fixed stream
constexpr float kTwoPi = 6.28318530717958647692f;

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The counter changes the mixed input even when two calls read the same clock tick.
uint32_t ClockSeed() {
    static std::atomic<uint64_t> counter{0};
    uint64_t now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(SplitMix(now ^ SplitMix(counter.fetch_add(1))));
}

}  // namespace

RandomGenerator::RandomGenerator() { SetSeed(ClockSeed()); }

// Restarts from zero, so the sequence depends on the seed alone and not on earlier draws. The
// second step spreads the added seed before the first number is handed out.
void RandomGenerator::SetSeed(uint32_t seed) {
    state_ = 0;
    NextUint();
    state_ += SplitMix(seed);
    NextUint();
}

uint32_t RandomGenerator::NextUint() {
    uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
    // undefined for this type, into 0 when rot is 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    return static_cast<float>(NextUint() >> 8) * (1.f / 16777215.f);
}

float RandomGenerator::Range(float min, float max) {
    float t = Value();
    float v = min * (1.f - t) + max * t;  // exactly min at 0 and max at 1
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracting in 64 bits keeps the widest range, 4294967295, from overflowing int.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-and-shift with rejection of the biased low part (Lemire).
    uint64_t m = uint64_t(NextUint()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For a span of 6 it is 4: draws whose low part is 0 to 3 are
        // repeated, leaving 4294967292 draws, exactly 715827882 for each result.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = uint64_t(NextUint()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    // A sphere's area between two heights depends only on their difference, so an even z gives an
    // even spread.
    float z = Range(-1.f, 1.f);
    float angle = Value() * kTwoPi;
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    glm::vec3 p = OnUnitSphere() * std::cbrt(Value());
    float length2 = p.x * p.x + p.y * p.y + p.z * p.z;
    return length2 > 1.f ? p / std::sqrt(length2) : p;  // rounding may leave it a hair outside
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    float angle = Value() * kTwoPi;
    // Area grows with the square of the radius, so the root stops points crowding the centre: a
    // draw of 0.25 gives radius 0.5, which encloses a quarter of the disc.
    float r = std::sqrt(Value());
    glm::vec2 p{r * std::cos(angle), r * std::sin(angle)};
    float length2 = p.x * p.x + p.y * p.y;
    return length2 > 1.f ? p / std::sqrt(length2) : p;
}

RandomGenerator& Random::Default() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace engine
