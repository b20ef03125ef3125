// The hero's physics step: input, stamina, health, the move vector, attacks and aiming, the
// move-state machine with its camera configurations, and the record handed to the
// locomotion controller.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/effects/EffectManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/player/targeting/TargetManager.h"

namespace game {

namespace {

// A missing controller and an empty hand both give false, since the cast of a null weapon is null
// as well.
bool HasRangedWeapon(game::WeaponController* weapons) {
    return weapons && dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon()) != nullptr;
}

// A null mode is skipped, so callers can pass mode.Live() unchecked when there is no camera.
void SetConfig(CameraMode* mode, const char* name) {
    if (mode) mode->SetCameraConfigMode(name);
}

}  // namespace

// The stages depend on their order: the water checks use the sensor, ProceedStamina may drop the
// sprint input before UpdateMoveState reads it, and the record for the locomotion controller is
// filled last from what the earlier stages left behind.
void Player::OnPhysicsStep() {
    // Hits, the walk to a vehicle, the reset and attacks can all end in the hero being destroyed.
    // After such calls self is asked again before a member is touched, and the locomotion
    // controller is fetched anew where it is still needed.
    const engine::Ref<Player> self(this);
    // 1. The human step, with the water state of the surface sensor.
    Human::OnPhysicsStep();
    if (!self.Live() || !initialized) return;
    AnimationController* locomotion = Locomotion();
    if (!locomotion) return;
    const SurfaceSensor* sensor = locomotion->SurfaceSensor.Get();
    // Without a sensor IsInWater keeps its last value.
    if (sensor) IsInWater = sensor->InWater();
    const float dt = engine::Time::FixedDeltaTime();

    // 2. Too high.
    if (ToHighToFly()) {
        // The rate is scaled by the step: at 50 with a step of 0.02, each step takes 1 health.
        OnHit(DamageType::Instant, nullptr, locomotion->OverHighDamagePerTic * dt, glm::vec3(0.f), glm::vec3(0.f),
              0.f);
        if (!self.Live()) return;
        ShowDangerWarning(TooHighMessage);
    } else {
        HideDangerWarning();
    }

    // 3. Swimming and drowning.
    IsSwiming = CheckSwiming();
    // CheckDrowning reads IsSwiming, so it has to come after CheckSwiming has set it for this
    // step.
    IsDrowning = CheckDrowning();
    if (!self.Live() || !(locomotion = Locomotion())) return;

    // 4. The water effect on the surface around the hero.
    if (engine::ParticleSystem* effect = WaterEffect.Get()) {
        if (sensor && (IsInWater || (sensor->AboveWater() && IsFlying()))) {
            effect->Play();
            const glm::vec3 p = GetTransform().Position();
            // Only x and z follow the hero. The height is that of the water, so the effect stays
            // on the surface while he dives or flies above it.
            effect->GetTransform().SetPosition({p.x, sensor->CurrWaterSurfaceHeight(), p.z});
        } else {
            effect->Pause();
            effect->Clear();
        }
    }

    // 5. A body driven from elsewhere stops here.
    if (Remote) return;

    // 6. The camera mode of this step.
    CameraManager* cameras = CameraManager::Instance();
    // Fetched anew each step, so the configurations set below go to the mode that is current now.
    // It is null without a camera manager, which SetConfig accepts.
    mode.Reset(cameras ? cameras->GetCurrentCameraMode() : nullptr);

    // 7. The input slots.
    ReadInputs();

    // 8. Stamina; 9. health regeneration.
    ProceedStamina();
    Health.DoFixedUpdate();

    // 10. The move vector; 11. footsteps.
    MoveToCarFunction(inputs.moveInput);
    if (!self.Live()) return;
    Footsteps();

    // 12. At most 1 long, halved while walking.
    if (glm::length(move) > 1.f) move = glm::normalize(move);
    const bool walkHeld = inputManager && inputManager->GetInput<bool>(InputType::Walk, false);
    // The walk input inverts the default. With WalkByDefault off, holding it halves the move; with
    // it on, holding it gives full speed. An input of length 1.4 is first cut to 1 and then
    // becomes 0.5 when walking.
    move *= (walkHeld != WalkByDefault) ? 0.5f : 1.f;

    // 13. A dead hero's camera; 14. the reset input.
    if (Dead && cameras && cameras->cameraModes.count(Modes::Type::Dead)) cameras->SetMode(Modes::Type::Dead, false);
    if (inputs.reset) {
        if (cameras) cameras->ResetCameraMode();
        Resurrect();
        if (!self.Live() || !(locomotion = Locomotion())) return;
    }

    // 15, 16. Attack and aim.
    const bool fireHeld = inputManager && inputManager->GetInput<bool>(InputType::Fire, false);
    const bool aimHeld = inputManager && inputManager->GetInput<bool>(InputType::Aim, false);
    const bool attack = fireHeld && !Dead && locomotion->CanShootInCurrentState();
    // Aiming needs a ranged weapon in hand and a hero who stands or flies, so a jump or a fall
    // ends it.
    const bool aim = aimHeld && !Dead && !inputs.shootRope && (locomotion->AnimOnGround || IsFlying()) &&
                     HasRangedWeapon(WeaponController());

    // 17. The auto-aim crosshair.
    if (TargetManager* targets = TargetManager::Instance(); targets && targets->UseAutoAim) {
        // The crosshair goes to the auto-aim target only between attacks; its colour follows the
        // same flag.
        targets->MoveCrosshair = !attack && targets->AutoAimTarget.Get() != nullptr;
        targets->ColorCrosshair = targets->MoveCrosshair;
    }

    // 18. The attack state; a possible attack goes to the weapons.
    attackState = UpdateAttackState(attack);
    if (attackState.CanAttack)
        if (game::WeaponController* weapons = WeaponController()) weapons->Attack();
    if (!self.Live() || !(locomotion = Locomotion())) return;

    // 19. The move state.
    const MoveState previous = state;
    UpdateMoveState(aim);

    // 20. The control sub-panels of flying and walking.
    if (state != previous && state == MoveState::Fly) Controls::SetControlsSubPanel(ControlsType::Character, 1);
    if (state != previous && state == MoveState::Default && Enabled())
        Controls::SetControlsSubPanel(ControlsType::Character, 0);

    // 21. The near-walls fly camera follows the controller's flag.
    if (locomotion->FlyNearWalls() != nearWalls) {
        // The flag is stored so that the camera is set once per change. Away from the walls the
        // configuration depends on whether he is sprinting in flight.
        nearWalls = locomotion->FlyNearWalls();
        if (nearWalls)
            SetConfig(mode.Live(), "SuperFlyNearWalls");
        else
            SetConfig(mode.Live(), state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
    }

    // 22. The camera of a new state.
    if (state != previous) SetStateCameraConfig(previous);
    if (!self.Live() || !(locomotion = Locomotion())) return;

    // 23. Aiming with the weapon.
    attackState.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    // The aim flag now comes from the chosen state and no longer from the button, so a sprint that
    // outranks aiming also lowers the weapon.
    Aim(attackState.Aim);

    // 24. The look point.
    lookPos = GetTransform().Position() + LookVector() * 100.f;

    // 25. No attacks while walking to a vehicle, seated or swimming.
    if (MoveToCar || IsSeated() || IsSwiming) {
        // Cleared before the record copies attackState, so the locomotion controller sees neither
        // an attack nor an aim.
        attackState.Aim = false;
        attackState.CanAttack = false;
        attackState.MeleeAttackState = MeleeAttackState::None;
        attackState.RangedAttackState = RangedAttackState::None;
    }

    // 26. The record of the locomotion controller.
    AnimationController::Input record;
    // camMove is the limited and perhaps halved vector, while inputMove carries the input slot,
    // whose forward part ProceedStamina sets to 1 during a sprint.
    record.camMove = move;
    record.inputMove = glm::vec3(inputs.moveInput.x, inputs.moveInput.y, 0.f);
    record.lookPos = lookPos;
    record.crouch = state == MoveState::Crouch;
    // Jump and sprint are held back while the hero walks to a vehicle, so they cannot interrupt
    // the approach.
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.smoothAimRotation = false;
    record.aimTurn = false;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    record.fly = IsFlying();
    record.AttackState = attackState;
    locomotion->Move(record);
}

// Fills the slots once per step, ahead of ProceedStamina, which may change them. Later stages must
// read the slots and not the input manager, or they would miss a dropped sprint.
void Player::ReadInputs() {
    const InputManager* in = inputManager.Live();
    if (!in) {
        // With no input manager every slot goes back to its default, so an old press cannot stay
        // held.
        inputs = Inputs{};
        return;
    }
    inputs.crouch = in->GetInput<bool>(InputType::Crouch, false);
    inputs.moveInput = in->GetInput<glm::vec2>(InputType::Move, glm::vec2(0.f));
    inputs.sprint = in->GetInput<bool>(InputType::Sprint, false);
    inputs.reset = in->GetInput<bool>(InputType::Reset, false);
    inputs.jump = in->GetInput<bool>(InputType::Jump, false);
    inputs.shootRope = in->GetInput<bool>(InputType::ShootRope, false);
    inputs.fly = in->GetInput<bool>(InputType::Fly, false);
}

// The first matching branch wins: sprint, aim, crouch, the fly toggle, then the resting state
// defMoveState. While a toggle is waiting, the first three are passed over, so the new resting
// state is not hidden by them.
void Player::UpdateMoveState(bool aim) {
    const AnimationController* locomotion = Locomotion();
    bool& waiting = needToSwitchDefMoveState;
    if (inputs.sprint && !inputs.fly && !waiting) {
        if (IsFlying())
            state = MoveState::FlySprint;
        else
            state = locomotion && locomotion->AnimOnGround ? MoveState::Sprint : MoveState::Default;
    } else if ((attackState.Aim || aim) && !waiting) {
        state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !waiting) {
        state = MoveState::Crouch;
    } else if (locomotion && locomotion->UseSuperFly && inputs.fly && locomotion->CanStartSuperFly()) {
        // The toggle: the new resting state applies once the fly input is released.
        const float now = float(engine::Time::GameTime());
        // Toggles have to lie more than 0.3 apart: after one at 10.0, the next can come only past
        // 10.3.
        if (now - moveStateSwitchTime > 0.3f) {
            if (defMoveState == MoveState::Fly) {
                ResetMoveState();
                waiting = true;
            } else if (defMoveState == MoveState::Default) {
                defMoveState = MoveState::Fly;
                waiting = true;
            }
            moveStateSwitchTime = now;
        }
    } else {
        // The last branch ends the wait and applies the resting state that the toggle chose.
        waiting = false;
        state = defMoveState;
    }
}

// Called only when the state has changed. FlyAim has no configuration of its own and keeps the one
// in use.
void Player::SetStateCameraConfig(MoveState previous) {
    CameraMode* current = mode.Live();
    switch (state) {
        case MoveState::Default: SetConfig(current, "Default"); break;
        case MoveState::Aim:
            // The state can also be Aim through attackState.Aim, without the weapon test of the
            // aim input, so the weapon is checked here.
            if (HasRangedWeapon(WeaponController())) SetConfig(current, "Aim");
            break;
        case MoveState::Crouch: SetConfig(current, "Crouch"); break;
        case MoveState::Sprint:
            SetConfig(current, "Sprint");
            if (EffectManager* effects = EffectManager::Instance())
                if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) {
                    // The shake loops and would not end by itself; leaving the sprint state stops
                    // it.
                    shake->Loop = true;
                    shake->Play();
                }
            break;
        case MoveState::Fly: SetConfig(current, "SuperFly"); break;
        case MoveState::FlySprint: SetConfig(current, "SuperFlySprint"); break;
        case MoveState::FlyAim: break;
    }
    if (previous == MoveState::Sprint) StopSprintShake();
}

