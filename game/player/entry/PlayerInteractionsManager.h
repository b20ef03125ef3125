#pragma once
// The one way the hero gets into and out of anything he drives or rides. It picks the vehicle
// the get-in button acts on from what the hero's sensor offers, runs the entry of the
// vehicle's kind (a walk to the door first, or straight in), moves the body onto the seat and
// bends its bones into the vehicle's driver pose, runs the exit of the kind (step out, jump
// out at speed, fall off), handles death in a vehicle and the instant seat changes, shows the
// get-in and get-out buttons with a picture per kind, teleports the hero for missions and
// answers where he is. One per game scene.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class AnimationController;
class Player;

// Pictures of a vehicle button, one per vehicle kind (the train's is not used).
struct SpritesForVehicleButton {
    engine::SpritePtr Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat, Train;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Car", &SpritesForVehicleButton::Car);
        v.Field("Motorbike", &SpritesForVehicleButton::Motorbike);
        v.Field("Bicycle", &SpritesForVehicleButton::Bicycle);
        v.Field("Tank", &SpritesForVehicleButton::Tank);
        v.Field("Copter", &SpritesForVehicleButton::Copter);
        v.Field("Mech", &SpritesForVehicleButton::Mech);
        v.Field("Boat", &SpritesForVehicleButton::Boat);
        v.Field("Train", &SpritesForVehicleButton::Train);
    }
};
struct SpritesForGetInButton : SpritesForVehicleButton {};
struct SpritesForGetOutButton : SpritesForVehicleButton {};

class PlayerInteractionsManager : public engine::Component {
public:
    // Body speeds (units per second) from which the hero jumps out of a car or off a
    // motorcycle, and from which the motorcycle throws him into a ragdoll.
    static constexpr float DropFromSpeedCar = 15.f;
    static constexpr float DropFromSpeedMoto = 7.f;
    static constexpr float DropFromSpeedFastMoto = 20.f;
    // Seconds a button change waits after an entry or exit.
    static constexpr float waitingTimeForVehicleButtons = 5.f;
    // Candidates this far away or farther are dropped.
    static constexpr float distanceForDisableGetIn = 6.f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr int32_t GetInMotorcycleAnimationLength = 2;  // not read
    // Seconds of the candidate timer.
    static constexpr float CandidatePeriod = 0.1f;
    // Squared distance to the entry point at which the body is put onto it.
    static constexpr float SeatReachedSqr = 0.1f;
    // Seconds between two looks while a teleport waits.
    static constexpr float TeleportWait = 0.25f;
    // The rig under the hero's model, and the hips under the rig.
    static constexpr const char* kMetaRigName = "metarig";
    static constexpr const char* kHipsName = "mixamorig:Hips";

    // --- editor and public fields
    // The vehicle the get-in button acts on; while driving, the vehicle driven.
    engine::Ref<DrivableVehicle> LastDrivableVehicle;
    // The animal whose trigger the hero is in.
    engine::Ref<AnimalSpecific> currentAnimal;
    // Rate per second of the move onto the entry point, and fraction per frame of the turn.
    float MovePlayerToVehicleSpeed = 10.f;
    float RotatePlayerToVehicleSpeed = 1.f;
    bool MovePlayerToVehicle = false;
    // The get-in button's first child is the rewarded-video badge.
    engine::Ref<engine::Button> GetInVehicleButton;
    engine::Ref<engine::Button> GetOutVehicleButton;
    engine::Ref<engine::Button> GetInMetroButton;
    // The get-out picture of the two-wheeler panels.
    engine::Ref<engine::Image> bikeGetOutBtn;
    SpritesForGetInButton GetInSprites;
    SpritesForGetOutButton GetOutSprites;
    engine::Ref<engine::Transform> playerHip;
    engine::Ref<engine::Body> rb;
    engine::Ref<engine::SceneObject> sensor;
    engine::Ref<engine::SceneObject> WaitingPanel;  // not read

