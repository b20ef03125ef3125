/*
 * Finds a world's settings, throwing when the world does not hold them, and turns a distance into
 * fog cover.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(RenderSettings, 45);

RenderSettings& RenderSettings::Of(World& world) {
    RenderSettings* settings = world.GetSystem<RenderSettings>();
    if (!settings) throw std::logic_error("the world is not yet or no longer carrying its systems");
    return *settings;
}

RenderSettings& RenderSettings::Current() { return Of(World::Current()); }

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.f;
    distance = std::max(distance, 0.f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // Equal distances would divide by zero, so without a positive span the fog is a step
            // at the end distance.
            if (span <= 0.f) return distance >= fogEndDistance ? 1.f : 0.f;
            // From 0 to 300, a distance of 75 gives 0.25.
            return std::clamp((distance - fogStartDistance) / span, 0.f, 1.f);
        }
        case FogMode::Exponential:
            return 1.f - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            // Density 0.01 at distance 50 gives d = 0.5 and a cover of about 0.22.
            const float d = fogDensity * distance;
            return 1.f - std::exp(-d * d);
        }
    }
    return 0.f;
}

}  // namespace engine
