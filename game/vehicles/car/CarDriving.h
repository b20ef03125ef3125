#pragma once
// The arithmetic of driving a car, apart from the bodies it acts on: the top speed with the
// hero's stat, when the throttle counts as braking and when the engine may still push, the
// seven gears with their shift pause and the surge after an up-shift, and the engine pitch
// that follows the gear and the speed. Speeds are in km/h.

#include <cstdint>

namespace game {

// A throttle against the direction of travel brakes; the speed counts in whole km/h, so
// nothing brakes below 1 km/h.
bool IsBrakingThrottle(float vertical, float speed);

// Whether the engine still pushes: below the top speed of the direction of travel, or with a
// throttle against the motion (braking applies at any speed).
bool DriveForcesApply(float speed, float throttle, float maxForward, float maxReverse);

// The top speed: `maxSpeed` (halved in reverse) times the hero's stat factor.
float CalcMaxSpeed(float maxSpeed, bool isReverse, float statFactor);

// The gearbox's state, the car controller's own fields.
struct CarGears {
    int32_t& currGear;
    float speedToNextGear;  // speed span of one gear
    float& gearEffect;
    float& shiftGearTimer;
    float shiftGearTimeOut;
};

// One gear step of `dt` seconds: the pause after a shift runs down first; then, with throttle
// and motion, a stop or reverse drops to gear 0, a speed past the gear's top goes one up (the
// engine surges at half force, eased back to full), half a gear below its bottom one down.
// Gears run 0 to 6. A car without a top speed (no gear span) never shifts.
void ShiftGears(CarGears gears, float throttle, float speed, float dt);

// The band the engine pitch keeps in for the gear and the smoothed speed.
struct PitchBand {
    float min = 0.f;
    float target = 0.f;
    float max = 0.f;
};
PitchBand EnginePitchBand(float pitchOffset, int32_t gear, float averageSpeed, float speedToNextGear);

// One pitch step: idle (or braking) eases down to the band's bottom and marks the pitch as
// coming back; coming back eases up to the target inside the band until within 0.01; on the
// ground it sits at the target, in the air it drifts to half the top.
float NextEnginePitch(float pitch, bool& reducePitch, const PitchBand& band, float throttle, bool isBraking,
                      bool onGround, float dt);

}  // namespace game
