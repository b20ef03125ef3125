#pragma once
// The force factors of the hero's kick by kind of body kicked.

namespace game {

struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.f;
    float motorcycle = 1.5f;
    float human = 5.f;
    float ragdoll = 5.f;
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;
};

}  // namespace game
