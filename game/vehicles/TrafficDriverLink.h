#pragma once
// What a vehicle knows of the traffic AI at its wheel: the traffic driver of the population
// hangs under the car and answers through this. The vehicle hands it back to the pool when
// someone else takes the wheel or its seated driver leaves, and removes itself through it.

namespace game {

class TrafficDriverLink {
public:
    virtual ~TrafficDriverLink() = default;
    // The car leaves play the traffic's way (back to the pool, counts given back).
    virtual void DestroyVehicle() = 0;
};

// The traffic AI among the vehicle's children goes back to the pool; nothing without one.
class DrivableVehicle;
void ReleaseTrafficDriver(DrivableVehicle& vehicle);

}  // namespace game
