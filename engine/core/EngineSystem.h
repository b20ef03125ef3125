#pragma once
// A part of the engine that runs beside the components (physics, animation, audio...). The
// world calls these at fixed points of the loop; see docs/ARCHITECTURE.md.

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
};

}  // namespace engine
