// The entry manager's choice of vehicle, its entry by kind and the seating; the buttons, the
// obstacles of the walk to a door, the mission teleport and the read-outs.

#include "game/player/entry/PlayerInteractionsManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/missions/GameEventManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/SuperKick.h"
#include "game/population/metro/MetroManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/services/RewardedVideoCheck.h"
#include "game/shell/GameManager.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/vehicles/boat/Boat.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"

ENGINE_REGISTER_COMPONENT(game::PlayerInteractionsManager, "PlayerInteractionsManager");

namespace game {

namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// --- the manager -------------------------------------------------------------------------

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return FindSceneInstance(instance); }

void PlayerInteractionsManager::OnCreate() {
    // The first live manager keeps the slot and a second one does not displace it. Once the holder
    // is destroyed, `Live()` fails and a new manager may take over.
    if (!instance.Live()) instance.Reset(this);
}

void PlayerInteractionsManager::OnStart() {
    // The choice of vehicle runs on this slower timer, not on every physics step. `OnPhysicsStep`
    // drives the timer and skips it as long as it has not been created here.
    slowUpdateProc.emplace([this] { ChooseVehicle(); }, CandidatePeriod);
}

void PlayerInteractionsManager::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

game::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* players = PlayerManager::Instance();
    // Null when there is no player manager, no player, or a player of another type; callers have
    // to check.
    return players ? dynamic_cast<game::Player*>(players->Player()) : nullptr;
}

AnimationController* PlayerInteractionsManager::animationController() const {
    game::Player* hero = Player();
    return hero ? hero->GetComponent<AnimationController>() : nullptr;
}

