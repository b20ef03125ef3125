/*
 * Ties the base timer to things that can be switched. The particle and object kinds override
 * StartEffect and StopEffect to call the virtual ActivateFX and DeactivateFX, so expiry in the
 * base step also switches the visuals off. The combo kinds override just the switching and inherit
 * that start and stop path.
 */
#include "game/combat/fx/EffectVisuals.h"

#include "engine/core/ComponentType.h"
#include "game/combat/fx/ParticleList.h"

ENGINE_REGISTER_COMPONENT(game::BaseParticlesVFX, "BaseParticlesVFX");
ENGINE_REGISTER_COMPONENT(game::BaseGameObjectsVFX, "BaseGameObjectsVFX");
ENGINE_REGISTER_COMPONENT(game::BaseComboVFX, "BaseComboVFX");
ENGINE_REGISTER_COMPONENT(game::TrailedComboVFX, "TrailedComboVFX");

namespace game {

namespace {

// The lists are copied: switching an object runs hooks that may change them.
void SetActiveAll(std::vector<engine::Ref<engine::SceneObject>> objects, bool active) {
    for (const auto& entry : objects)
        if (engine::SceneObject* o = entry.Get()) o->SetActive(active);
}
// The trail's whole object is switched, not the renderer alone, so whatever else sits on it
// follows.
void SetTrailsActive(std::vector<engine::Ref<engine::TrailRenderer>> trails, bool active) {
    for (const auto& entry : trails)
        if (engine::TrailRenderer* t = entry.Get()) t->Owner().SetActive(active);
}

}  // namespace

void BaseParticlesVFX::StartEffect() {
    BaseFX::StartEffect();
    ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
    BaseFX::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() { PlayAll(ParticleEffects); }

void BaseParticlesVFX::DeactivateFX() { StopAll(ParticleEffects); }

void BaseGameObjectsVFX::StartEffect() {
    // Shown before the base start, so hooks run by the switch still see the old timer and active
    // flag.
    ActivateFX();
    BaseFX::StartEffect();
}

void BaseGameObjectsVFX::StopEffect() {
    DeactivateFX();
    BaseFX::StopEffect();
}

void BaseGameObjectsVFX::ActivateFX() { SetActiveAll(GameObjects, true); }

void BaseGameObjectsVFX::DeactivateFX() { SetActiveAll(GameObjects, false); }

void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    // Copied so that a change to the member during Emit cannot break the walk. A restart while
    // running emits again.
    const auto oneShots = OneshotParticles;
    for (const auto& entry : oneShots)
        if (engine::ParticleSystem* p = entry.Get()) p->Emit(1);
}

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    SetTrailsActive(Trails, true);
}

void TrailedComboVFX::DeactivateFX() {
    BaseComboVFX::DeactivateFX();
    SetTrailsActive(Trails, false);
}

}  // namespace game
