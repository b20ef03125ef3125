#pragma once
// The NPC seated in a vehicle: a passenger model the traffic AI drives with. When the hero
// takes the vehicle, the NPC leaves it (thrown out when the hero pulls him out); a vehicle that
// sinks throws him out as a ragdoll.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/player/factions/Faction.h"

namespace game {

class DrivableVehicle;
class DriverStatus;
class HitEntity;

class DummyDriver : public engine::Component {
public:
    // The seated model issued from the pool.
    engine::Ref<engine::SceneObject> DriverModel;
    // The NPC model seated here; its status gives the driver's health, defence and faction.
    engine::Ref<engine::SceneObject> DriverNPC;
    bool DriverDead = false;
    // A driver model is present.
    bool HaveDriver = false;
    // The driver sits (set when he is seated, cleared when he leaves).
    bool IsSeated = false;

    // The status standing for the seated driver's health; none until a hit box is issued.
    engine::Ref<game::DriverStatus> DriverStatus;
    // The vehicle driven.
    engine::Ref<DrivableVehicle> localDrivableVehicle;
    bool driverOnVehicle = false;

    // Seats the driver in the vehicle (the traffic manager, when it spawns a car): the vehicle
    // knows its seated NPC.
    void InitDriver(DrivableVehicle* drivableVehicle);
    // Releases the seat.
    void DeInitDriver();
    // The side the seated driver is on: his status's, else that of the NPC he gets out as.
    game::Faction DriverFaction() const;

    // When a driver sits here, he leaves the vehicle (thrown out when forced) and turns on
    // the disturber.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // Throws the seated NPC out as a ragdoll pushed along the direction.
    void DropRagdoll(HitEntity* disturber, const glm::vec3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);
    // The seated driver died.
    void DriverDie();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DriverModel", &DummyDriver::DriverModel);
        v.Field("DriverNPC", &DummyDriver::DriverNPC);
        v.Field("DriverDead", &DummyDriver::DriverDead);
        v.Field("HaveDriver", &DummyDriver::HaveDriver);
    }
};

}  // namespace game