// --- candidates ----------------------------------------------------------------------------

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
    if (!vehicle) return;
    // The sensor offers the same vehicle on every stay callback. Without this scan the list would
    // grow with copies, and the single-candidate case in `ChooseVehicle` would not be recognised.
    for (const auto& known : nearestVehicles)
        if (known.Get() == vehicle) return;
    nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::ChooseVehicle() {
    // While the hero is in a vehicle, `LastDrivableVehicle` is the one he sits in and must not be
    // replaced by a neighbour.
    if (inVehicle) return;
    // Destroyed vehicles go first, because the code below dereferences the front of the list
    // without another check.
    std::erase_if(nearestVehicles, [](const engine::Ref<DrivableVehicle>& v) { return !v.Live(); });
    game::Player* hero = Player();
    // The list is kept when interactions are merely forbidden, for example during a reload, so the
    // same vehicles can be chosen again on a later tick.
    if (nearestVehicles.empty() || !InteractionsAllowed() || !hero) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const glm::vec3 heroPosition = hero->GetTransform().Position();
    const auto distanceTo = [&](DrivableVehicle& v) { return glm::distance(heroPosition, v.GetTransform().Position()); };
    // A lone vehicle that cannot be entered does not stop here. It goes on to the general loop,
    // which can still drop it for distance.
    if (nearestVehicles.size() == 1 && nearestVehicles.front()->IsAbleToEnter()) {
        DrivableVehicle& only = *nearestVehicles.front();
        if (distanceTo(only) < distanceForDisableGetIn) {
            LastDrivableVehicle.Reset(&only);
            SwitchInOutVehicleButtons(true, false, false);
        } else {
            // Forgetting the vehicle is not final: if it is still inside the trigger, the next
            // stay callback offers it again.
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        }
        return;
    }
    // With several candidates around, the target has to stay fixed while the hero walks to its
    // door, because the seating uses whatever `LastDrivableVehicle` holds on arrival.
    if (hero->MoveToCar) return;
    // The first candidate's distance is the bar: the last one in list order that is no
    // farther than the first wins.
    const std::vector<engine::Ref<DrivableVehicle>> candidates = nearestVehicles;
    // With enterable vehicles at 4, 3 and 3.5, all within the limit, each passes the test against
    // 4, so `LastDrivableVehicle` ends on the one at 3.5.
    const float firstDistance = distanceTo(*candidates.front());
    std::vector<DrivableVehicle*> dropped;
    for (const auto& ref : candidates) {
        DrivableVehicle* candidate = ref.Live();
        if (!candidate) continue;
        const float distance = distanceTo(*candidate);
        if (distance >= distanceForDisableGetIn) {
            dropped.push_back(candidate);
        } else if (distance <= firstDistance && candidate->IsAbleToEnter()) {
            LastDrivableVehicle.Reset(candidate);
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    // Vehicles out of range are removed after the loop in one pass. The rest keep their order,
    // which matters because the front one sets the bar on the next tick.
    std::erase_if(nearestVehicles, [&](const engine::Ref<DrivableVehicle>& v) {
        return std::find(dropped.begin(), dropped.end(), v.Get()) != dropped.end();
    });
}

// --- the get-in button and the entry gate -----------------------------------------------------

void PlayerInteractionsManager::GetIntoVehicle() {
    // Sends the entry down one of two routes. Boats of the car and motorbike types, tanks and
    // mechs go straight to `InteractionWithVehicle`; the others normally get a walk target first
    // and are seated by a later call.
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    RewardedVideoCheck* check = vehicle ? vehicle->GetComponent<RewardedVideoCheck>() : nullptr;
    if (check && !check->rewardedVideoBool) {
        engine::Log::Info("Rewarded vehicle");
        // The flag is set by the reward itself (or at once without internet): a dismissed ad
        // leaves the vehicle locked.
        if (GameManager* hub = GameManager::Instance()) hub->GetInSpecialVehicle();
        return;
    }
    engine::Log::Info("Non Rewarded vehicle");
    if (!vehicle || !EntryAllowed(*vehicle)) return;
    const engine::Ref<DrivableVehicle> entered(vehicle);
    Boat* boat = vehicle->GetComponent<Boat>();
    const bool isBoat = boat && boat->isBoat;
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
        if (AnimationController* locomotion = animationController()) {
            if (engine::Animator* animator = locomotion->MainAnimator.Get()) {
                // Clears both get-out triggers, so that one still set from an earlier exit cannot
                // play over the new entry.
                animator->ResetTrigger("GetOut1");
                animator->ResetTrigger("GetOut");
            }
        }
        if (isBoat) {
            InteractionWithVehicle();
            return;
        }
        GetInOutCar(true);
        // The vehicle being entered becomes an obstacle too, so that the hero walks around its
        // body to the door. It is checked again because the call above can already run seating
        // code.
        if (DrivableVehicle* v = entered.Live()) AddObstacle(v);
        break;
    case VehicleType::Motorbike:
        if (isBoat) {
            InteractionWithVehicle();
            return;
        }
        engine::Log::Info(vehicle->Owner().Name());
        GetInOutMoto(true, false);
        if (DrivableVehicle* v = entered.Live()) AddObstacle(v);
        break;
    case VehicleType::Bicycle:
        GetInOutBike(true);
        if (DrivableVehicle* v = entered.Live()) AddObstacle(v);
        break;
    case VehicleType::Tank:
        GetInOutTank(true);
        break;
    case VehicleType::Copter: {
        const game::WaterSensor* water = vehicle->WaterSensor.Get();
        // A copter standing in water cannot be entered. One without a sensor counts as dry.
        if (water && water->InWater()) return;
        GetInOutHelicopter(true);
        if (DrivableVehicle* v = entered.Live()) AddObstacle(v);
        break;
    }
    case VehicleType::Mech:
        GetInOutMech(true);
        break;
    default:
        break;
    }
}

bool PlayerInteractionsManager::EntryAllowed(DrivableVehicle& vehicle) {
    // A boat skips every condition below, including the one that the hero stands on the ground.
    if (vehicle.GetComponent<Boat>()) return true;
    const AnimationController* locomotion = animationController();
    const game::Player* hero = Player();
    // Each condition gets a name so that a refusal can log them all. Missing objects count against
    // the entry: without an animation controller the hero is not on the ground, and without a hero
    // he is off.
    const bool tweaking = locomotion && locomotion->tweakStart;
    const bool notAble = !vehicle.IsAbleToEnter();
    const bool kicking = SuperKick::isInKickState;
    const bool notOnGround = !(locomotion && locomotion->AnimOnGround);
    const bool heroOff = !(hero && hero->IsActiveAndEnabled());
    if (!tweaking && !inVehicle && !MovePlayerToVehicle && !notAble && !kicking && !notOnGround && !heroOff)
        return true;
    engine::Log::Info("LastDrivableVehicle " + vehicle.Owner().Name());
    engine::Log::Info(std::string("animationController.tweakStart ") + Flag(tweaking));
    engine::Log::Info(std::string("inVehicle ") + Flag(inVehicle));
    engine::Log::Info(std::string("MovePlayerToVehicle ") + Flag(MovePlayerToVehicle));
    engine::Log::Info(std::string("!LastDrivableVehicle.IsAbleToEnter() ") + Flag(notAble));
    engine::Log::Info(std::string("SuperKick.isInKickState ") + Flag(kicking));
    engine::Log::Info(std::string("!animationController.AnimOnGround ") + Flag(notOnGround));
    engine::Log::Info(std::string("!Player.isActiveAndEnabled ") + Flag(heroOff));
    return false;
}

// --- entries by kind ---------------------------------------------------------------------------

void PlayerInteractionsManager::WalkTo(engine::Transform* point) {
    game::Player* hero = Player();
    if (!hero) return;
    // Beyond starting the walk, this flag makes `CharacterSensor` report vehicles as obstacles
    // instead of candidates, and it holds the choice among several candidates.
    hero->MoveToCar = true;
    hero->CarToMove.Reset(point);
}

void PlayerInteractionsManager::GetInOutCar(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    game::Player* hero = Player();
    if (!vehicle || !hero) return;
    if (!isIn) {
        ExitCar(*vehicle, *hero);
        return;
    }
    glm::vec3 offset(0.f);
    // With the door blocked there is no point to walk to, so the hero is seated at once from where
    // he stands.
    if (vehicle->IsDoorBlockedOffset(hero->BlockedLayerMask, &hero->GetTransform(), offset, true)) {
        InteractionWithVehicle();
        return;
    }
    WalkTo(vehicle->EnterFromPosition(0));
    skeletonOfCharacter.Reset(hero->GetMetarig());
    tweakTimeOut = 1.f;
}

void PlayerInteractionsManager::GetInOutMoto(bool isIn, bool isRagdoll) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    game::Player* hero = Player();
    if (!vehicle || !hero) return;
    if (!isIn) {
        ExitMoto(*vehicle, *hero, isRagdoll);
        return;
    }
    engine::Transform& t = vehicle->GetTransform();
    // The dot product is the cosine of the tilt, so 0.2 is about 78 degrees. A bike on its side
    // gives 0 and is lifted by one unit, to have room when it is turned upright; one leaning 45
    // degrees gives 0.71 and stays where it is.
    if (glm::dot(t.Up(), glm::vec3(0.f, 1.f, 0.f)) <= 0.2f) t.SetPosition(t.Position() + glm::vec3(0.f, 1.f, 0.f));
    // Looking at a point straight ahead keeps the direction the bike faces and takes out its roll.
    t.LookAt(t.Position() + t.Forward() * 2.f);
    if (engine::Body* body = vehicle->MainRigidbody()) {
        // Holds the bike upright and still, so the entry point the hero is about to walk to does
        // not move away.
        body->SetConstraints(engine::BodyConstraints::FreezeRotationZ);
        body->SetVelocity(glm::vec3(0.f));
    }
    // Point 0 serves a hero on the left of the bike and point 1 one on the right, which saves him
    // a walk around it.
    WalkTo(vehicle->EnterFromPosition(vehicle->PointOnTheLeft(hero->GetTransform().Position()) ? 0 : 1));
    tweakTimeOut = 1.f;
}

