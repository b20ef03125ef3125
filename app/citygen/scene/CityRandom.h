#pragma once
// The city generator's dice: a small generator whose sequence is fixed by its seed on every
// machine and compiler (the standard library's distributions are not), so that one seed always
// gives the same city.

#include <cstdint>

namespace citygen {

class CityRandom {
public:
    explicit CityRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included (lo when hi < lo).
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint64_t(hi - lo + 1)); }
    // True in `percent` of the throws.
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    uint64_t state_;
};

}  // namespace citygen
