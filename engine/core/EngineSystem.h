#pragma once
// A part of the engine that runs beside the components (physics, animation, audio...). The
// world calls these at fixed points of the loop; see docs/ARCHITECTURE.md.

#include <cstddef>
#include <cstdint>

#include "engine/core/Overrides.h"

namespace engine {

class SceneObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* SystemName() const = 0;
    // At the start of a frame, once the clock has advanced and before any physics step, with
    // the frame's unscaled duration (input state advances here).
    virtual void FrameBegin(float) {}
    // Before the physics-step hooks of one step.
    virtual void BeforePhysicsStep(float) {}
    // After the physics-step hooks: simulate, then deliver contacts.
    virtual void PhysicsStep(float) {}
    // After the per-frame hooks, before the after-frame hooks (animation runs here).
    virtual void FrameUpdate(float) {}
    // After the after-frame hooks.
    virtual void EndOfFrame() {}
    virtual void ObjectActivationChanged(SceneObject&, bool) {}
    virtual void ComponentEnabledChanged(Component&, bool) {}
    virtual void ComponentDestroyed(Component&) {}
    // Whether the system hears of components like `c` going on, off and away. The component's
    // type alone decides: the world asks once per type and tells only the systems that hear.
    virtual bool Hears(const Component&) const { return true; }
};

// Which of the calls above a system type overrides: the world makes only those.
enum SystemNotices : uint8_t {
    kNoticeActivation = 1u << 0,
    kNoticeEnabled = 1u << 1,
    kNoticeDestroyed = 1u << 2,
    kNoticeFrameBegin = 1u << 3,
    kNoticeBeforeStep = 1u << 4,
    kNoticeStep = 1u << 5,
    kNoticeFrameUpdate = 1u << 6,
    kNoticeEndOfFrame = 1u << 7,
};

template <class S>
constexpr uint8_t NoticesOf() {
    auto bit = [](bool overrides, uint8_t notice) { return overrides ? notice : uint8_t(0); };
    using E = EngineSystem;
    return uint8_t(bit(ENGINE_OVERRIDES(S, E, ObjectActivationChanged), kNoticeActivation) |
                   bit(ENGINE_OVERRIDES(S, E, ComponentEnabledChanged), kNoticeEnabled) |
                   bit(ENGINE_OVERRIDES(S, E, ComponentDestroyed), kNoticeDestroyed) |
                   bit(ENGINE_OVERRIDES(S, E, FrameBegin), kNoticeFrameBegin) |
                   bit(ENGINE_OVERRIDES(S, E, BeforePhysicsStep), kNoticeBeforeStep) |
                   bit(ENGINE_OVERRIDES(S, E, PhysicsStep), kNoticeStep) |
                   bit(ENGINE_OVERRIDES(S, E, FrameUpdate), kNoticeFrameUpdate) |
                   bit(ENGINE_OVERRIDES(S, E, EndOfFrame), kNoticeEndOfFrame));
}

namespace detail {
size_t NewSystemLookupIndex();
// A dense index per system type asked for by World::GetSystem.
template <class S>
size_t SystemLookupIndex() {
    static const size_t index = NewSystemLookupIndex();
    return index;
}
}  // namespace detail

}  // namespace engine
