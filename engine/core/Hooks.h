#pragma once
// Which engine hooks a component type defines. A hook that a type does not override is
// never dispatched, so it costs nothing.

#include <cstdint>
#include <type_traits>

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

// &T::Hook has the same type as &Component::Hook unless T, or a base between the two,
// overrides the hook.
#define ENGINE_HOOK_BIT(T, method, bit) \
    (std::is_same_v<decltype(&T::method), decltype(&::engine::Component::method)> ? 0u : uint32_t(bit))
