/*
 * Connects particle systems to events through two virtual hooks. The base stops the particles,
 * then calls SetTriggerEvent at the start and UnsetTriggerEvent at destruction; the flight kind
 * fills these in with the hero's and his animation controller's events. It remembers whom it
 * subscribed to, so that unsubscribing reaches the same objects.
 */
#include "game/combat/fx/TriggerableVFX.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/fx/ParticleList.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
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

Player* VFXTriggerableOnFly::Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}

void VFXTriggerableOnFly::OnStart() {
    // Stopped and subscribed first, so a hero already in flight keeps the particles playing.
    TriggerableVFX::OnStart();
    if (Player* hero = Hero(); hero && hero->IsFlying()) StartVFX();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    Player* hero = Hero();
    // Without a hero nothing is subscribed, and UnsetTriggerEvent later finds both references
    // empty.
    if (!hero) return;
    // Adding and removing both use this base pointer with the base methods, so the two calls name
    // the same handler.
    auto* self = static_cast<TriggerableVFX*>(this);
    subscribedHero.Reset(hero);
    if (AnimationController* controller = hero->GetComponent<AnimationController>()) {
        subscribedController.Reset(controller);
        controller->StartSuperFlyEvent.Add(self, &TriggerableVFX::StartVFX);
        controller->StopSuperFlyEvent.Add(self, &TriggerableVFX::StopVFX);
    }
    // Both events stop the particles: switching the hero on again does not resume them, the next
    // StartSuperFlyEvent does.
    hero->PlayerDisableEvent.Add(self, &TriggerableVFX::StopVFX);
    hero->PlayerEnableEvent.Add(self, &TriggerableVFX::StopVFX);
}

void VFXTriggerableOnFly::UnsetTriggerEvent() {
    auto* self = static_cast<TriggerableVFX*>(this);
    // The stored references are used instead of Hero(), which may by now return another hero or
    // null. They are checked separately, since a hero without a controller is subscribed to as
    // well.
    if (AnimationController* controller = subscribedController.Get()) {
        controller->StartSuperFlyEvent.Remove(self, &TriggerableVFX::StartVFX);
        controller->StopSuperFlyEvent.Remove(self, &TriggerableVFX::StopVFX);
    }
    if (Player* hero = subscribedHero.Get()) {
        hero->PlayerDisableEvent.Remove(self, &TriggerableVFX::StopVFX);
        hero->PlayerEnableEvent.Remove(self, &TriggerableVFX::StopVFX);
    }
    subscribedController.Reset();
    subscribedHero.Reset();
}

}  // namespace game
