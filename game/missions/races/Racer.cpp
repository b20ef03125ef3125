/*
 * Builds race entrants and ranks two of them, a later field counting only when the earlier ones
 * tie.
 */
#include "game/missions/races/Racer.h"

#include <utility>

#include "game/vehicles/DrivableVehicle.h"

namespace game {

Racer::Racer(DrivableVehicle* vehicle, std::string name) : drivableVehicle(vehicle), driverName(std::move(name)) {}

int32_t Racer::CompareTo(const Racer& other) const {
    if (lap != other.lap) return lap > other.lap ? -1 : 1;
    if (waypointIndex != other.waypointIndex) return waypointIndex > other.waypointIndex ? -1 : 1;
    // The direction flips here: less distance left is better, so 5 m ranks ahead of 12 m.
    if (distanceToPoint != other.distanceToPoint) return distanceToPoint < other.distanceToPoint ? -1 : 1;
    return 0;
}

}  // namespace game
