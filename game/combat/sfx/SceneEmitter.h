#pragma once
// A scene-wide particle effect of one kind (sparks, water spray, blood) that is moved to a
// point and played there. Each kind registers its one instance when it is created; a failure
// while gathering its emitters is logged and the instance still registers.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/sfx/Emitters.h"

namespace game {

template <class T>
class SceneEmitter : public engine::Component {
public:
    EmitterList emmiters;

    // The scene's instance of the kind, or null.
    static T* Instance() { return instance.Live(); }

    void OnCreate() override {
        GatherEmitters(*this, emmiters);
        instance.Reset(static_cast<T*>(this));
    }
    // Moves the effect to the position and plays every emitter.
    virtual void Emit(const glm::vec3& position) {
        GetTransform().SetPosition(position);
        PlayEmitters(emmiters);
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace game
