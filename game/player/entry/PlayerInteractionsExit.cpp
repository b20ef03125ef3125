// The entry manager's exits by kind, death in a vehicle and the instant seat changes.

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/input/Controls.h"
#include "game/missions/GameEventManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/VehicleController.h"

namespace game {

namespace {

// The length of the whole velocity vector, so sliding sideways or falling counts as speed too. A
// vehicle without a body reads 0.
float SpeedOf(DrivableVehicle& vehicle) {
    engine::Body* body = vehicle.MainRigidbody();
    return body ? glm::length(body->Velocity()) : 0.f;
}

// Keeps only the yaw of the transform's rotation.
void KeepYaw(engine::Transform& t) { t.SetEulerAngles(glm::vec3(0.f, t.EulerAngles().y, 0.f)); }

void SetCurrentConfiguration(CameraManager& cameras, const std::string& name) {
    if (CameraMode* mode = cameras.GetCurrentCameraMode()) mode->SetCameraConfigMode(name);
}

void RefreshQwestArrow() {
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
}

}  // namespace

// --- the get-out button ----------------------------------------------------------------------

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    // This gate also proves that `LastDrivableVehicle` is live, which is why `vehicleRef` is used
    // below without a check of its own. It refuses while the hero is still being moved into the
    // seat.
    if (!IsPossibleGetOut()) return;
    // The exit runs game code that may destroy the vehicle, the hero or this manager, so all three
    // are held as references that can be asked again afterwards.
    const engine::Ref<DrivableVehicle> vehicleRef = LastDrivableVehicle;
    const engine::Ref<game::Player> heroRef(Player());
    const engine::Ref<PlayerInteractionsManager> self(this);
    if (!heroRef.Live()) return;
    // Leaving an animal by any button ends the hub's ride as the ride button does.
    if (vehicleRef->GetComponent<AnimalSpecific>())
        if (GameManager* hub = GameManager::Instance(); hub && hub->RidingAnimal()) {
            // The hub's call can end any of the three objects, so they are checked again before
            // the plain C++ references below are bound to them.
            hub->GetOutOnAnimal();
            if (!self.Live() || !vehicleRef.Live() || !heroRef.Live()) return;
        }
    DrivableVehicle& vehicle = *vehicleRef;
    game::Player& hero = *heroRef;
    // Deep water overrides the vehicle's kind: every vehicle takes this one path. The hero is
    // unparented with his world position kept, and afterwards only his yaw is kept, so the tilt of
    // a sinking vehicle does not stay on him.
    if (vehicle.DeepInWater) {
        hero.GetTransform().SetParent(nullptr, true);
        ResetCharacterHipsParent();
        ShowRootModel(true);
        hero.GetInOutVehicle(false, false, &vehicle, true);
        if (game::Player* still = heroRef.Live()) KeepYaw(still->GetTransform());
    } else {
        const VehicleType kind = vehicle.GetVehicleType();
        if (kind != VehicleType::Mech) engine::Log::Info("GetOutTo" + vehicle.carName);
        switch (kind) {
        case VehicleType::Car:
            GetInOutCar(false);
            break;
        case VehicleType::Motorbike:
            GetInOutMoto(false, isRaggdol);
            break;
        case VehicleType::Bicycle:
            ResetCharacterHipsParent();
            SwitchSkeletons(false, true);
            hero.GetInOutVehicle(false, false, &vehicle, false);
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            ResetCharacterHipsParent();
            ShowRootModel(true);
            hero.GetInOutVehicle(false, false, &vehicle, false);
            if (kind == VehicleType::Mech) {
                if (CameraManager* cameras = CameraManager::Instance()) SetCurrentConfiguration(*cameras, "Default");
            }
            break;
        case VehicleType::Copter:
            ResetCharacterHipsParent();
            if (auto* heli = dynamic_cast<DrivableHelicopter*>(&vehicle)) {
                // On the ground the hero steps out in the ordinary way; in the air he jumps, with
                // the helicopter's own animation length.
                if (heli->IsGrounded()) hero.GetInOutVehicle(false, false, &vehicle, false);
                else hero.JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, &vehicle);
            }
            break;
        default:
            break;
        }
    }
    // Each branch above may have destroyed the manager or the vehicle. `AfterExit` touches members
    // of both, so it runs only if they are still there.
    if (!self.Live() || !vehicleRef.Live()) return;
    AfterExit(*vehicleRef, isRaggdol);
}

