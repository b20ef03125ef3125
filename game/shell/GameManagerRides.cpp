// The hub's rides: getting on and off a ridden animal and the train. The hero has been seated
// by the vehicle entry; the hub swaps what shows and, after a moment, switches his own parts.
// A second switch before the first has applied replaces it. On an animal the ride's follow
// camera takes the view and the animal's ride input walks it; a second after he is off, the
// input goes off.

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/rides/AnimalRideInput.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

// Entries that resolve to null are passed over, so one lost object does not stop the rest of the
// list from switching.
void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool show) {
    for (const auto& ref : objects)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(show);
}

// Accepts null, which lets callers pass the result of Get() straight in.
void Enable(engine::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

// The train passes withAnimator true and switches playerAnimator; the animal passes false and
// switches animationController instead. Getting off must use the same flag as getting on: parts
// put off with (false, true) need (true, true), or the animator stays off.
void GameManager::SwitchPlayerParts(bool enabled, bool withAnimator) {
    if (withAnimator) Enable(playerAnimator.Get(), enabled);
    Enable(playerCollider.Get(), enabled);
    Enable(player.Get(), enabled);
    if (!withAnimator) Enable(animationController.Get(), enabled);
    Enable(DontGoThroughThings.Get(), enabled);
    Enable(agent.Get(), enabled);
    engine::Transform* hero = Characters.Get();
    if (auto* body = hero ? hero->Owner().GetComponent<engine::Body>() : nullptr) {
        // Both flags are the inverse of enabled. On a ride the body is kinematic, so forces do not
        // push the hero off his seat. On foot it is dynamic again, with the body's own gravity
        // off.
        body->SetUseGravity(!enabled);
        body->SetIsKinematic(!enabled);
    }
}

// --- the animal

void GameManager::GetOnAnimal() {
    ridingAnimal = true;
    HandleAnimal(true);
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* animal = entry ? entry->LastDrivableVehicle.Get() : nullptr;
    const AnimalSpecific* specific = animal ? animal->GetComponent<AnimalSpecific>() : nullptr;
    // Distance and height come from the animal when it has an AnimalSpecific, otherwise the
    // camera's own values are passed back to it.
    if (RideFollowCamera* camera = animalComponent.playerCamera.Get())
        camera->Follow(animal ? &animal->GetTransform() : nullptr, specific ? specific->defaultDistance : camera->defaultDistance,
                       specific ? specific->height : camera->height);
    // Mounted again before the last dismount's input went off: it stays on.
    CancelInvoke("DiableInput");
    // The remembered input is dropped as well, so DiableInput would find nothing to switch off.
    leftRideInput.Reset();
    if (auto* input = animal ? animal->GetComponent<AnimalRideInput>() : nullptr) input->SetEnabled(true);
    if (auto* body = animal ? animal->GetComponent<engine::Body>() : nullptr) {
        // GetOutOnAnimal leaves the animal's body kinematic, and this makes it movable again.
        // Frozen rotation keeps collisions from tipping it over.
        body->SetIsKinematic(false);
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
    }
}

void GameManager::HandleAnimal(bool on) {
    ShowAll(animalComponent.playerComponents, !on);
    ShowAll(animalComponent.animalComponents, on);
    // Without this stop a stale switch could land late. Mount at 0 s and dismount at 1 s: the
    // mount's step due at 1.5 s is dropped, and the dismount's own step runs at 2.5 s.
    StopRoutine(animalSwitch);
    animalSwitch = StartRoutine(AnimalSwitch(on));
}

// Works in two steps: the hero's parts and the vehicle component change after 1.5 s, the ride
// button and its picture at 2.5 s.
engine::Routine GameManager::AnimalSwitch(bool on) {
    co_await engine::WaitSeconds{1.5f};
    SwitchPlayerParts(!on, false);
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* animal = entry ? entry->LastDrivableVehicle.Get() : nullptr;
    // The vehicle component is off while the animal is ridden and comes back on after the
    // dismount, opposite to the ride itself.
    if (animal) animal->SetEnabled(!on);
    co_await engine::WaitSeconds{1.f};
    if (engine::Button* ride = animalComponent.getOnAnimal.Get()) ride->Owner().SetActive(on);
    // Fetched again because things may have changed during the wait. After a dismount
    // currentAnimal has normally been cleared by then, so the picture is left alone.
    entry = PlayerInteractionsManager::Instance();
    const AnimalSpecific* specific = entry ? entry->currentAnimal.Get() : nullptr;
    if (engine::Image* picture = animalComponent.animalRideBtn.Get(); picture && specific)
        picture->SetSprite(specific->getOutSprite);
}

void GameManager::GetOutOnAnimal() {
    ridingAnimal = false;
    // Hidden at once, since AnimalSwitch would get to it only 2.5 s later and the button could be
    // pressed in between.
    if (engine::Button* ride = animalComponent.getOnAnimal.Get()) ride->Owner().SetActive(false);
    HandleAnimal(false);
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* animal = entry ? entry->LastDrivableVehicle.Get() : nullptr;
    const AnimalSpecific* specific = animal ? animal->GetComponent<AnimalSpecific>() : nullptr;
    if (RideFollowCamera* camera = animalComponent.playerCamera.Get())
        camera->Follow(nullptr, specific ? specific->defaultDistance : camera->defaultDistance, specific ? specific->height : camera->height);
    if (engine::Transform* hero = Characters.Get()) {
        // With no parent, the animal's movement no longer carries him along.
        hero->SetParent(nullptr, true);
        if (auto* body = hero->Owner().GetComponent<engine::Body>()) {
            // Puts the body in its on-foot state right away. SwitchPlayerParts sets the same two
            // values again when the delayed switch runs.
            body->SetUseGravity(false);
            body->SetIsKinematic(false);
        }
    }
    entry = PlayerInteractionsManager::Instance();
    animal = entry ? entry->LastDrivableVehicle.Get() : nullptr;
    if (animal)
        if (auto* body = animal->GetComponent<engine::Body>()) body->SetIsKinematic(true);
    if (entry) entry->currentAnimal.Reset();
    // The input is remembered now because LastDrivableVehicle may name another vehicle by the time
    // DiableInput runs.
    leftRideInput.Reset(animal ? animal->GetComponent<AnimalRideInput>() : nullptr);
    // Restarts the countdown. With a dismount at 0 s and another at 0.8 s, the old call would cut
    // the input at 1 s instead of 1.8 s.
    CancelInvoke("DiableInput");
    Invoke("DiableInput", 1.f);
}

// Called by name, so the strings given to Invoke and CancelInvoke must match this spelling
// exactly.
void GameManager::DiableInput() {
    if (engine::Component* input = leftRideInput.Get()) input->SetEnabled(false);
    leftRideInput.Reset();
}

// --- the train

void GameManager::GetInTrain() {
    engine::Transform* hero = Characters.Get();
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    engine::SceneObject* button = trainComponent.getInBtn.Get();
    TrainSpecific* train = trainComponent.trainSpecific.Get();
    engine::Image* picture = button ? button->GetComponent<engine::Image>() : nullptr;
    // One handler serves both directions: this flag decides whether the call boards the train or
    // leaves it.
    if (!trainComponent.getInTrain) {
        trainComponent.getInTrain = true;
        if (picture && entry) picture->SetSprite(entry->GetInSprites.Train);
        if (engine::Transform* at = train ? train->getInTrainPos.Get() : nullptr; hero && at) hero->SetPosition(at->Position());
        // Hidden during the change-over, so a quick second press cannot turn boarding straight
        // into leaving. TrainSwitch shows it again after 1.5 s.
        if (button) button->SetActive(false);
        HandleTrain(true);
        // He is first placed at the boarding point and then attached to the driver's seat, so from
        // here on he travels with the train.
        if (engine::Transform* seat = train ? train->driver.Get() : nullptr; hero && seat) hero->SetParent(seat, true);
        if (TrainManager* driving = trainManager.Get()) driving->trainBrake = false;
        if (engine::SceneObject* events = eventSystem.Get()) events->SetActive(true);
        return;
    }
    trainComponent.getInTrain = false;
    if (picture && entry) picture->SetSprite(entry->GetOutSprites.Train);
    HandleTrain(false);
    if (hero) {
        if (engine::Transform* at = train ? train->getOutTrainPos.Get() : nullptr) hero->SetPosition(at->Position());
        hero->SetParent(nullptr, true);
    }
    if (button) button->SetActive(false);
    // Stops the train's movement along its spline once the hero has been set down and detached.
    if (engine::SplineFollower* follower = trainComponent.trainSpline.Get()) follower->SetSpeed(0.f);
    if (TrainManager* driving = trainManager.Get()) driving->GetOutOfTrain();
}

// The on-foot objects come from the animal's list, which both rides share, so editing that list
// affects the train too.
void GameManager::HandleTrain(bool on) {
    ShowAll(animalComponent.playerComponents, !on);
    ShowAll(trainComponent.trainComponents, on);
    // The train keeps its own routine handle, so this does not cancel a pending animal switch.
    StopRoutine(trainSwitch);
    trainSwitch = StartRoutine(TrainSwitch(on));
}

engine::Routine GameManager::TrainSwitch(bool on) {
    // Unlike on the animal, the parts switch before the wait; only the button is delayed.
    SwitchPlayerParts(!on, true);
    co_await engine::WaitSeconds{1.5f};
    if (engine::SceneObject* button = trainComponent.getInBtn.Get()) button->SetActive(on);
}

void GameManager::GetOutOnTrain() {
    HandleTrain(false);
    if (engine::Transform* hero = Characters.Get()) hero->SetParent(nullptr, true);
}

void GameManager::SetGetInTrigger() {
    auto* locomotion = dynamic_cast<AnimationController*>(animationController.Get());
    engine::Transform* hero = Characters.Get();
    // Falls back to the component on the hero's own object when the stored reference is empty or
    // of another type.
    if (!locomotion && hero) locomotion = hero->Owner().GetComponent<AnimationController>();
    if (locomotion) locomotion->SetGetInTrigger(VehicleType::Bicycle);
}

void GameManager::SetPlayerRigOnTrain() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    const TrainSpecific* train = trainComponent.trainSpecific.Get();
    engine::Transform* trainHip = train ? train->hip.Get() : nullptr;
    // Checked before anything moves, so a missing hip or entry manager leaves the hero's pose
    // untouched.
    if (!entry || !trainHip) return;
    // The hips are moved first and the skeleton is adjusted after that, both against the same
    // train hip.
    entry->MoveCharacterToSitPosition(entry->CharacterHips(), trainHip, 1.f);
    entry->TweakingSkeletonForAnimal(entry->CharacterHips(), trainHip, 1.f);
}

}  // namespace game
