#pragma once
// The hero's own component: the one body that the player steers. Once per physics step it
// reads the typed input slots, keeps stamina and health, runs the small move-state machine
// (walk, aim, crouch, sprint and the three super-fly states), picks the camera configuration
// of the state and hands one input record to the locomotion controller's Move. It also takes
// the hero's fall damage and the superhero landing, warns when he flies too high, plays the
// fly sounds, checks swimming and drowning, and adds the hero's side of the human collision
// and ragdoll hooks. Its death and revival live in PlayerDeath.cpp, its vehicle seat and the
// walk to a vehicle in PlayerSeat.cpp. Exactly one is active, reached through PlayerManager.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/input/InputFilter.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/player/body/AttackState.h"
#include "game/player/body/Human.h"
#include "game/progress/stats/StatsManager.h"

namespace engine {
class Body;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationController;
class CameraMode;
class DontGoThroughThings;
class DrivableVehicle;
class DriverStatus;
class InputManager;
class PlayerInteractionsManager;
class PlayerStoreProfile;
class SurfaceSensor;
class Weapon;
class WeaponController;

class Player : public Human {
public:
    enum class MoveState : int32_t {
        Default = 0,
        Aim = 1,
        Crouch = 2,
        Sprint = 3,
        Fly = 4,
        FlySprint = 5,
        FlyAim = 6,
    };

    // What the input slots held this step.
    struct Inputs {
        bool crouch = false;
        glm::vec2 moveInput{0.f};
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    using PlayerEnableDisableDelegate = engine::Event<>;
    // Raised with true when the hero gets into a vehicle, false when he gets out.
    using PlayerGetInOutVehicle = engine::Event<bool>;

    // Landing speed above which a normal landing hurts.
    static constexpr float FallVelocityTreshhold = 10.f;
    // Seconds of walking to a vehicle before the hero enters it at once.
    static constexpr float MoveToCarTimeout = 10.f;
    // A vehicle faster than this keeps the walk towards it from timing out.
    static constexpr float BlocketMoveToCarSpeed = 7.f;
    // The delay before stamina refills after sprinting or jumping.
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    // The walk to a vehicle ends beyond this distance.
    static constexpr float RangeToStop = 15.f;
    // Squared distance to the door at which the walk ends in the vehicle.
    static constexpr float DistanceForDoor = 0.5f;

    // The warning shown while the hero flies too high.
    static constexpr const char* TooHighMessage = "You are too hight. \u0421ome down!";

    // Layer "SmallDynamic", resolved by the first start hook; -1 before.
    static inline int smallDynamicLayerNumber = -1;

    // --- fields, in declaration order
    bool DebugLog = false;
    // The hero's stats; its stamina is the stamina stat.
    StatsManager stats;
    // The low-stamina warning.
    engine::Ref<engine::AudioSource> StaminaAduioSource;
    // Inverts the meaning of the walk slot.
    bool WalkByDefault = false;
    // Walking to a vehicle by navigation, towards CarToMove.
    bool MoveToCar = false;
    engine::Ref<engine::Transform> CarToMove;
    // Used only for the walk to a vehicle; off otherwise.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Body> rigidbody;
    // The trigger that offers nearby vehicles; switched off while seated.
    engine::Ref<game::CharacterSensor> CharacterSensor;
    // Layers that block a vehicle door.
    uint32_t BlockedLayerMask = 0;
    // Stamina per second while sprinting on foot, sprinting in super-fly, swimming; per jump.
    float StaminaPerSprint = 0.4f;
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.f;
    // Countdown before stamina may regenerate.
    float StaminaRefillDelay = 1.5f;
    bool UseSuperLandingExplosion = false;
    // Pooled explosion of a superhero landing.
    engine::Ref<engine::SceneObject> LandingExplosionPrefab;
    glm::vec3 LandingExplosionOffset{0.f, 0.03f, 0.f};
    // Landing speed that sets off a superhero landing, and the per-axis weights of the
    // landing velocity.
    float TriggerSpeed = 5.f;
    glm::vec3 TriggerSpeedMults{0.f, 1.f, 0.f};
    glm::vec3 ExplosionOffset{0.f, -0.1f, 0.f};  // not read
    // The driver proxy that stands in for the seated hero.
    engine::Ref<engine::SceneObject> DriverStatusPrefab;
    engine::Ref<game::DriverStatus> InitiatedDriverStatus;
    engine::Ref<engine::SceneObject> initiatedDriverStatusGO;
    // Played while flying.
    std::vector<engine::AudioClipHandle> FlySounds;
    PlayerEnableDisableDelegate PlayerDisableEvent;
    PlayerEnableDisableDelegate PlayerEnableEvent;
    // The aim point, 100 units along the look vector.
    glm::vec3 lookPos{0.f};
    // The engine camera's transform.
    engine::Ref<engine::Transform> cam;
    // Camera forward used for the last move.
    glm::vec3 camForward{0.f};
    // Camera-relative move of this step.
    glm::vec3 move{0.f};
    engine::Ref<game::InputManager> inputManager;
    // Smooths the steering of the walk to a vehicle; made anew by Initialization.
    InputFilter velocityFilter{10, 1.f};
    MoveState state = MoveState::Default;
    float MoveToCarTimer = 0.f;
    Inputs inputs;
    // The current camera mode, refreshed each step.
    engine::Ref<game::CameraMode> mode;
    engine::Ref<game::PlayerInteractionsManager> playerInteractionsManager;
    // Anti-tunnelling; off while seated.
    engine::Ref<game::DontGoThroughThings> dontGoThroughThings;
    float prevSwitchWeapon = 0.f;  // not read
    engine::Ref<game::PlayerStoreProfile> playerProfile;
    PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;
    // Game time of the last super-fly toggle.
    float moveStateSwitchTime = 0.f;
    // The resting state: Default on foot, Fly in super-fly.
    MoveState defMoveState = MoveState::Default;
    // A super-fly toggle waits for the fly input to be released.
    bool needToSwitchDefMoveState = false;
    // The near-walls fly camera is in use.
    bool nearWalls = false;
    std::string DangerMessage;  // not read
    // The fly sound is playing.
    bool FlyingSound = false;