// Chooses between a jump and an ordinary exit. The jump needs both a speed of at least
// `DropFromSpeedCar` and an exit animation, and it leaves the controller unstopped. A fast car
// without that animation is stopped first and left like a parked one.
void PlayerInteractionsManager::ExitCar(DrivableVehicle& vehicle, game::Player& hero) {
    VehicleController* bound = vehicle.controller.Get();
    // Read before `StopVehicle` runs, so the answer describes the car as it was when the exit
    // began. A car without a controller counts as one that does not allow the exit.
    const bool noExit = !bound || !bound->EnabledToExit();
    if (SpeedOf(vehicle) >= DropFromSpeedCar && vehicle.HasExitAnimation()) {
        ResetCharacterHipsParent();
        hero.JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, &vehicle);
        return;
    }
    const engine::Ref<game::Player> heroRef(&hero);
    if (bound) bound->StopVehicle(true);
    ResetCharacterHipsParent();
    if (game::Player* still = heroRef.Live()) still->GetInOutVehicle(false, false, &vehicle, noExit);
    if (game::Player* still = heroRef.Live()) KeepYaw(still->GetTransform());
}

// The speed is sorted by two limits. Below `DropFromSpeedMoto` the bike is stopped and left
// normally; from there on the hero jumps, and from `DropFromSpeedFastMoto` on the jump also gets
// true as its third argument. A ragdoll exit takes the lower branch at whatever speed.
void PlayerInteractionsManager::ExitMoto(DrivableVehicle& vehicle, game::Player& hero, bool isRagdoll) {
    const float speed = SpeedOf(vehicle);
    if (speed >= DropFromSpeedMoto && !isRagdoll) {
        hero.GetTransform().SetParent(nullptr, true);
        ResetCharacterHipsParent();
        hero.ResetRotation();
        const engine::Ref<DrivableVehicle> vehicleRef(&vehicle);
        hero.JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true, false, false,
                                &vehicle);
        if (DrivableVehicle* still = vehicleRef.Live()) {
            // `GetInOutMoto` froze the roll to keep the bike upright for its rider. Lifting the
            // constraint lets the abandoned bike topple.
            if (engine::Body* body = still->MainRigidbody()) body->SetConstraints(engine::BodyConstraints::None);
        }
        return;
    }
    ResetCharacterHipsParent();
    hero.ResetRotation();
    vehicle.StopVehicle();
    hero.GetInOutVehicle(false, false, &vehicle, isRagdoll);
}

void PlayerInteractionsManager::CameraOnHero() {
    CameraManager* cameras = CameraManager::Instance();
    game::Player* hero = Player();
    if (cameras && hero) cameras->SetCameraTarget(&hero->GetTransform());
}

void PlayerInteractionsManager::SwitchRadio(const DrivableVehicle* vehicle, bool on) {
    RadioManager* radio = RadioManager::Instance();
    // A vehicle without a radio leaves the radio manager alone in both directions, so getting out
    // of one does not switch anything off.
    if (!radio || !VehicleHasRadio(vehicle)) return;
    if (on) radio->EnableRadio();
    else radio->DisableRadio();
}

// The common end of the exits that go through `GetOutFromVehicle`. The radio, camera and controls
// go back to walking first, then the vehicle and the hero are told, and the seat flags fall last.
// Code called on the way therefore still sees `inVehicle` as true.
void PlayerInteractionsManager::AfterExit(DrivableVehicle& exited, bool isRaggdol) {
    const engine::Ref<DrivableVehicle> vehicleRef(&exited);
    SwitchRadio(&exited, false);
    // A death in the seat keeps the dead camera it has just switched to.
    if (CameraManager* cameras = CameraManager::Instance(); cameras && !dyingInCar) {
        cameras->SetMode(cameras->ActivateModeOnStart.Get(), false);
        SetCurrentConfiguration(*cameras, "Default");
    }
    if (!isRaggdol) CameraOnHero();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (DrivableVehicle* vehicle = vehicleRef.Live()) vehicle->GetOut();
    // The hero is looked up again and the vehicle checked again, because `GetOut` just above may
    // have removed either.
    if (game::Player* hero = Player(); hero && vehicleRef.Live()) hero->ProceedDriverStatus(vehicleRef.Get(), false, 0.f);
    if (DrivableVehicle* vehicle = vehicleRef.Live(); vehicle && vehicle->IsAbleToEnter())
        SwitchInOutVehicleButtons(true, false, true);
    // Sends later button requests down the delayed path as well, until `SetButtonsLater` clears
    // it. Without it the candidate timer could show the get-in button at once, right after the
    // exit.
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
}

