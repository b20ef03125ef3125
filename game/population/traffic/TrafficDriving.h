#pragma once
// The arithmetic of a traffic car's driver, apart from the car: its cruise speed, the speed it
// wants now, which way it pushes and whether that brakes, how far its sensor reaches, when it
// honks and when the car may leave play. Speeds are km/h where named so, else m/s.

#include <cstdint>

namespace game::traffic_driving {

constexpr float KmhToMs = 0.2777778f;
// Within this distance of the point it heads for, a car keeps to that point's limit.
constexpr float SpeedLimitRange = 30.f;
constexpr float CruiseCeiling = 100.f;
// Seconds a blockage holds after its last contact; the first honk and the range of the later.
constexpr float BlockHold = 0.3f;
constexpr float FirstHonk = 6.f;
constexpr float LaterHonkMin = 6.f, LaterHonkMax = 15.f;
// Seconds after its start during which a car placed in the active sectors is kept.
constexpr float SpawnGrace = 2.f;

// km/h: `percent` (20 to 39) of the top speed, never above 100; none for a top speed of 0.
float CruiseVel(float maxSpeed, int32_t percent);
// m/s the driver wants: 0 while blocked; the cruise speed, lowered to the limit of the point
// ahead when nearer than 30 to it.
float CurrentCruiseVel(float cruiseVel, bool roadBlocked, float distanceToPoint, float speedLimit);
// +1 to push forward, -1 backward, 0 within 0.1 m/s of the wanted speed.
int32_t ThrottleSign(float wanted, float speed);
// Pushing against the way the car rolls (no push counts as forward).
bool IsBraking(int32_t throttle, float speed);
// The sensor box's depth: 1.2 s of travel, at least 2.
float SensorDepth(float speed);
// The steering's weakening with speed: 1 standing, 0 at 1.2 times the top speed; 1 for a car
// without a top speed.
float SteerGain(float speed, float maxSpeed);
// Whether the car may leave play: outside the active sectors, out of view, and either past
// its first 2 s or started outside the active sectors already.
bool MayLeave(bool inActiveSector, bool inView, float sinceStart, bool startInActiveSector);

// The horn of a blocked car: held at 6 s while the way is free; while blocked it counts down
// and honks below 0, then waits a random 6 to 15 s.
struct Klaxon {
    float timeout = 0.f;
    // One frame; true when the horn sounds. `next` gives the wait after a honk.
    template <class NextWait>
    bool Tick(bool blocked, float dt, NextWait next) {
        if (!blocked) {
            timeout = FirstHonk;
            return false;
        }
        timeout -= dt;
        if (timeout >= 0.f) return false;
        timeout = next();
        return true;
    }
};

}  // namespace game::traffic_driving