    // --- properties
    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    // Flying higher than the locomotion controller's MaxHigh.
    bool ToHighToFly() const;
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    // The weapon controller on the hero's object, looked up at first use.
    game::WeaponController* WeaponController();
    // The camera's forward, mirrored when it points against the hero; the hero's forward
    // without a camera.
    glm::vec3 LookVector() const;

    // --- engine hooks
    void OnStart() override;
    // The hero's step: see PlayerStep.cpp.
    void OnPhysicsStep() override;
    // The human enable hook, PlayerEnableEvent, the capsule upright again.
    void OnEnable() override;
    void OnDisable() override;

    // --- set-up and stats
    // Once, by the hero's initializer, after the locomotion and weapon controllers.
    void Initialization(bool setUpHealth) override;
    // Re-reads the stats after an upgrade.
    void UpdateStats();
    // The jump event's listener: a jump costs StaminaPerJump.
    void ChangeStaminaForJump();
    // Back on foot; the locomotion controller's drag too.
    void ResetMoveState();
    // Keeps only the yaw of the hero's rotation.
    void ResetRotation();
    // The health change, also applied to the driver proxy and the current ragdoll's status.
    void AddHealth(float amount);
    void AddAmmoForCurrentWeapon();
    bool CheckIsPlayerWeapon(const Weapon* weapon);
    void ShowWeapon();
    // Copies the pose of `newPose` onto the animated model.
    void BakeRootModelOnPose(engine::SceneObject* newPose);

    // --- the steps of the physics step
    // Swimming (also the Swim slot, which stores the result in IsSwiming).
    bool CheckSwiming();
    // Drowning: a Water hit through any defence while it holds.
    bool CheckDrowning();
    // Stamina of one step; may release the sprint input.
    void ProceedStamina();
    // Installs the superhero or the normal landing as the locomotion controller's callback.
    void UpdateOnFallImpact();
    void OnFallImpact(glm::vec3 velocity);
    void OnSuperheroFallImpact(glm::vec3 velocity);

    // --- overridden slots of the human body
    void Footsteps() override;
    void Swim() override;
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initRagdoll, bool isDrowning) override;
    // The hero drops no pick-ups.
    void DropPickup() override {}
    void OnCollisionBegin(const engine::Collision& collision) override;
    void OnCollisionSpecific(const engine::Collision& collision) override;
    void VelocityCheck() override;

    // --- death and revival (PlayerDeath.cpp)
    // Health reached 0: the revive offer, not yet dead.
    void OnDie() override;
    // The offer was declined (notDie false): the hero dies.
    void OnDieAction(bool notDie);
    void OnDieSpecific() override;
    // Ends the current ragdoll, if any.
    void ResetRagdoll();
    void Resurrect() override;
    void LostCurrentWeapon();

