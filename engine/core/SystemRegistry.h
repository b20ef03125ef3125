#pragma once
// Engine systems that every world carries from its construction (animation, audio,
// navigation...). A system registers once, in the .cpp that defines it:
//
//   ENGINE_REGISTER_SYSTEM(engine::AnimationSystem, 20);
//
// Every new World makes one of each, ordered by the number (lower first), so the systems'
// calls in the loop run in that order and no system is ever added while the loop walks them.
// A system registers only when its object file is linked, that is when some code uses it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class World;

struct SystemFactory {
    int order = 0;
    std::unique_ptr<EngineSystem> (*make)(World&) = nullptr;
    uint8_t notices = 0xFF;  // SystemNotices the type overrides
};

// The registered factories, ordered by `order` (registration order among equals).
std::vector<SystemFactory> RegisteredSystems();

namespace detail {
void RegisterSystemFactory(SystemFactory factory);
}

template <class S>
struct SystemRegistration {
    explicit SystemRegistration(int order) {
        detail::RegisterSystemFactory(
            {order, [](World& w) -> std::unique_ptr<EngineSystem> { return std::make_unique<S>(w); },
             NoticesOf<S>()});
    }
};

}  // namespace engine

#define ENGINE_REGISTER_SYSTEM(Type, Order) \
    static const ::engine::SystemRegistration<Type> ENGINE_SYSTEM_CONCAT(kSystemRegistration_, __COUNTER__){Order}
#define ENGINE_SYSTEM_CONCAT_INNER(a, b) a##b
#define ENGINE_SYSTEM_CONCAT(a, b) ENGINE_SYSTEM_CONCAT_INNER(a, b)
