#pragma once
// Holds the camera effects of the scene, one component of each kind on its own object, and
// advances the playing ones after the camera has been placed for the frame (the camera
// manager calls PostUpdate last in its after-frame step).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/camera/effects/CameraEffect.h"
#include "game/camera/effects/CameraEffects.h"

namespace game {

class EffectManager : public engine::Component {
public:
    static EffectManager* Instance() { return instance.Live(); }

    void OnCreate() override;

    // The effect of a kind by value; none for a value outside the kinds.
    CameraEffect* Create(CameraEffects::Type effectType);
    // The T on the manager's object (one per kind, reused for every request); else a new one,
    // registered and initialised.
    template <class T>
    T* Create() {
        if (T* found = Owner().GetComponent<T>()) {
            Adopt(*found);
            return found;
        }
        T* effect = Owner().AddComponent<T>();
        Register(effect);
        effect->Init();
        return effect;
    }

    // Appends an effect (none and one already listed are ignored).
    void Register(CameraEffect* effect);
    void Delete(CameraEffect* effect);
    bool IsRegistered(const CameraEffect* effect) const;
    // Advances every playing effect, in registration order.
    void PostUpdate();
    void StopAll();

    std::vector<engine::Ref<CameraEffect>> effects;

private:
    // An authored component asked for before it started joins at once.
    void Adopt(CameraEffect& effect);

    static engine::Ref<EffectManager> instance;
};

}  // namespace game
