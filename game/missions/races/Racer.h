#pragma once
// One car in a street race, the player's or an opponent's: its vehicle, the name shown, and
// how far it has come (laps, the checkpoint it drives to, the metres left to it). Racers
// order by that progress, the one ahead first. The standings and the opponent's autopilot
// share one record.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace game {

class DrivableVehicle;

class Racer {
public:
    Racer() = default;
    Racer(DrivableVehicle* vehicle, std::string name);

    engine::Ref<DrivableVehicle> drivableVehicle;
    std::string driverName;
    int32_t lap = 0;
    int32_t waypointIndex = 0;
    float distanceToPoint = 0.f;

    DrivableVehicle* GetDrivableVehicle() const { return drivableVehicle.Get(); }
    const std::string& GetRacerName() const { return driverName; }
    int32_t GetLap() const { return lap; }
    void SetLap(int32_t value) { lap = value; }
    void SetWaypointIndex(int32_t value) { waypointIndex = value; }
    void SetDistanceToPoint(float value) { distanceToPoint = value; }

    // Below 0 when this racer is ahead of the other: more laps, then the later checkpoint,
    // then the shorter way to it; 0 when level on all three.
    int32_t CompareTo(const Racer& other) const;

    // A race's opponents as laid out: the car template and the driver's name.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("drivableVehicle", &Racer::drivableVehicle);
        v.Field("driverName", &Racer::driverName);
    }
};

}  // namespace game
