/*
 * Turns a listener distance into a volume factor from 0 to 1, by one of three fade modes, after
 * putting the inputs in order.
 */
#include "engine/audio/Rolloff.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance,
                          const Curve& curve) {
    minDistance = std::max(0.f, minDistance);
    // Lifts a maximum below the minimum up to it. With both equal, Linear returns at one of its
    // two early tests and never divides by zero.
    maxDistance = std::max(minDistance, maxDistance);
    distance = std::max(0.f, distance);
    switch (mode) {
        case AudioRolloffMode::Logarithmic: {
            if (distance <= minDistance) return 1.f;
            const float d = std::min(distance, maxDistance);
            // With minimum 2, maximum 10 and distance 40, d is 10 and the result stays at 0.2.
            return d > 0.f ? minDistance / d : 1.f;
        }
        case AudioRolloffMode::Linear: {
            if (distance <= minDistance) return 1.f;
            if (distance >= maxDistance) return 0.f;
            return 1.f - (distance - minDistance) / (maxDistance - minDistance);
        }
        case AudioRolloffMode::Custom: {
            if (curve.length() == 0) return 1.f;
            const float t = maxDistance > 0.f ? std::clamp(distance / maxDistance, 0.f, 1.f) : 0.f;
            return std::clamp(curve.Evaluate(t), 0.f, 1.f);
        }
    }
    return 1.f;
}

}  // namespace engine