    // --- internal state
    engine::Ref<engine::Transform> skeletonOfCharacter;
    engine::Ref<engine::Transform> characterHips;
    engine::Ref<engine::Transform> skeletonInVehicle;
    engine::Ref<engine::Transform> driverHips;
    engine::Ref<engine::Transform> skeletonInAnimal;
    engine::Ref<engine::Transform> animalHips;
    float TweakingTic = 0.2f;
    float defoultTic = 0.2f;  // not read
    float tweakTimer = 0.f;
    float tweakTimeOut = 0.f;
    // The vehicle has a live NPC driver, who is pulled out.
    bool forceEnter = false;
    std::vector<engine::Ref<DrivableVehicle>> vehiclesWithObstacles;
    std::vector<engine::Ref<DrivableVehicle>> nearestVehicles;
    // Set by an exit: button changes wait until the deferred update has run.
    bool outFromCar = false;
    bool currentStateForGetInButton = false;
    std::optional<SlowUpdateProc> slowUpdateProc;
    // In a vehicle from seating to exit, and seated once the bones are aligned.
    bool inVehicle = false;
    bool sitInVehicle = false;
    bool bodyHandBackPending = false;  // HandleRigidBody is due
    engine::RoutineHandle teleportRoutine;

    // The registered manager (the first created wins), else the first found in the scene.
    static PlayerInteractionsManager* Instance();
    // The current hero.
    game::Player* Player() const;
    game::AnimationController* animationController() const;

    // --- entry
    // The get-in button's action.
    void GetIntoVehicle();
    // Seats the hero in LastDrivableVehicle.
    void InteractionWithVehicle();
    bool IsAbleToInteractWithVehicle();
    // Animals: the seating without the radio when there are no model data, without the
    // controller's animation when none is bound.
    void AnimalInteraction();
    void GetInAnimal(bool isIn);

    // --- exit
    // The get-out button's action; also the falls off two-wheelers and the mech.
    void GetOutFromVehicle(bool isRaggdol);
    // Death while in a vehicle.
    void DieInCar();
    void InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer);
    void InstantExitVehicle();
    // The scene's radio on or off for a vehicle whose model data give it a radio.
    static void SwitchRadio(const DrivableVehicle* vehicle, bool on);

    // --- buttons
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    void ResetGetInOutButtons();
    // The get-in and get-out pictures for LastDrivableVehicle's kind (the boat's when it
    // carries a Boat); nothing without one.
    void SwitchSpriteOnGetInButton();

    // --- candidates and obstacles
    void NewNearestVehicle(DrivableVehicle* vehicle);
    void AddObstacle(DrivableVehicle* vehicle);
    void RemoveObstacles();
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    // One tick of the candidate timer.
    void ChooseVehicle();

    // --- state
    bool IsDrivingAVehicle() const;
    bool IsPossibleGetOut() const;
    bool IsReplaceOnRagdollAfterAnimation() const;
    // No massacre task runs and the hero's weapon is not recharging.
    bool InteractionsAllowed() const;
    // A metro ride is on (the scene's metro manager says so; false without one).
    bool IsPlayerInMetro() const;
    glm::vec3 GetPlayerPosition() const;

    // --- teleport for missions; false without a hero
    bool TeleportPlayerToPosition(const glm::vec3& position, const glm::quat& rotation);
    bool TeleportPlayerToPosition(const glm::vec3& position);
    bool TeleportPlayerToPosition(const engine::Transform& target);

    // --- pose blending
    void MoveCharacterToSitPosition(engine::Transform* character, engine::Transform* sample, float tic);
    void TweakingSkeleton(engine::Transform* character, engine::Transform* sample, float tic);
    void TweakingSkeletonForAnimal(engine::Transform* character, engine::Transform* sample, float tic);
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void ResetCharacterHipsParent();
    void ResetAnimalHipsParent();
    void StopTweakingSkeleton();
    engine::Transform* GetDriverHips(DrivableVehicle* vehicle);
    void GetAnimalSkeleton();
    engine::Transform* GetAnimalMetaRig(AnimalSpecific* animal);
    engine::Transform* GetAnimalHips(AnimalSpecific* animal);
    // The motorcycle's hand solver limbs 0 and 1 on or off.
    void SetEnabled(bool enabled);
    // After 4 s the hero's body is dynamic again and his sensor active (at once when the
    // manager goes off meanwhile).
    void HandlePlayerRgidbody();
    void HandleRigidBody();

    // --- accessors
    engine::Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.Get(); }
    engine::Transform* CharacterHips() const { return characterHips.Get(); }
    engine::Transform* SkeletonInVehicle() const { return skeletonInVehicle.Get(); }
    engine::Transform* DriverHips() const { return driverHips.Get(); }
    engine::Transform* AnimalHip() const { return animalHips.Get(); }

    // --- hooks
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    // Onto the seat.
    void OnFrame() override;
    // Bone alignment.
    void AfterFrame() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MovePlayerToVehicleSpeed", &PlayerInteractionsManager::MovePlayerToVehicleSpeed);
        v.Field("RotatePlayerToVehicleSpeed", &PlayerInteractionsManager::RotatePlayerToVehicleSpeed);
        v.Field("GetInVehicleButton", &PlayerInteractionsManager::GetInVehicleButton);
        v.Field("GetOutVehicleButton", &PlayerInteractionsManager::GetOutVehicleButton);
        v.Field("GetInMetroButton", &PlayerInteractionsManager::GetInMetroButton);
        v.Field("bikeGetOutBtn", &PlayerInteractionsManager::bikeGetOutBtn);
        v.Field("GetInSprites", &PlayerInteractionsManager::GetInSprites);
        v.Field("GetOutSprites", &PlayerInteractionsManager::GetOutSprites);
        v.Field("playerHip", &PlayerInteractionsManager::playerHip);
        v.Field("rb", &PlayerInteractionsManager::rb);
        v.Field("sensor", &PlayerInteractionsManager::sensor);
        v.Field("WaitingPanel", &PlayerInteractionsManager::WaitingPanel);
        v.Method("GetIntoVehicle", &PlayerInteractionsManager::GetIntoVehicle);
        v.Method("GetOutFromVehicleButton", &PlayerInteractionsManager::GetOutFromVehicleButton);
        v.Method("HandleRigidBody", &PlayerInteractionsManager::HandleRigidBody);
    }