void PlayerInteractionsManager::GetInOutBike(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    // Only the entry is handled here; `GetOutFromVehicle` carries out the exit from a bicycle
    // itself. The same holds for helicopters, tanks and mechs.
    if (!vehicle || !isIn) return;
    engine::Transform& t = vehicle->GetTransform();
    const glm::vec3 euler = t.EulerAngles();
    // Removes the roll and keeps pitch and yaw: (10, 90, 75) becomes (10, 90, 0), so a fallen
    // bicycle stands up facing the same way.
    t.SetEulerAngles(glm::vec3(euler.x, euler.y, 0.f));
    if (engine::Body* body = vehicle->MainRigidbody()) body->SetConstraints(engine::BodyConstraints::FreezeRotationZ);
    WalkTo(vehicle->EnterFromPosition(0));
    tweakTimeOut = 1.f;
}

void PlayerInteractionsManager::GetInOutHelicopter(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    if (!vehicle || !isIn) return;
    engine::Transform& t = vehicle->GetTransform();
    const glm::vec3 euler = t.EulerAngles();
    t.SetEulerAngles(glm::vec3(euler.x, euler.y, 0.f));
    WalkTo(vehicle->EnterFromPosition(0));
    tweakTimeOut = 3.f;
}

void PlayerInteractionsManager::GetInAnimal(bool isIn) {
    // An animal is entered like a helicopter: its roll is removed and the hero walks to point 0.
    // `InteractionWithVehicle` later recognises it by its `AnimalSpecific` component.
    if (isIn) GetInOutHelicopter(true);
    else GetOutFromVehicle(false);
}

