#pragma once
// The trigger of the garage bay. It keeps the vehicles standing in it and brings a newly
// chosen vehicle in once the bay is free: the player not sitting in the bay's vehicle, that
// vehicle not driven away, nobody and nothing else standing in it; parked vehicles there are
// cleared away first. Until then the choice waits and is tried again every second.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class SceneObject;
}

namespace game {

class ControlableObjectRespawner;
class VehicleSource;

class GarageSensor : public engine::Component {
public:
    engine::Ref<ControlableObjectRespawner> GarageRespawner;
    std::vector<engine::Ref<VehicleSource>> enteredVehicles;
    std::vector<engine::Ref<VehicleSource>> toRemove;
    // Something that is not a vehicle stood in the bay during the last second.
    bool garageOccupied = false;
    // A chosen vehicle waits for the bay to come free.
    bool spawnRequest = false;
    engine::Ref<engine::SceneObject> newVehicle;

    // The last sensor created.
    static GarageSensor* Instance() { return instance.Live(); }

    // Brings the vehicle in now if the bay is free, else has it wait (the respawner already
    // holds it as its template).
    void SpawnNewVehicle(engine::SceneObject* vehicleTemplate);
    // Whether the bay is free, clearing the parked vehicles out of it.
    bool CheckSpawnAvaible();

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("GarageRespawner", &GarageSensor::GarageRespawner);
    }

private:
    void SlowUpdate();
    bool Listed(const VehicleSource* source) const;

    static inline engine::Ref<GarageSensor> instance;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

}  // namespace game
