/*
 * Binds one tank's turret, barrel and a pooled launcher in Init, aims and fires them while the
 * engine runs, and releases them in DeInit. The frame step handles the indicator and the trigger,
 * and the physics step handles aiming; both do nothing until EngineOn holds and a launcher is
 * bound. A shot comes back from the launcher through PerformAttackEvent into WeaponAttackEvent,
 * which adds the recoil and starts the reload.
 */
#include "game/vehicles/tank/TankGunController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/input/Controls.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/PooledGun.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/tank/TankController.h"

namespace game {

void TankGunController::Init(DrivableTank* drivableTank, HitEntity* driver) {
    if (!drivableTank) return;
    // A controller of another kind casts to null, and EngineOn then keeps the gun idle.
    currTankController.Reset(dynamic_cast<TankController*>(drivableTank->controller.Get()));
    Tower = drivableTank->Tower;
    MainGun = drivableTank->MainGun;
    MainGunOut = drivableTank->MainGunOut;
    if (auto* launcher = PooledCopyUnder<RangeWeaponProjectile>(LauncherPrefab.Get(), MainGunOut.Get())) {
        tankWeapon.Reset(launcher);
        launcher->Init();
        launcher->SetWeaponOwner(driver);
        // The hook captures a checked reference instead of a bare `this`, so a call that finds the
        // gun gone does nothing.
        launcher->PerformAttackEvent = [self = engine::Ref<TankGunController>(this)](Weapon* weapon) {
            if (TankGunController* gun = self.Get()) gun->WeaponAttackEvent(weapon);
        };
    }
    engine::SceneObject* tower = Tower.Get();
    rigidBody.Reset(tower ? tower->GetComponent<engine::Body>() : nullptr);
    if (engine::Body* body = rigidBody.Get()) body->SetMaxAngularVelocity(MaximumAngularVelocity);
    joint.Reset(tower ? tower->GetComponent<engine::HingeJoint>() : nullptr);
    if (engine::HingeJoint* hinge = joint.Get()) {
        if (!UseLimitsForRotation) {
            hinge->SetUseLimits(false);
        } else {
            // The hinge's own limits are read first so that only Min and Max change; 160 gives
            // -160 to 160.
            jointRotationLimit = hinge->Limits();
            jointRotationLimit.Min = -float(MaximumRotaitonLimit);
            jointRotationLimit.Max = float(MaximumRotaitonLimit);
            hinge->SetLimits(jointRotationLimit);
            hinge->SetUseLimits(true);
        }
    }
    inputSteer = 0.f;
}

bool TankGunController::EngineOn() const {
    const TankController* controller = currTankController.Get();
    return controller && controller->IsInitialized && controller->engineEnabled;
}

void TankGunController::OnFrame() {
    if (!EngineOn()) return;
    RangeWeaponProjectile* launcher = tankWeapon.Get();
    if (!launcher) return;
    // Looked up on each frame until a panel supplies one, so the panel need not exist when Init
    // runs.
    if (!shootIndicator.Get()) {
        if (TankControlPanel* panel = TankControlPanel::Instance()) shootIndicator = panel->ReloadIndicator;
    }
    if (engine::Image* indicator = shootIndicator.Get())
        indicator->SetFillAmount(launcher->IsRecharging ? std::clamp(launcher->GetRechargeStatus(), 0.f, 1.f) : 1.f);
    if (Controls::GetButton(ShootStateName)) launcher->Attack(launcher->WeaponOwner(), launcher->GetTransform().Forward());
}

void TankGunController::OnPhysicsStep() {
    if (!EngineOn()) return;
    RangeWeaponProjectile* launcher = tankWeapon.Get();
    TargetManager* targets = TargetManager::Instance();
    if (!launcher || !targets) return;
    const glm::vec3 aim = targets->ShootFromCamera(launcher->WeaponOwner(), launcher->GetScatterVector(), launcher).HitPosition;
    MoveBarrel(aim);
}

void TankGunController::MoveBarrel(const glm::vec3& aimPoint) {
    engine::SceneObject* tower = Tower.Get();
    if (!tower) return;
    const glm::vec3 local = tower->GetTransform().InverseTransformPoint(aimPoint);
    const float length = glm::length(local);
    // This is the sine of the sideways angle to the target: a local point (3, 0, 4) gives 0.6, so
    // a torque of 60 at the default 100. It fades to 0 as the turret lines up. The length test
    // avoids dividing by zero when the aim point sits on the turret's origin.
    inputSteer = length > 0.00001f ? local.x / length : 0.f;
    if (engine::Body* body = rigidBody.Get())
        body->AddRelativeTorque(glm::vec3(0.f, inputSteer * float(RotationTorque), 0.f), engine::ForceMode::Force);
    engine::Transform* barrel = MainGun.Get();
    if (!barrel) return;
    const glm::vec3 toAim = aimPoint - barrel->Position();
    if (glm::length(toAim) > 0.00001f) {
        // The share of the remaining turn taken in this step: a 0.02 s step at speed 5 covers a
        // tenth, so the barrel slows as it closes in.
        const float fraction = engine::Time::FixedDeltaTime() * float(MainGunSlerpSpeed);
        barrel->SetRotation(engine::Quaternion::Slerp(barrel->Rotation(), engine::Quaternion::LookRotation(toAim), fraction));
    }
    // The branches read the pitch as 0 to 360, so values above 180 stand for negative angles: 330
    // becomes -30 and is held at -25, while 15 is held at 10. Rebuilding the rotation from pitch
    // alone also drops the local yaw and roll the slerp brought in, leaving sideways aim to the
    // turret.
    const float x = engine::Quaternion::EulerAngles(barrel->LocalRotation()).x;
    if (x > 0.f && x < 180.f)
        barrel->SetLocalRotation(engine::Quaternion::Euler(std::clamp(x, -MinElevationLimit, MinElevationLimit), 0.f, 0.f));
    else if (x > 180.f && x < 360.f)
        barrel->SetLocalRotation(
            engine::Quaternion::Euler(std::clamp(x - 360.f, -MaxElevationLimit, MaxElevationLimit), 0.f, 0.f));
}

void TankGunController::WeaponAttackEvent(Weapon* weapon) {
    auto* launcher = dynamic_cast<RangeWeaponProjectile*>(weapon);
    if (!launcher) return;
    // Both references are taken before the sound and effect calls and tested after them, because
    // either object may be gone by then.
    const engine::Ref<TankGunController> self(this);
    const engine::Ref<RangeWeaponProjectile> shooter(launcher);
    if (launcher->SoundAttack) engine::AudioSource::PlayClipAtPoint(launcher->SoundAttack, launcher->GetTransform().Position());
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->StartShootSFX(&launcher->GetTransform(), launcher->ShotSfx);
    if (!self || !shooter) return;
    if (engine::Body* body = rigidBody.Get(); body && Tower.Get())
        body->AddForce(-Tower->GetTransform().Forward() * float(FirekickForce), engine::ForceMode::VelocityChange);
    shooter->RechargeCall();
}

void TankGunController::DeInit() {
    RangeWeaponProjectile* launcher = tankWeapon.Get();
    // Cleared first, so the frame and physics steps find no launcher; the local pointer carries it
    // through the rest of the teardown. The hook is removed before the launcher's own DeInit, so
    // nothing there can call back into this gun.
    tankWeapon.Reset();
    if (launcher) {
        launcher->PerformAttackEvent = nullptr;
        launcher->DeInit();
    }
    if (engine::Transform* barrel = MainGun.Get()) {
        const glm::vec3 angles = engine::Quaternion::EulerAngles(barrel->Rotation());
        // Parks the barrel at a world pitch of -MaxElevationLimit and keeps its heading and roll.
        barrel->SetRotation(engine::Quaternion::Euler(-MaxElevationLimit, angles.y, angles.z));
    }
    if (launcher) {
        // The launcher goes back last, once its hook is cleared and its DeInit has run, since a
        // pooled object may be handed out again.
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(launcher);
    }
    currTankController.Reset();
    rigidBody.Reset();
    joint.Reset();
    shootIndicator.Reset();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::TankGunController, "TankGunController");
