#pragma once
// Which engine hooks a component type defines. A hook that a type does not override is
// never dispatched, so it costs nothing.

#include <cstdint>

#include "engine/core/Overrides.h"

namespace engine {

enum HookBits : uint32_t {
    kHookFrame = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookAfterFrame = 1u << 2,
    kHookAppPause = 1u << 3,
    kHookAppQuit = 1u << 4,
    kHookTrigger = 1u << 5,
    kHookCollision = 1u << 6,
    kHookRootMotion = 1u << 7,
    kHookIK = 1u << 8,
    kHookAppFocus = 1u << 9,
    kHookEnable = 1u << 10,
    kHookDisable = 1u << 11,
};

}  // namespace engine

#define ENGINE_HOOK_BIT(T, method, bit) (ENGINE_OVERRIDES(T, ::engine::Component, method) ? uint32_t(bit) : 0u)
