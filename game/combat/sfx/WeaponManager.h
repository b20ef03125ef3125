#pragma once
// The scene's shot effects: one muzzle flash light and one muzzle effect per kind of shot,
// moved to whichever muzzle fires, and the shared bullet tracer. The light burns for
// FlashDuration after the last shot and then goes dark and back under the manager, so a
// shooter that is pooled or destroyed never takes the scene's one flash light with it.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/combat/sfx/GunSFX.h"
#include "game/combat/sfx/ShotSFXType.h"

namespace game {

class WeaponManager : public engine::Component {
public:
    // --- fields, in declaration order
    // The muzzle flash; dark from the manager's creation.
    engine::Ref<engine::Light> FlashLight;
    engine::Ref<GunSFX> GunShotSfx;
    engine::Ref<GunSFX> LaserShotSfx;
    engine::Ref<GunSFX> AlternativeLaserShotSfx;
    // Whether shots light the flash (and it is timed out each frame). Off, guns fire with
    // their muzzle effect and no light.
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    // The weapon wheel's panel object.
    engine::Ref<engine::SceneObject> chooseWeaponPanel;
    float flashTimeout = 0.f;
    bool isFlashing = false;

    // The scene's manager, or null when it has none.
    static WeaponManager* Instance() { return instance.Live(); }

    // The light hung on the muzzle and lit for FlashDuration, and the muzzle effect of the
    // kind played there along the muzzle's forward axis.
    void StartShootSFX(engine::Transform* parent, ShotSFXType type);
    // Puts the light out and back under the manager; nothing while it is not lit.
    void StopShootSFX();
    // AlternativeLaser and Laser have their own effects; every other kind the gun's.
    GunSFX* GetShotSFX(ShotSFXType type) const;
    // The light out, and the light and the muzzle effects back under the manager (before a
    // model they may hang on is destroyed).
    void ResetShootSFX();
    // The scene's tracer played at the parent along the shot; the trace object and the length
    // are not used.
    void StartTraceSfx(engine::Transform* parent, engine::SceneObject* trace, const glm::vec3& shotDirection,
                       float traceLength);

    // Hides the weapon wheel and resumes play.
    void CloseWeaponPanel();

    void OnCreate() override;
    // The flash countdown, on scaled time.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FlashLight", &WeaponManager::FlashLight);
        v.Field("GunShotSfx", &WeaponManager::GunShotSfx);
        v.Field("LaserShotSfx", &WeaponManager::LaserShotSfx);
        v.Field("AlternativeLaserShotSfx", &WeaponManager::AlternativeLaserShotSfx);
        v.Field("DoFlash", &WeaponManager::DoFlash);
        v.Field("FlashDuration", &WeaponManager::FlashDuration);
        v.Field("chooseWeaponPanel", &WeaponManager::chooseWeaponPanel);
    }

private:
    // Hangs a part of the manager's set back under the manager, keeping its world pose.
    void TakeBack(engine::Component* part);

    static inline engine::Ref<WeaponManager> instance;
};

}  // namespace game
