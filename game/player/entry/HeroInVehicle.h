#pragma once
// Whether the hero is in a vehicle, for the parts of the game that only need to know that
// (models hidden from the driver's view, the level-up effect, the radio). Read from the
// vehicle-entry manager's seat flags; without an entry manager the hero is on foot.

namespace game {

class DrivableVehicle;

// From getting in to getting out (`inVehicle`).
bool PlayerInVehicle();

// Seated, the hero's bones aligned to the seat (`sitInVehicle`).
bool PlayerSitsInVehicle();

// Whether the vehicle plays the radio while the hero drives it: its specifics template says
// so; a vehicle without one has no radio.
bool VehicleHasRadio(const DrivableVehicle* vehicle);

// In a vehicle whose kind plays the radio.
bool PlayerVehicleHasRadio();

}  // namespace game