    // --- the vehicle seat and the walk to a vehicle (PlayerSeat.cpp)
    // isInOut true = getting in.
    void GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash);
    void EnterToVehicleInstantly(DrivableVehicle* vehicle);
    void ForcedOutOfTheVehicle(glm::vec3 offset, DrivableVehicle* vehicle);
    // lookOnVehicleFirst is not used.
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                            bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                            DrivableVehicle* vehicle);
    void ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime);
    void ProceedDriverAnimalStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime);
    void DelayedDriverStatusActivator();
    // The move vector of this step: camera-relative on foot, the steering towards the vehicle
    // while walking to one.
    void MoveToCarFunction(glm::vec2 moveInput);
    void AbortMoveToCar();
    glm::vec3 SmoothVelocityVector(glm::vec3 v);
    // Moves the hero by `offset` at the end of the frame.
    void ApplyOffset(glm::vec3 offset);

    template <class V>
    static void DescribeFields(V& v) {
        Human::DescribeFields(v);
        v.Field("DebugLog", &Player::DebugLog);
        v.Field("stats", &Player::stats);
        v.Field("StaminaAduioSource", &Player::StaminaAduioSource);
        v.Field("WalkByDefault", &Player::WalkByDefault);
        v.Field("agent", &Player::agent);
        v.Field("collider", &Player::collider);
        v.Field("rigidbody", &Player::rigidbody);
        v.Field("CharacterSensor", &Player::CharacterSensor);
        v.Field("BlockedLayerMask", &Player::BlockedLayerMask);
        v.Field("StaminaPerSprint", &Player::StaminaPerSprint);
        v.Field("StaminaPerFlySprint", &Player::StaminaPerFlySprint);
        v.Field("StaminaPerSwim", &Player::StaminaPerSwim);
        v.Field("StaminaPerJump", &Player::StaminaPerJump);
        v.Field("UseSuperLandingExplosion", &Player::UseSuperLandingExplosion);
        v.Field("LandingExplosionPrefab", &Player::LandingExplosionPrefab);
        v.Field("LandingExplosionOffset", &Player::LandingExplosionOffset);
        v.Field("TriggerSpeed", &Player::TriggerSpeed);
        v.Field("TriggerSpeedMults", &Player::TriggerSpeedMults);
        v.Field("ExplosionOffset", &Player::ExplosionOffset);
        v.Field("DriverStatusPrefab", &Player::DriverStatusPrefab);
        v.Field("FlySounds", &Player::FlySounds);
    }

    // Seated in a vehicle (the vehicle-entry manager's word).
    bool IsSeated() const;

protected:
    // The on-foot branch of MoveToCarFunction: camera-relative, flat unless flying; the
    // walk's timer at 0 and the navigation agent off.
    void MoveOnFoot(glm::vec2 moveInput);
    // The locomotion controller on the hero's object (looked up once, again when it is gone).
    AnimationController* Locomotion() const;

private:
    // Step 7: the typed input slots into `inputs`.
    void ReadInputs();
    // The move-state machine of one step.
    void UpdateMoveState(bool aim);
    // The camera configuration of a new state.
    void SetStateCameraConfig(MoveState previous);
    void StopSprintShake();
    // The danger read-out of the hero's screen.
    void ShowDangerWarning(const char* message);
    void HideDangerWarning();
    // The phone closes while the hero swims.
    void OffMobileWhileSwimming();
    // The camera's landing dip.
    void PlayFallEffect(float impactVelocity);

    // Initialization ran: the step reads input and moves the hero only after it.
    bool initialized = false;
    engine::Ref<game::WeaponController> weaponController;
    mutable engine::Ref<AnimationController> locomotionCache;
    // This step's attack state, handed to the locomotion controller.
    AttackState attackState;
};

inline constexpr engine::EnumEntry<Player::MoveState> kPlayerMoveStateNames[] = {
    {Player::MoveState::Default, "Default"},     {Player::MoveState::Aim, "Aim"},
    {Player::MoveState::Crouch, "Crouch"},       {Player::MoveState::Sprint, "Sprint"},
    {Player::MoveState::Fly, "Fly"},             {Player::MoveState::FlySprint, "FlySprint"},
    {Player::MoveState::FlyAim, "FlyAim"},
};
constexpr std::span<const engine::EnumEntry<Player::MoveState>> EnumMembers(Player::MoveState) {
    return kPlayerMoveStateNames;
}

}  // namespace game
