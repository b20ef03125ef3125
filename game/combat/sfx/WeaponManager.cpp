/*
 * Lends one flash light and a few muzzle effects to whichever gun fires. StartShootSFX hangs the
 * light on the muzzle and sets a countdown that OnFrame runs down; StopShootSFX then darkens the
 * light and takes it home. isFlashing and flashTimeout carry this state between calls, and a shot
 * before the timeout restarts the countdown.
 */
#include "game/combat/sfx/WeaponManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/combat/wheel/ChooseWeaponPanel.h"
#include "game/combat/sfx/TraceSFX.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UIGame.h"

ENGINE_REGISTER_COMPONENT(game::WeaponManager, "WeaponManager");

namespace game {

void WeaponManager::OnCreate() {
    instance.Reset(this);
    if (engine::Light* light = FlashLight.Get()) light->Intensity = 0.f;
}

void WeaponManager::OnFrame() {
    if (!DoFlash || !isFlashing) return;
    flashTimeout -= engine::Time::DeltaTime();
    if (flashTimeout < 0.f) StopShootSFX();
}

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::AlternativeLaser: return AlternativeLaserShotSfx.Get();
        case ShotSFXType::Laser: return LaserShotSfx.Get();
        default: return GunShotSfx.Get();
    }
}

void WeaponManager::StartShootSFX(engine::Transform* parent, ShotSFXType type) {
    if (!parent) return;
    engine::Light* light = FlashLight.Get();
    if (light && DoFlash) {
        engine::Transform& t = light->GetTransform();
        // A light on the manager's own object stays where it is: the manager never follows a gun.
        if (&t != &GetTransform()) {
            // The world pose is not kept here, so the zero local position puts the light right on
            // the muzzle.
            t.SetParent(parent, false);
            t.SetLocalPosition(glm::vec3(0.f));
        }
        light->Intensity = 1.f;
        isFlashing = true;
        flashTimeout = FlashDuration;
    }
    // The effect is placed in world space and not parented, so it does not follow the muzzle after
    // the shot.
    if (GunSFX* effect = GetShotSFX(type)) effect->Emit(parent->Position(), parent->Forward());
}

void WeaponManager::StopShootSFX() {
    if (!isFlashing) return;
    isFlashing = false;
    if (engine::Light* light = FlashLight.Get()) {
        light->Intensity = 0.f;
        TakeBack(light);
    }
}

void WeaponManager::TakeBack(engine::Component* part) {
    // The comparison keeps the manager from becoming its own parent when a part sits on its
    // object.
    if (part && &part->GetTransform() != &GetTransform()) part->GetTransform().SetParent(&GetTransform(), true);
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    // StopShootSFX returns early when the flash is not lit, so the light is taken back here as
    // well.
    TakeBack(FlashLight.Get());
    TakeBack(GunShotSfx.Get());
    TakeBack(LaserShotSfx.Get());
    TakeBack(AlternativeLaserShotSfx.Get());
}

void WeaponManager::StartTraceSfx(engine::Transform* parent, engine::SceneObject* trace, const glm::vec3& shotDirection,
                                  float traceLength) {
    (void)trace, (void)traceLength;
    TraceSFX* tracer = TraceSFX::Instance();
    if (!parent || !tracer) return;
    tracer->Emit(parent->Position(), shotDirection);
}

void WeaponManager::CloseWeaponPanel() {
    if (engine::SceneObject* panel = chooseWeaponPanel.Get()) panel->SetActive(false);
    // Both branches resume with the same pause token; the direct call serves a scene that has no
    // UIGame.
    if (UIGame* ui = UIGame::Instance()) ui->Resume(ChooseWeaponPanel::PauseToken);
    else GameplayUtils::ResumeGame(ChooseWeaponPanel::PauseToken);
}

}  // namespace game