// --- death in a vehicle --------------------------------------------------------------------------

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    const engine::Ref<PlayerInteractionsManager> self(this);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        // Set before the call, so the flag is already true while `OnPlayerDie` runs.
        deaths->dieInCar = true;
        deaths->OnPlayerDie();
    }
    if (!self.Live()) return;
    if (CameraManager* cameras = CameraManager::Instance(); cameras && cameras->cameraModes.contains(Modes::Type::Dead))
        cameras->SetMode(Modes::Type::Dead, false);
    // `IsPossibleGetOut` refuses while this flag is set, so a death in the middle of the seating
    // would otherwise leave the hero in the vehicle.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    const engine::Ref<game::Player> heroRef(Player());
    // A transformer hero leaves through the instant exit and gets none of the jump or ragdoll
    // handling below.
    if (heroRef.Live() && heroRef->IsTransformer) {
        InstantExitVehicle();
        return;
    }
    const engine::Ref<DrivableVehicle> vehicleRef = LastDrivableVehicle;
    // Raised for this one call, so that `AfterExit` does not replace the camera mode. It is
    // lowered only after checking that the manager survived, since it is a member.
    dyingInCar = true;
    GetOutFromVehicle(false);
    if (!self.Live()) return;
    dyingInCar = false;
    DrivableVehicle* vehicle = vehicleRef.Live();
    game::Player* hero = heroRef.Live();
    if (!self.Live() || !vehicle || !hero) return;
    // The ordinary exit has already run; this adds the fall of a dead hero. Cars use the jump with
    // false as its first argument, where a living hero's jump passes true, and with a length of 0
    // when there is no exit animation. Motorbikes, copters and bicycles turn him into a ragdoll
    // directly. A tank or a mech needs nothing more.
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
        ResetCharacterHipsParent();
        hero->JumpOutFromVehicle(false, vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.f, true, false,
                                 false, false, vehicle);
        break;
    case VehicleType::Motorbike:
    case VehicleType::Copter:
        hero->GetTransform().SetParent(nullptr, true);
        ResetCharacterHipsParent();
        hero->ReplaceOnRagdoll(false, false);
        break;
    case VehicleType::Bicycle:
        SwitchSkeletons(false, true);
        hero->ReplaceOnRagdoll(false, false);
        break;
    default:
        break;
    }
}

// --- instant seat changes ------------------------------------------------------------------------

void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer) {
    // Puts the hero in the seat with no walk to the door and without asking `EntryAllowed`, so the
    // caller decides whether the entry makes sense.
    game::Player* heroNow = Player();
    if (!vehicle || !heroNow) return;
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    const engine::Ref<game::Player> heroRef(heroNow);
    LastDrivableVehicle.Reset(vehicle);
    SwitchRadio(vehicle, true);
    skeletonOfCharacter.Reset(heroNow->GetMetarig());
    characterHips.Reset(heroNow->GetHips());
    // A transformer is neither parented to the vehicle nor aligned to a driver's hips, and
    // `MovePlayerToVehicle` is not raised for him.
    if (!isTransformer) {
        driverHips.Reset(GetDriverHips(vehicle));
        heroNow->GetTransform().SetParent(&vehicle->GetTransform(), true);
        MoveCharacterToSitPosition(characterHips.Get(), driverHips.Get(), 1.f);
        MovePlayerToVehicle = true;
    }
    heroNow->GetInOutVehicle(true, forceEnter, vehicle, false);
    if (DrivableVehicle* v = vehicleRef.Live(); v && heroRef.Live()) v->Drive(heroRef.Get());
    if (DrivableVehicle* v = vehicleRef.Live(); v && heroRef.Live()) heroRef->ProceedDriverStatus(v, true, 0.f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    // From here on `ChooseVehicle` returns at once, so the timer cannot point
    // `LastDrivableVehicle` at another vehicle while the hero drives.
    inVehicle = true;
    RefreshQwestArrow();
}

void PlayerInteractionsManager::InstantExitVehicle() {
    game::Player* heroNow = Player();
    // The vehicle is found through the hero's parent transform, not through `LastDrivableVehicle`.
    // A hero without a parent is not seated, and nothing happens. If the parent carries no
    // `DrivableVehicle`, the hero is still detached and the flags are still reset, with
    // `LastDrivableVehicle` left empty.
    engine::Transform* parent = heroNow ? heroNow->GetTransform().Parent() : nullptr;
    if (!parent) return;
    const engine::Ref<game::Player> heroRef(heroNow);
    DrivableVehicle* vehicle = parent->Owner().GetComponent<DrivableVehicle>();
    LastDrivableVehicle.Reset(vehicle);
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    if (VehicleController* bound = vehicle ? vehicle->controller.Get() : nullptr) bound->StopVehicle(true);
    ResetCharacterHipsParent();
    heroNow->GetTransform().SetParent(nullptr, true);
    SwitchSkeletons(false, true);
    heroNow->GetInOutVehicle(false, false, vehicle, false);
    if (game::Player* hero = heroRef.Live()) hero->ResetRotation();
    SwitchRadio(vehicleRef.Get(), false);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(cameras->ActivateModeOnStart.Get(), false);
    CameraOnHero();
    Controls::SetControlsByType(ControlsType::Character);
    if (DrivableVehicle* v = vehicleRef.Live()) {
        v->GetOut();
        if (game::Player* hero = heroRef.Live()) hero->ProceedDriverStatus(v, false, 0.f);
    }
    // No button is switched here. The next request from the candidate timer finds this flag set
    // and waits before it shows anything.
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
}

}  // namespace game
