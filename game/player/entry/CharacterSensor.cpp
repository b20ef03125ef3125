/*
 * Turns trigger contacts into calls on the vehicle-entry manager and the hub's train button. Each
 * callback searches the collider's parents, so a touch on a child part counts for the whole
 * vehicle, animal or train. Animals and the train react once, on begin and on end. Vehicles are
 * offered again on every stay callback, which refills the manager's list after it has been
 * cleared.
 */
#include "game/player/entry/CharacterSensor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/train/TrainSpecific.h"

ENGINE_REGISTER_COMPONENT(game::CharacterSensor, "CharacterSensor");

namespace game {

namespace {

void ShowTrainButton(bool show) {
    GameManager* hub = GameManager::Instance();
    if (engine::SceneObject* button = hub ? hub->trainComponent.getInBtn.Get() : nullptr) button->SetActive(show);
}

}  // namespace

Player* CharacterSensor::Hero() const { return GetComponentInParent<Player>(); }

void CharacterSensor::OnTriggerBegin(engine::Collider& other) {
    if (AnimalSpecific* animal = other.GetComponentInParent<AnimalSpecific>()) {
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) {
            entry->GetAnimalSkeleton();
            entry->GetAnimalMetaRig(animal);
            entry->currentAnimal.Reset(animal);
            if (engine::Button* getIn = entry->GetInVehicleButton.Get()) getIn->Owner().SetActive(false);
        }
    }
    if (other.GetComponentInParent<TrainSpecific>()) ShowTrainButton(true);
}

void CharacterSensor::OnTriggerEnd(engine::Collider& other) {
    if (other.GetComponentInParent<AnimalSpecific>()) {
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->currentAnimal.Reset();
    }
    if (other.GetComponentInParent<TrainSpecific>()) ShowTrainButton(false);
}

void CharacterSensor::OnTriggerStay(engine::Collider& other) {
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (!vehicle) return;
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!entry) return;
    const Player* hero = Hero();
    // Repeating this on every callback does no harm: `NewNearestVehicle` ignores a vehicle it
    // already lists, and `AddObstacle` records one only when the vehicle's own call returns true.
    if (hero && hero->MoveToCar) entry->AddObstacle(vehicle);
    else entry->NewNearestVehicle(vehicle);
}

}  // namespace game