void PlayerInteractionsManager::GetInOutTank(bool isIn) {
    if (!isIn) return;
    // There is no walk to a door, so the model can be hidden before the seating.
    // `GetOutFromVehicle` shows it again.
    ShowRootModel(false);
    InteractionWithVehicle();
}

void PlayerInteractionsManager::GetInOutMech(bool isIn) { GetInOutTank(isIn); }

// --- seating ---------------------------------------------------------------------------------

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    return vehicle && vehicle->IsAbleToEnter();
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    // Asked again here because time may have passed since the button was pressed: a reload or a
    // massacre task that began during the walk stops the seating.
    if (!InteractionsAllowed()) {
        engine::Log::Info("Interaction not allowed");
        return;
    }
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    if (!vehicle) return;
    if (vehicle->GetComponent<AnimalSpecific>()) {
        AnimalInteraction();
        return;
    }
    // The walk is over by now, so the vehicles that were made obstacles for it are released before
    // the hero is attached to one of them.
    RemoveObstacles();
    engine::Log::Info("Interaction allowed");
    Seat(*vehicle, false);
}

void PlayerInteractionsManager::AnimalInteraction() {
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    if (!vehicle) return;
    if (AnimationController* locomotion = animationController()) locomotion->ResetTriggersForAnimal();
    RemoveObstacles();
    engine::Log::Info("Interaction allowed with animal");
    Seat(*vehicle, true);
}

// Seats the hero in a fixed order: the vehicle takes him as driver, he is parented and animated,
// his driver status follows, and only then is a former driver put out. `inVehicle` is raised near
// the end, so a seating that breaks off earlier does not count as being in the vehicle.
void PlayerInteractionsManager::Seat(DrivableVehicle& seatIn, bool animal) {
    game::Player* heroNow = Player();
    if (!heroNow) return;
    const engine::Ref<DrivableVehicle> vehicleRef(&seatIn);
    const engine::Ref<game::Player> heroRef(heroNow);
    const engine::Ref<PlayerInteractionsManager> self(this);
    // Everything below may run game code that destroys anything: go on only while the
    // vehicle, the hero and this manager live.
    const auto alive = [&] { return vehicleRef.Live() && heroRef.Live() && self.Live(); };

    game::DummyDriver* dummy = seatIn.GetComponentInChildren<game::DummyDriver>();
    const engine::Ref<game::DummyDriver> dummyRef(dummy);
    // True only for a living driver who is in place. It is read before `Drive`, so it describes
    // the vehicle as the hero found it, and both the hero and the former driver are given the same
    // answer.
    forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
    seatIn.Drive(heroNow);
    if (!alive()) return;
    // A vehicle that found no driving controller (the pool at its maximum) is not entered.
    if (!vehicleRef->controller.Get()) {
        engine::Log::Warning(vehicleRef->Owner().Name() + " has no driving controller: the hero stays on foot");
        return;
    }
    SwitchRadio(vehicleRef.Get(), true);
    // Blocks `IsPossibleGetOut` and `EntryAllowed` for as long as it stays set, so the hero can
    // neither leave nor enter anything else halfway into the seat.
    MovePlayerToVehicle = true;
    DrivableVehicle& vehicle = *vehicleRef;
    game::Player& hero = *heroRef;
    skeletonOfCharacter.Reset(hero.GetMetarig());
    characterHips.Reset(hero.GetHips());
    if (engine::Transform* hips = characterHips.Get()) {
        // The local pose of the hips is saved before the parent changes and the entry animation
        // starts; later it would be the pose of a seated hero.
        hipsRestPosition = hips->LocalPosition();
        hipsRestRotation = hips->LocalRotation();
    }
    driverHips.Reset(GetDriverHips(&vehicle));
    hero.GetTransform().SetParent(&vehicle.GetTransform(), true);
    hero.GetInOutVehicle(true, forceEnter, &vehicle, false);
    if (!alive()) return;
    // The controller is fetched again and not carried over from the check above, because
    // `GetInOutVehicle` may have changed it.
    if (VehicleController* bound = vehicleRef->controller.Get()) bound->Animate(vehicleRef.Get());
    if (!alive()) return;
    // Only a `DrivableMotorcycle` that has a dummy driver gets the delay of 2; whether that driver
    // is alive makes no difference here. Everything else passes 0.
    const float delay = dynamic_cast<DrivableMotorcycle*>(vehicleRef.Get()) && dummyRef.Get() ? 2.f : 0.f;
    if (animal) heroRef->ProceedDriverAnimalStatus(vehicleRef.Get(), true, delay);
    else heroRef->ProceedDriverStatus(vehicleRef.Get(), true, delay);
    if (!alive()) return;
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    // The former driver leaves after the hero has become the driver. On a motorbike the last
    // argument is true, which asks for a ragdoll after the animation.
    if (game::DummyDriver* npc = dummyRef.Live())
        npc->InitOutOfVehicle(forceEnter, heroRef.Get(), IsReplaceOnRagdollAfterAnimation());
    if (!alive()) return;
    inVehicle = true;
    GetInVehicleEvent(*vehicleRef);
}

