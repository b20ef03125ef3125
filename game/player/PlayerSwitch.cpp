// The player manager's swap of the hero's model for another one and back.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/missions/GameEventManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerInitializer.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSetuper.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/SuperKick.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/vehicles/transformer/Transformer.h"

namespace game {

// The model's set-up record; a model without one gets one made from its own components.
PlayerSetuperHelper* PlayerManager::RecordOf(engine::SceneObject& model) {
    if (PlayerSetuperHelper* record = model.GetComponentInChildren<PlayerSetuperHelper>(true)) return record;
    engine::Log::Warning("PlayerManager: " + model.Name() + " has no PlayerSetuperHelper; one is made from its components");
    auto* record = model.AddComponent<PlayerSetuperHelper>();
    // Any of these may stay null when the model lacks the component, so users of the record test
    // each one. The camera mode and the collision configuration are not filled in and keep the
    // defaults of the component.
    record->PlayerScript.Reset(model.GetComponentInChildren<game::Player>(true));
    record->WeaponController.Reset(model.GetComponentInChildren<game::WeaponController>(true));
    record->AnimationController.Reset(model.GetComponentInChildren<game::AnimationController>(true));
    record->Initializer.Reset(model.GetComponentInChildren<PlayerInitializer>(true));
    return record;
}

namespace {

// Destroying is for models and ragdolls made for one swap. The default ones are only switched off,
// because ResetPlayer uses them again.
void DestroyOrSwitchOff(engine::SceneObject* object, bool destroy) {
    if (!object) return;
    if (destroy)
        object->GetWorld().Destroy(object);
    else
        object->SetActive(false);
}

}  // namespace

// The default record is set up on first demand. The result can still be null if that set-up yields
// none.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper.Live()) SetUpDefaultPlayer();
    return defaultHelper.Live();
}

// Brings the hero into a plain state before the swap: robot form, out of the vehicle, no ragdoll.
// Callers read his position only afterwards, since these steps can move him. False means the
// manager itself has gone, and its members must not be touched.
bool PlayerManager::LeaveCurrentModel() {
    const engine::Ref<PlayerManager> self(this);
    // A transformer hero goes back to his robot form first.
    if (game::Player* hero = Player(); hero && hero->IsTransformer)
        if (Transformer* shape = hero->GetComponent<Transformer>(); shape && shape->currentForm == TransformerForm::Car)
            shape->ResetToRobotForm();
    if (!self.Live()) return false;
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance(); entry && entry->inVehicle)
        entry->InstantExitVehicle();
    if (!self.Live()) return false;
    if (game::Player* hero = Player()) hero->ResetRagdoll();
    return self.Live() != nullptr;
}

// Needs player to still name the leaving hero, so it runs before TakeComponents. The caller must
// have copied the position by then, because a model other than the default is destroyed here, and
// it must then set currPlayerInstance.
void PlayerManager::DropCurrentModel() {
    engine::SceneObject* current = currPlayerInstance.Live();
    if (!current) return;
    // Enemies no longer aim at the model that leaves.
    if (game::Player* hero = player.Live()) EntityManager::Instance().UnregisterPlayer(*hero);
    const bool isDefault = current == defaultPlayerInstance.Get();
    if (!isDefault)
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
    DestroyOrSwitchOff(current, !isDefault);
}

// The three references change together, so they always belong to the same model.
void PlayerManager::TakeComponents(const PlayerSetuperHelper& record) {
    player = record.PlayerScript;
    weaponController = record.WeaponController;
    animationController = record.AnimationController;
}

// Runs managers, then UI, then the hero's initializer. Each part may destroy objects, hence the
// checks between them. True promises only that the manager is alive; SwitchPlayer tests the record
// again itself.
bool PlayerManager::SetUpModel(PlayerSetuperHelper& record) {
    const engine::Ref<PlayerManager> self(this);
    const engine::Ref<PlayerSetuperHelper> recordRef(&record);
    PlayerSetuperHelper* defaults = defaultHelper.Live();
    PlayerSetuper::SetUpManagers(record);
    if (!self.Live() || !recordRef.Live()) return false;
    // Where there is no default record, the model's own takes its place.
    PlayerSetuper::SetUpUI(record, defaults ? *defaults : record);
    if (!self.Live() || !recordRef.Live()) return false;
    PlayerInitializer* initializer = record.Initializer.Live();
    // A record without an initializer falls back on the one beside the hero.
    if (!initializer)
        if (game::Player* hero = record.PlayerScript.Live()) initializer = hero->GetComponent<PlayerInitializer>();
    if (initializer) initializer->Initialaize();
    return self.Live() != nullptr;
}

void PlayerManager::AfterSwitch() {
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
    // The kick of the original hero is reset in both directions of the swap, so neither a
    // half-done kick nor its button stays on.
    if (engine::SceneObject* original = defaultPlayerInstance.Live())
        if (SuperKick* kick = original->GetComponentInChildren<SuperKick>(true)) kick->Reset();
}

