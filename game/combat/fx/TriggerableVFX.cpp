#include "game/combat/fx/TriggerableVFX.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/fx/ParticleList.h"
#include "game/player/AnimationController.h"
#include "game/player/Human.h"
#include "game/player/PlayerManager.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::TriggerableVFX, "TriggerableVFX");
ENGINE_REGISTER_COMPONENT(game::VFXTriggerableOnFly, "VFXTriggerableOnFly");

namespace game {

void TriggerableVFX::StartVFX() {
    if (ShowDebug && GameManager::ShowDebugs) engine::Log::Info("We are starting..");
    PlayAll(ParticleSystems);
}

void TriggerableVFX::StopVFX() {
    if (ShowDebug && GameManager::ShowDebugs) engine::Log::Info("Stop this shit!");
    StopAll(ParticleSystems);
}

void TriggerableVFX::OnStart() {
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::OnDestroy() {
    StopVFX();
    UnsetTriggerEvent();
}

AnimationController* VFXTriggerableOnFly::HeroController() {
    PlayerManager* players = PlayerManager::Instance();
    Human* hero = players ? players->Player() : nullptr;
    return hero ? hero->GetComponent<AnimationController>() : nullptr;
}

void VFXTriggerableOnFly::OnStart() {
    // Stopped and subscribed first, so a hero already in flight keeps the particles playing.
    TriggerableVFX::OnStart();
    if (AnimationController* hero = HeroController(); hero && hero->IsSuperFlying) StartVFX();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    AnimationController* hero = HeroController();
    if (!hero) return;
    subscribed.Reset(hero);
    hero->StartSuperFlyEvent.Add(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StartVFX);
    hero->StopSuperFlyEvent.Add(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StopVFX);
}

void VFXTriggerableOnFly::UnsetTriggerEvent() {
    AnimationController* hero = subscribed.Get();
    if (!hero) return;
    hero->StartSuperFlyEvent.Remove(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StartVFX);
    hero->StopSuperFlyEvent.Remove(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StopVFX);
    subscribed.Reset();
}

}  // namespace game
