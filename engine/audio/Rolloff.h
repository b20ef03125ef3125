#pragma once
// How a positional sound fades with distance from the listener.

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };
inline constexpr EnumEntry<AudioRolloffMode> kAudioRolloffModeNames[] = {
    {AudioRolloffMode::Logarithmic, "Logarithmic"},
    {AudioRolloffMode::Linear, "Linear"},
    {AudioRolloffMode::Custom, "Custom"},
};
constexpr std::span<const EnumEntry<AudioRolloffMode>> EnumMembers(AudioRolloffMode) { return kAudioRolloffModeNames; }

// The share of a sound's volume left at `distance`, 0..1:
// - Logarithmic: 1 up to `minDistance`, then minDistance / distance, held from `maxDistance` on;
// - Linear: 1 up to `minDistance`, falling in a straight line to 0 at `maxDistance`;
// - Custom: `curve` at distance / maxDistance (0..1), clamped to 0..1; 1 without keys.
float DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance,
                          const Curve& curve);

}  // namespace engine
