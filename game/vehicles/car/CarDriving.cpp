/*
 * Stateless arithmetic: what lasts between steps stays with the caller and is reached through the
 * references in CarGears and the reducePitch flag. ShiftGears moves at most one gear a call; the
 * gear then picks the formula in EnginePitchBand, and NextEnginePitch works inside that band.
 * Easing fractions are capped at 1, so a long step lands on its goal without overshooting.
 */
#include "game/vehicles/car/CarDriving.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int32_t kTopGear = 6;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

bool IsBrakingThrottle(float vertical, float speed) { return vertical * std::trunc(speed) < 0.f; }

bool DriveForcesApply(float speed, float throttle, float maxForward, float maxReverse) {
    if (std::abs(speed) < (speed < 0.f ? maxReverse : maxForward)) return true;
    return (throttle < 0.f && speed > 0.f) || (throttle > 0.f && speed < 0.f);
}

float CalcMaxSpeed(float maxSpeed, bool isReverse, float statFactor) {
    return (isReverse ? maxSpeed * 0.5f : maxSpeed) * statFactor;
}

void ShiftGears(CarGears g, float throttle, float speed, float dt) {
    g.shiftGearTimer -= dt;
    // Nothing below runs during the pause, so gearEffect holds the value the shift step left and
    // eases on only once the timer is out.
    if (g.shiftGearTimer > 0.f) return;
    if (std::abs(throttle) < 0.2f || std::abs(speed) < 0.1f) return;
    const float s = g.speedToNextGear;
    if (!(s > 0.f)) return;
    const int32_t gear = g.currGear;
    float rate = 1.f;
    if (speed <= 0.f && gear != 0) {
        g.currGear = 0;
        g.shiftGearTimer = g.shiftGearTimeOut;
    } else {
        rate = 1.f - 0.5f * (float(gear) / float(kTopGear) + (speed - s * float(gear - 1)) / s);
        // With a span of 30, gear 2 is entered from gear 1 above 30, left upwards above 60 and
        // downwards below 15; the overlap keeps the gears from flickering around one speed.
        if (speed > s && gear < kTopGear && speed > s * float(gear)) {
            g.currGear = gear + 1;
            g.gearEffect = 0.5f;
            g.shiftGearTimer = g.shiftGearTimeOut;
        } else if (gear >= 2 && speed + 0.5f * s < s * float(gear - 1)) {
            g.currGear = gear - 1;
            g.shiftGearTimer = g.shiftGearTimeOut;
        }
    }
    g.gearEffect = Lerp(g.gearEffect, 1.f, std::min(1.f, std::abs(rate) * dt));
}

PitchBand EnginePitchBand(float p, int32_t gear, float averageSpeed, float s) {
    PitchBand band;
    if (gear > 1) {
        band.min = p + 0.45f;
        // At 60 with a span of 30 and no offset, gear 2 gives 1.0 and gear 3 about 0.67, so the
        // pitch drops on an up-shift.
        band.target = s > 0.f ? p + averageSpeed / (s * float(gear)) : band.min;
        band.max = p + 2.f;
    } else {
        band.min = p + 0.4f;
        band.target = s > 0.f ? band.min + (std::abs(averageSpeed) / s + p) * band.min : band.min;
        band.max = p + 1.5f;
    }
    return band;
}

float NextEnginePitch(float pitch, bool& reducePitch, const PitchBand& band, float throttle, bool isBraking,
                      bool onGround, float dt) {
    const float ease = std::min(1.f, 5.f * dt);
    if (std::abs(throttle) < 0.1f || isBraking) {
        reducePitch = true;
        return Lerp(pitch, band.min, ease);
    }
    if (reducePitch) {
        const float next = std::clamp(Lerp(pitch, band.target, ease), band.min, band.max);
        if (std::abs(next - band.target) < 0.01f) reducePitch = false;
        return next;
    }
    if (onGround) return std::clamp(band.target, band.min, band.max);
    // The band's top sets both goal and rate: a top of 2 drifts towards 1, closing 0.04 of the gap
    // in a 0.02 s step.
    return Lerp(pitch, band.max * 0.5f, std::min(1.f, band.max * dt));
}

}  // namespace game
