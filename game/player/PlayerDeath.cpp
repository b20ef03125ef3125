// The hero's death and revival: a lethal hit opens the revive offer (play pauses, the hero
// is not yet dead); declining it is the real death, which hands over to the death sequence
// of PlayerDieManager; that brings him back through Resurrect.
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/Controls.h"
#include "game/missions/DeathKind.h"
#include "game/missions/GameEventManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/transformer/Transformer.h"

namespace game {

namespace {

// Takes the hero from alive to dead and back, with Dead as the flag both directions share. OnDie
// only settles whether an offer is shown, OnDieAction commits the death, and Resurrect rebuilds
// the state the living hero needs. Many of the calls made on the way can destroy the hero, so the
// longer methods keep a Ref to him and return once it reads empty. The two ragdoll methods work
// through the RagdollWakeUper found on the current ragdoll.
RagdollWakeUper* WakeUperOf(engine::SceneObject* ragdoll) {
    return ragdoll ? ragdoll->GetComponentInChildren<RagdollWakeUper>(true) : nullptr;
}

void Hide(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void Player::OnDie() {
    // Dead stays false while the offer is open, so this test covers only the time after
    // OnDieAction; the offer test below covers the time before it.
    if (Dead) return;
    GameManager* hub = GameManager::Instance();
    // A further lethal hit while the offer is open asks nothing new.
    if (hub && hub->IsOfferOpen(RewardType::Revive)) return;
    if (!hub || !hub->universalPopup.Get()) {
        // No offer panel in the scene: the death goes on as if the offer was declined.
        OnDieAction(false);
        return;
    }
    // Stored before the popup opens, so the position is already current for whatever the popup
    // sets off.
    hub->playerPos = GetTransform().Position();
    hub->HandleUniversalPopup(true, nullptr, RewardType::Revive);
}

// With notDie true nothing changes, Dead included, and the hero plays on.
void Player::OnDieAction(bool notDie) {
    if (notDie) return;
    const engine::Ref<Player> self(this);
    // Set before the fall, the event and the log, so that a lethal hit arriving during any of them
    // returns at the top of OnDie instead of opening an offer.
    Dead = true;
    // Seated, the entry manager starts the death sequence and throws the body out of the
    // vehicle; on foot the body falls and the death sequence starts.
    const char* eventName = "Player_Died";
    PlayerInteractionsManager* seat = PlayerInteractionsManager::Instance();
    // Worked out before DieInCar, because it depends on inVehicle and the hero is about to leave
    // the vehicle.
    const SuicideAchievment::DethType kind = DeathKindOf(LastDamageType, seat && seat->inVehicle);
    if (PlayerInteractionsManager* entry = seat; entry && entry->inVehicle) {
        eventName = "Player_Die_In_Car";
        entry->DieInCar();
    } else {
        Human::OnDie();
        if (!self.Get()) return;
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) dieManager->OnPlayerDie();
    }
    if (!self.Get()) return;
    if (IEvent* bus = GameEventManager::EventOrLog()) bus->PlayerDeadEvent(static_cast<int32_t>(kind));
    if (!self.Get()) return;
    MyAdsScript::LogEvent(eventName);
    // The counterpart is the Init call at the end of Resurrect, which brings the transformer back
    // in robot form.
    if (IsTransformer)
        if (Transformer* shape = GetComponent<Transformer>()) shape->DeInit();
    if (!self.Get()) return;
    if (GameManager* hub = GameManager::Instance()) {
        Hide(hub->watchVideoHealthBtn);
        Hide(hub->watchVideoStaminaBtn);
        Hide(hub->watchVideoPoliceBtn);
        if (hub->RidingAnimal()) hub->GetOutOnAnimal();
    }
}

// Without a ragdoll the body is replaced by one, which is told whether he was swimming. If one is
// already out when he dies, it is kept and handled through its wake-uper, so no second ragdoll is
// made.
void Player::OnDieSpecific() {
    engine::SceneObject* ragdoll = CurrentRagdoll();
    if (!ragdoll) {
        ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    if (game::RagdollWakeUper* wakeUper = WakeUperOf(ragdoll)) wakeUper->DeInitRagdoll(true, false, false, 0);
}

// Passes Dead as it stands, where OnDieSpecific passes a fixed true, so this call suits a living
// hero as well as a dead one. With no ragdoll nothing happens.
void Player::ResetRagdoll() {
    if (game::RagdollWakeUper* wakeUper = WakeUperOf(CurrentRagdoll())) wakeUper->DeInitRagdoll(Dead, false, true, 0);
}

void Player::LostCurrentWeapon() {
    if (GameManager::ShowDebugs) engine::Log::Info("Need implement this function in weapon controller");
    if (game::WeaponController* weapons = WeaponController()) weapons->LostCurrentWeapon();
}

// RessurectPlayer in PlayerDieManager moves the hero to his new place only after this returns, so
// nothing here may count on the final position.
void Player::Resurrect() {
    const engine::Ref<Player> self(this);
    Human::Resurrect();
    if (!self.Get()) return;
    ClearCurrentRagdoll();
    // Routines started before the death must not run on in the revived hero.
    StopAllRoutines();
    MoveToCar = false;
    engine::SceneObject& body = Owner();
    body.SetActive(true);
    if (!self.Get()) return;
    GetTransform().SetParent(nullptr);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    if (engine::Body* b = rigidbody.Get()) {
        b->SetIsKinematic(false);
        // Speed left over from before the death would otherwise carry him off as soon as the body
        // is no longer kinematic.
        b->SetVelocity(glm::vec3(0.f));
    }
    SetEnabled(true);
    if (!self.Get()) return;
    // From here on OnDie reacts to lethal hits again, so health and stamina are set up straight
    // after.
    Dead = false;
    Health.Setup();
    stats.stamina.Setup();
    if (game::WeaponController* weapons = WeaponController()) weapons->CheckReloadOnWakeUp();
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Rebind();
    }
    if (AnimationController* locomotion = Locomotion()) {
        locomotion->SetEnabled(true);
        locomotion->Reset();
    }
    if (!self.Get()) return;
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraTarget(&GetTransform());
        cameras->ResetCameraMode();
        // The start mode gets its default configuration first, then the mode now in use is reset;
        // the two can be the same one.
        if (CameraMode* start = cameras->ActivateModeOnStart.Live()) start->SetCameraConfigMode("Default");
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->Reset();
    }
    if (!self.Get()) return;
    // Robot cars pause for a cooldown after the hero comes back.
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->ResetTransformersSpawnTime();
    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    // Fetched again, since the calls since the first lookup may have removed it. The sensor and
    // the collision normal still hold readings from before the death, so both are cleared.
    if (AnimationController* locomotion = Locomotion()) {
        if (game::SurfaceSensor* sensor = locomotion->SurfaceSensor.Get()) sensor->Reset();
        locomotion->collisionNormal = glm::vec3(0.f);
    }
    MyAdsScript::LogEvent("Player_Resurrected");
    if (IsTransformer)
        if (Transformer* shape = GetComponent<Transformer>()) {
            shape->Init(TransformerForm::Robot);
            // Init can destroy the hero too, so he is checked once more before his locomotion is
            // used.
            if (!self.Get()) return;
            if (AnimationController* locomotion = Locomotion()) locomotion->ExitAnimEnd();
        }
}

}  // namespace game
