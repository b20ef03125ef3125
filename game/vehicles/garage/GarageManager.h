#pragma once
// The player's garage: the bay by the spawn where the vehicle he chose in the store stands
// ready, the further vehicle spots and the gun pick-ups that are put back when he is
// resurrected. The choice is stored ("MainVehicle", the item's identifier) and read at the
// start of the scene and at each resurrection, so it outlasts both; with nothing stored, or a
// stored identifier that names no vehicle, the bay holds the default vehicle.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/progress/equipping/VehicleGarage.h"

namespace engine {
class SceneObject;
}

namespace game {

class ControlableObjectRespawner;
class GarageSensor;
class GameItemVehicle;

class GarageManager : public VehicleGarage {
public:
    // The catalogue item of the vehicle the bay holds until the player chooses another.
    static constexpr int32_t DefaultVehicleId = -65139884;
    // The profile value of the chosen vehicle's identifier.
    static constexpr const char* MainVehicleKey = "MainVehicle";

    engine::Ref<ControlableObjectRespawner> MainRespawner;
    std::vector<engine::Ref<ControlableObjectRespawner>> AllVehiclesRespawner;
    std::vector<engine::Ref<engine::SceneObject>> guns;
    engine::Ref<game::GarageSensor> GarageSensor;

    // The scene's garage, or none.
    static GarageManager* Instance();

    // The stored choice (else the default vehicle) into the bay at once.
    void ResetVehicle() override;
    // Stores the choice and has the bay take it as soon as it is free; nothing when it is the
    // bay's vehicle already.
    void SetVehicle(GameItemVehicle* vehicle) override;
    // Every further spot gets a fresh vehicle, and the gun pick-ups come back.
    void ResetLuxuryVehicle() override;
    bool Keeps(const GameItemVehicle& vehicle) const override;

    // The identifier of the stored choice, the default vehicle's without one.
    static int32_t MainVehicleId();

    void OnCreate() override;
    void OnDestroy() override;
    // The first frame puts the stored choice in the bay.
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MainRespawner", &GarageManager::MainRespawner);
        v.Field("AllVehiclesRespawner", &GarageManager::AllVehiclesRespawner);
        v.Field("guns", &GarageManager::guns);
        v.Field("GarageSensor", &GarageManager::GarageSensor);
        v.Method("ResetVehicle", &GarageManager::ResetVehicle);
        v.Method("ResetLuxuryVehicle", &GarageManager::ResetLuxuryVehicle);
    }
};

}  // namespace game