void PlayerInteractionsManager::GetInVehicleEvent(DrivableVehicle& vehicle) {
    switch (vehicle.GetVehicleType()) {
    case VehicleType::Car:
    case VehicleType::Motorbike:
    case VehicleType::Bicycle:
    case VehicleType::Tank:
        engine::Log::Info("GetInto" + vehicle.carName);
        break;
    case VehicleType::Copter: {
        const game::WaterSensor* water = vehicle.WaterSensor.Get();
        // Only writes a log line. A copter in water is left out, matching the refusal in
        // `GetIntoVehicle`.
        if (!(water && water->InWater())) engine::Log::Info("GetInto" + vehicle.carName);
        break;
    }
    default:
        break;
    }
}

// --- buttons -------------------------------------------------------------------------------------

void PlayerInteractionsManager::SetButtonActive(engine::Button* button, bool active) {
    if (button) button->Owner().SetActive(active);
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    // A transformer hero leaves both buttons, and any update still pending, exactly as they are.
    if (const game::Player* hero = Player(); hero && hero->IsTransformer) return;
    engine::Button* getIn = GetInVehicleButton.Get();
    engine::Button* getOut = GetOutVehicleButton.Get();
    if (!getIn || !getOut) {
        engine::Log::Warning("GetOutButton or GetInButton is not set");
        return;
    }
    // Stored even when the buttons change later: `SetButtonsLater` reads this member after its
    // wait, so the latest request decides about the get-in button.
    currentStateForGetInButton = vehicleIn;
    if (DrivableVehicle* vehicle = LastDrivableVehicle.Live()) {
        const engine::Transform& t = getIn->GetTransform();
        if (t.ChildCount() > 0) {
            const auto* check = vehicle->GetComponent<RewardedVideoCheck>();
            // The first child of the button is shown only for a vehicle whose reward is still
            // outstanding. A vehicle without a reward check hides it.
            t.Child(0)->Owner().SetActive(check && !check->rewardedVideoBool);
        }
        SetButtonImages(*vehicle);
    }
    if (wait || outFromCar) {
        // A pending update of the same state keeps its time; a new state replaces it, so each
        // change shows 5 s after it was asked for (the candidate timer repeats its request
        // every 0.1 s).
        if (buttonsPending && pendingGetIn == vehicleIn && pendingGetOut == vehicleOut) return;
        // Suppose an exit asks for the get-in button at 0 s and a new entry asks for the get-out
        // button at 2 s. The first routine is stopped here, and the get-out button appears at 7 s.
        StopRoutine(buttonRoutine);
        buttonsPending = true;
        pendingGetIn = vehicleIn;
        pendingGetOut = vehicleOut;
        buttonRoutine = StartRoutine(SetButtonsLater(vehicleOut));
        return;
    }
    SetButtonActive(getIn, vehicleIn);
    SetButtonActive(getOut, vehicleOut);
}