// Leaves the old model, puts the new one in its place, swaps the ragdoll, runs the set-up and ends
// with the camera. References are moved to the new model before SetUpModel, so what that calls
// already finds the new hero.
void PlayerManager::SwitchPlayer(const engine::SceneObject& heroTemplate) {
    const engine::Ref<PlayerManager> self(this);
    // The template is the caller's object and may vanish while the old model is being left. The
    // const_cast serves only to hold a reference to it.
    const engine::Ref<engine::SceneObject> templateRef(const_cast<engine::SceneObject*>(&heroTemplate));
    if (!LeaveCurrentModel() || !templateRef.Live()) return;
    const game::Player* hero = Player();
    const engine::Transform* place = hero ? &hero->GetTransform() : nullptr;
    // Copied by value, because hero and place may be dangling after DropCurrentModel. Without a
    // hero the model appears at the origin, unturned.
    const glm::vec3 position = place ? place->Position() : glm::vec3(0.f);
    const glm::quat rotation = place ? place->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    DropCurrentModel();

    engine::World& world = Owner().GetWorld();
    engine::SceneObject& model = world.Instantiate(heroTemplate, position, rotation);
    currPlayerInstance.Reset(&model);
    currentStuffHelper.Reset(model.GetComponentInChildren<StuffHelper>(true));
    PlayerSetuperHelper* record = RecordOf(model);
    const engine::Ref<PlayerSetuperHelper> recordRef(record);
    TakeComponents(*record);

    // A ragdoll made for an earlier swap is destroyed, the default one kept for ResetPlayer.
    DestroyOrSwitchOff(playerRagdollInstance.Live(), playerRagdollInstance.Get() != defaultRagdollInstance.Get());
    // Cleared first, so a model without a ragdoll template ends up with none and not with that of
    // the last hero.
    playerRagdollInstance.Reset();
    ragdollOwner.Reset();
    if (game::Player* newHero = player.Live())
        if (engine::SceneObject* ragdollTemplate = newHero->Ragdoll.Get()) {
            engine::SceneObject& ragdoll = world.Instantiate(*ragdollTemplate);
            // The ragdoll is made in advance and stays off until it is needed.
            ragdoll.SetActive(false);
            playerRagdollInstance.Reset(&ragdoll);
            ragdollOwner.Reset(newHero);
        }

    if (!SetUpModel(*record) || !recordRef.Live()) return;
    if (CameraManager* cameras = CameraManager::Instance()) {
        const CameraMode* start = cameras->ActivateModeOnStart.Live();
        // The start mode is replaced only when its type differs from the one the record asks for,
        // and only by a mode that exists. This comes before ResetCameraMode below.
        if (!start || start->Type() != record->CameraModeType) {
            auto found = cameras->cameraModes.find(record->CameraModeType);
            if (found != cameras->cameraModes.end() && found->second.Live())
                cameras->ActivateModeOnStart = found->second;
            else
                engine::Log::Warning("PlayerManager: the camera has no " + Modes::Name(record->CameraModeType) +
                                     " mode; the start mode stays");
        }
        if (CameraCollision* collision = CameraCollision::Instance())
            collision->SetCollisionConfig(record->CollisionConfigName);
        cameras->ResetCameraMode();
    }
    if (!self.Live()) return;
    AfterSwitch();
}

// The way back from SwitchPlayer. It does nothing if the original hero is already in use or no
// longer exists.
void PlayerManager::ResetPlayer() {
    if (IsOriginalPlayer() || !defaultPlayerInstance.Live()) return;
    const engine::Ref<PlayerManager> self(this);
    if (!LeaveCurrentModel()) return;
    // Fetched only now, since leaving the other model may have destroyed the original.
    engine::SceneObject* original = defaultPlayerInstance.Live();
    if (!original) return;
    if (const game::Player* hero = Player()) {
        engine::Transform& t = original->GetTransform();
        // The original is placed while the other model still exists and before he is switched on,
        // so he appears where that one stood, facing the same way.
        t.SetPosition(hero->GetTransform().Position());
        t.SetForward(hero->GetTransform().Forward());
        // The anti-tunnelling check starts again where he now stands.
        if (const game::Player* defaultHero = defaultPlayer.Live())
            if (DontGoThroughThings* guard = defaultHero->dontGoThroughThings.Live())
                guard->SetPrevPostion(t.Position() + guard->offset);
    }
    DropCurrentModel();
    currPlayerInstance.Reset(original);
    currentStuffHelper = defaultStuffHelper;
    original->SetActive(true);
    if (!self.Live()) return;
    PlayerSetuperHelper* record = defaultHelper.Live();
    // A lost default record is made again and stored, so the next swap finds it.
    if (!record) record = RecordOf(*original);
    defaultHelper.Reset(record);
    TakeComponents(*record);

    if (playerRagdollInstance.Get() != defaultRagdollInstance.Get())
        DestroyOrSwitchOff(playerRagdollInstance.Live(), true);
    // The default ragdoll and its owner return as a pair, matching the hero who is now in use.
    playerRagdollInstance = defaultRagdollInstance;
    ragdollOwner.Reset(defaultPlayer.Get());
    if (engine::SceneObject* ragdoll = playerRagdollInstance.Live()) ragdoll->SetActive(false);

    if (!SetUpModel(*record)) return;
    if (CameraManager* cameras = CameraManager::Instance()) {
        // Undoes the start mode that SwitchPlayer may have set; as there, it comes before
        // ResetCameraMode.
        cameras->ActivateModeOnStart = defaulCameraMode;
        cameras->ResetCameraMode();
    }
    if (CameraCollision* collision = CameraCollision::Instance()) collision->SetCollisionConfig("Default");
    if (!self.Live()) return;
    AfterSwitch();
}

}  // namespace game
