#pragma once
// What an animator reports about the state a layer plays.

#include <cstdint>
#include <string_view>

namespace engine {

// A 32-bit hash of a name, the id that parameters, states and tags go by (FNV-1a).
constexpr int32_t HashName(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    return int32_t(h);
}

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;  // hash of the state's name
    int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
    int32_t tagHash = 0;        // hash of the state's tag ("" when untagged)
    // Played length in clip lengths: the integer part counts completed passes, the fraction
    // is the position in the current one.
    float normalizedTime = 0.f;
    float length = 0.f;            // seconds of one pass at speed 1
    float speed = 1.f;             // the state's own speed
    float speedMultiplier = 1.f;   // from the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's name or "<layer name>.<state name>".
    bool IsName(std::string_view name) const {
        const int32_t h = HashName(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return HashName(tag) == tagHash; }
};

}  // namespace engine