engine::Routine PlayerInteractionsManager::SetButtonsLater(bool vehicleOut) {
    co_await engine::WaitSeconds{waitingTimeForVehicleButtons};
    // Cleared once the wait is over, so that a later request, even for the same state, starts a
    // new wait instead of being taken for this one.
    buttonsPending = false;
    SetButtonActive(GetInVehicleButton.Get(), currentStateForGetInButton);
    SetButtonActive(GetOutVehicleButton.Get(), vehicleOut);
    // Ends the delay that followed an exit: from now on the candidate timer switches the buttons
    // at once.
    outFromCar = false;
}

// Changes pictures only, not visibility. Cars and boats of the car type draw on the get-out
// button's own image, while the motorbike type uses the separate `bikeGetOutBtn`. Other kinds
// change only the get-in picture.
void PlayerInteractionsManager::SetButtonImages(DrivableVehicle& vehicle) {
    engine::Image* getInImage = GetInVehicleButton ? GetInVehicleButton->GetComponent<engine::Image>() : nullptr;
    engine::Image* getOutImage = GetOutVehicleButton ? GetOutVehicleButton->GetComponent<engine::Image>() : nullptr;
    const auto setIn = [&](const engine::SpritePtr& s) {
        if (getInImage) getInImage->SetSprite(s);
    };
    const bool boat = vehicle.GetComponent<Boat>() != nullptr;
    switch (vehicle.GetVehicleType()) {
    case VehicleType::Car:
        setIn(boat ? GetInSprites.Boat : GetInSprites.Car);
        if (getOutImage) getOutImage->SetSprite(boat ? GetOutSprites.Boat : GetOutSprites.Car);
        break;
    case VehicleType::Motorbike:
        if (boat) {
            setIn(GetInSprites.Boat);
            if (engine::Image* bike = bikeGetOutBtn.Get()) bike->SetSprite(GetOutSprites.Boat);
        } else if (const auto* animal = vehicle.GetComponent<AnimalSpecific>()) {
            // An animal of the motorbike type brings its own picture for getting in and leaves the
            // get-out picture untouched.
            setIn(animal->getInSprite);
        } else {
            setIn(GetInSprites.Motorbike);
            if (engine::Image* bike = bikeGetOutBtn.Get()) bike->SetSprite(GetOutSprites.Motorbike);
        }
        break;
    case VehicleType::Bicycle:
        setIn(GetInSprites.Bicycle);
        break;
    case VehicleType::Tank:
        setIn(GetInSprites.Tank);
        break;
    case VehicleType::Copter:
        setIn(GetInSprites.Copter);
        break;
    case VehicleType::Mech:
        setIn(GetInSprites.Mech);
        break;
    default:
        break;
    }
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton() {
    if (DrivableVehicle* vehicle = LastDrivableVehicle.Get()) SetButtonImages(*vehicle);
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    // Leaves the buttons and flags as a finished exit does, but does not move the hero or tell the
    // vehicle anything.
    SwitchInOutVehicleButtons(true, false, true);
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
}

// --- obstacles --------------------------------------------------------------------------------------

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
    // Only a vehicle that answers true is recorded, so `RemoveObstacles` later undoes just the
    // additions that took effect.
    if (vehicle && vehicle->AddObstacle()) vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    std::vector<engine::Ref<DrivableVehicle>> recorded;
    // The list is emptied before any vehicle is called. An obstacle added during those calls lands
    // in the fresh list and waits for the next removal.
    recorded.swap(vehiclesWithObstacles);
    for (const auto& ref : recorded)
        if (DrivableVehicle* vehicle = ref.Live()) vehicle->RemoveObstacle();
}

// --- read-outs ------------------------------------------------------------------------------------

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    return vehicle && vehicle->controller.Get();
}

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    const AnimationController* locomotion = animationController();
    // `tweakStart` and `MovePlayerToVehicle` are both tested, because `inVehicle` alone can
    // already be true while the hero is still being fitted into the seat.
    return LastDrivableVehicle.Live() && !(locomotion && locomotion->tweakStart) && inVehicle && !MovePlayerToVehicle;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    return vehicle && vehicle->GetVehicleType() == VehicleType::Motorbike;
}

bool PlayerInteractionsManager::IsPlayerInMetro() const {
    const MetroManager* metro = MetroManager::InstanceOrNull();
    return metro && metro->InMetro;
}