void Player::StopSprintShake() {
    if (EffectManager* effects = EffectManager::Instance())
        if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) shake->Stop();
}

// More than a query: each true answer also runs the swimming reaction of Human and
// OffMobileWhileSwimming. A flying hero or a transformer never swims.
bool Player::CheckSwiming() {
    if (IsFlying() || IsTransformer) return false;
    const AnimationController* locomotion = Locomotion();
    const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
    if (!sensor) return false;
    // The depth of his origin below the surface is compared with the size of SwimOffset, whatever
    // its sign. With the surface at 5, the hero at 3.2 and an offset of -1.5, the depth of 1.8 is
    // over 1.5 and he swims.
    const bool swims =
        sensor->CurrWaterSurfaceHeight() - GetTransform().Position().y > std::fabs(SwimOffset) && IsInWater;
    if (swims) {
        // The qualifier matters: a plain Swim() would be the one of Player, which calls
        // CheckSwiming and would recurse without end.
        Human::Swim();
        OffMobileWhileSwimming();
    }
    return swims;
}

bool Player::CheckDrowning() {
    const AnimationController* locomotion = Locomotion();
    const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
    if (!sensor || !sensor->InWater() || IsFlying()) return false;
    // A transformer or a seated hero drowns as soon as he is in water, a swimmer only with his
    // stamina used up. The stamina is that of the previous step, as ProceedStamina runs later.
    const bool drowns = IsTransformer || IsSeated() || (IsSwiming && stats.stamina.Current <= 0.f);
    if (drowns)
        OnHit(DamageType::Water, nullptr, DamagePerDrow * engine::Time::FixedDeltaTime(), glm::vec3(0.f),
              glm::vec3(0.f), 20.f);
    return drowns;
}

void Player::Swim() { IsSwiming = CheckSwiming(); }

}  // namespace game