private:
    // The get-out button's bound action: GetOutFromVehicle(false).
    void GetOutFromVehicleButton() { GetOutFromVehicle(false); }
    // The entry gate; false (with its eight lines) when the entry is refused.
    bool EntryAllowed(DrivableVehicle& vehicle);
    // Entry or exit of one kind.
    void GetInOutCar(bool isIn);
    void GetInOutMoto(bool isIn, bool isRagdoll);
    void GetInOutBike(bool isIn);
    void GetInOutHelicopter(bool isIn);
    void GetInOutTank(bool isIn);
    void GetInOutMech(bool isIn);
    void ExitCar(DrivableVehicle& vehicle, game::Player& hero);
    void ExitMoto(DrivableVehicle& vehicle, game::Player& hero, bool isRagdoll);
    // The hero walks to the point, then InteractionWithVehicle.
    void WalkTo(engine::Transform* point);
    // Steps 4 to 15 of the seating.
    void Seat(DrivableVehicle& vehicle, bool animal);
    void GetInVehicleEvent(DrivableVehicle& vehicle);
    // The common tail of every exit.
    void AfterExit(DrivableVehicle& vehicle, bool isRaggdol);
    // Shows the images of the vehicle's kind on the buttons.
    void SetButtonImages(DrivableVehicle& vehicle);
    void SetButtonActive(engine::Button* button, bool active);
    // The deferred button update: get-in to the state current then, get-out to vehicleOut.
    engine::Routine SetButtonsLater(bool vehicleOut);
    engine::Routine Teleport(glm::vec3 position, glm::quat rotation);
    // The seat target of the move onto the vehicle.
    engine::Transform* SeatTarget(DrivableVehicle& vehicle, const glm::vec3& heroPosition) const;
    void TweakRecursive(engine::Transform* character, engine::Transform* sample, float tic);
    void ShowRootModel(bool show);
    void CameraOnHero();

    static inline engine::Ref<PlayerInteractionsManager> instance;
    // The deferred button update and the state it will show.
    engine::RoutineHandle buttonRoutine;
    bool buttonsPending = false;
    bool pendingGetIn = false;
    bool pendingGetOut = false;
    // The exit of a death in the seat runs.
    bool dyingInCar = false;
    // The hero's hips' own pose under his rig, put back when they leave the seat.
    glm::vec3 hipsRestPosition{0.f};
    glm::quat hipsRestRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