bool PlayerInteractionsManager::InteractionsAllowed() const {
    if (GameEventManager* events = GameEventManager::InstanceOrNull(); events && events->MassacreTaskActive)
        return false;
    game::Player* hero = Player();
    const WeaponController* weapons = hero ? hero->GetComponent<WeaponController>() : nullptr;
    // Only a ranged weapon in the middle of a reload forbids the interaction; a hero with another
    // weapon, or with none, passes.
    const auto* gun = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return !(gun && gun->IsRecharging);
}

glm::vec3 PlayerInteractionsManager::GetPlayerPosition() const {
    // The sources are tried in order: the driven vehicle, then the ragdoll's hips, because a
    // ragdoll can lie away from the hero's own transform. Without a hero the result is the origin,
    // which looks like any real position.
    if (IsDrivingAVehicle()) return LastDrivableVehicle->GetTransform().Position();
    const game::Player* hero = Player();
    if (!hero) return glm::vec3(0.f);
    if (const engine::Transform* hips = hero->GetRagdollHips()) return hips->Position();
    return hero->GetTransform().Position();
}

// --- teleport ----------------------------------------------------------------------------------------

bool PlayerInteractionsManager::TeleportPlayerToPosition(const glm::vec3& position, const glm::quat& rotation) {
    if (!Player()) return false;
    // A new request replaces one that is still waiting. True means that the teleport was started,
    // not that the hero has arrived.
    StopRoutine(teleportRoutine);
    teleportRoutine = StartRoutine(Teleport(position, rotation));
    return true;
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const glm::vec3& position) {
    // GLM takes w first, so this is the identity rotation: the hero arrives unrotated and does not
    // keep his heading.
    return TeleportPlayerToPosition(position, glm::quat(1.f, 0.f, 0.f, 0.f));
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const engine::Transform& target) {
    return TeleportPlayerToPosition(target.Position(), target.Rotation());
}

// Position and rotation are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine PlayerInteractionsManager::Teleport(glm::vec3 position, glm::quat rotation) {
    // The hero, his animation and the seat flag are read anew on each pass, so a hero who is
    // replaced during the wait is handled as well.
    const auto mustWait = [this] {
        const game::Player* hero = Player();
        const AnimationController* locomotion = animationController();
        return inVehicle || (locomotion && locomotion->IsGettingInOrOut()) || (hero && hero->CurrentRagdoll());
    };
    while (mustWait()) co_await engine::WaitSeconds{TeleportWait};
    if (game::Player* hero = Player()) {
        engine::SceneObject& body = hero->Owner();
        // He is inactive during the move and comes back only once the guard knows the new place,
        // so its first check does not span the jump.
        body.SetActive(false);
        body.GetTransform().SetPositionAndRotation(position, rotation);
        // The tunnelling guard starts afresh at the new place: the jump is not a fall through
        // whatever lies between.
        if (auto* guard = body.GetComponent<DontGoThroughThings>()) guard->SetPrevPostion(position + guard->offset);
        body.SetActive(true);
    }
    co_await engine::NextFrame{};
}

// --- small helpers -------------------------------------------------------------------------------------

void PlayerInteractionsManager::ShowRootModel(bool show) {
    game::Player* hero = Player();
    engine::SceneObject* model = hero ? hero->rootModel.Get() : nullptr;
    // If the model is the hero's own object, it is left alone: hiding it would switch off the hero
    // himself.
    if (model && model != &hero->Owner()) model->SetActive(show);
}

void PlayerInteractionsManager::HandlePlayerRgidbody() {
    // Records that a hand-back is due, so that `OnDisable` can do it early. The timer finds its
    // method by the string, which has to follow any renaming.
    bodyHandBackPending = true;
    Invoke("HandleRigidBody", 4.f);
}

void PlayerInteractionsManager::OnDisable() {
    // Hands the body back now, so that a manager disabled within the 4 seconds does not leave it
    // kinematic and the sensor off.
    if (bodyHandBackPending) HandleRigidBody();
}

void PlayerInteractionsManager::HandleRigidBody() {
    // May run twice, once from `OnDisable` and once from the timer. Each state is tested before it
    // is changed, so the second run finds nothing left to do.
    bodyHandBackPending = false;
    if (engine::Body* body = rb.Get(); body && body->IsKinematic()) body->SetIsKinematic(false);
    if (engine::SceneObject* s = sensor.Get(); s && !s->ActiveSelf()) s->SetActive(true);
}

}  // namespace game
