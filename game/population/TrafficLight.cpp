/*
 * Works out the colour from the game clock instead of counting a timer down. OnCreate checks the
 * list and prepares the sweep times, OnEnable shows whatever colour the clock gives, and each
 * physics step evaluates again and calls SwitchOn when the colour differs. Both stay idle unless
 * OnCreate left `usable` set.
 */
#include "game/population/TrafficLight.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::TrafficLight, "TrafficLight");

namespace game {

namespace {

float Clock() { return float(engine::Time::GameTime()); }

}  // namespace

bool TrafficLight::CheckList() {
    if (LightAndObjects.empty()) {
        engine::Log::Error("Traffic light " + Owner().Name() + " has no colours; it stays off");
        return false;
    }
    // Evaluate walks the list by index, so each colour's enum value must equal its place.
    for (size_t i = 0; i < LightAndObjects.size(); ++i)
        if (int32_t(LightAndObjects[i].TrafficLight) != int32_t(i)) {
            engine::Log::Error("Traffic light " + Owner().Name() + ": its colours are not in the order red, yellow, green; it stays off");
            return false;
        }
    return true;
}

void TrafficLight::OnCreate() {
    usable = CheckList();
    if (!usable) {
        for (LightObjects& entry : LightAndObjects)
            for (const auto& ref : entry.Objects)
                if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
        return;
    }
    // Each end colour is met twice in a row, at the end of one sweep and the start of the next, so
    // each sweep holds half. Times of 10, 2 and 8 become 5, 2 and 4, a sweep of 11. This changes
    // the list in place and must run only once.
    LightAndObjects.front().ActiveTime *= 0.5f;
    LightAndObjects.back().ActiveTime *= 0.5f;
    cycleTime = 0.f;
    for (LightObjects& entry : LightAndObjects) {
        cycleTime += entry.ActiveTime;
        for (const auto& ref : entry.Objects)
            if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    }
    // Evaluate divides by the sweep time, so zero must not get through; written this way the test
    // also stops a NaN.
    if (!(cycleTime > 0.f)) {
        engine::Log::Error("Traffic light " + Owner().Name() + " has no time in any colour; it stays off");
        usable = false;
    }
}

// Even sweeps run from red when `RedFirst` is set, odd ones from the far end. With times 5, 2, 4
// and t = 12, this is sweep 1 at 1 s: green with 3 s left, or red with 4 s left when `RedFirst` is
// cleared.
void TrafficLight::Evaluate(float t, TrafficLightColor& color, bool& phase, float& left) const {
    const float phaseTime = std::fmod(t, cycleTime);
    const bool even = int64_t(std::floor(t / cycleTime)) % 2 == 0;
    phase = RedFirst ? even : !even;
    const int32_t count = int32_t(LightAndObjects.size());
    // Stands only when no entry covers `phaseTime`, which rounding can cause, as the times added
    // in reverse may fall just short of `cycleTime`.
    color = LightAndObjects[phase ? 0 : size_t(count - 1)].TrafficLight;
    left = 0.f;
    float start = 0.f;
    for (int32_t k = 0; k < count; ++k) {
        const LightObjects& entry = LightAndObjects[size_t(phase ? k : count - 1 - k)];
        if (start + entry.ActiveTime > phaseTime) {
            color = entry.TrafficLight;
            left = entry.ActiveTime - (phaseTime - start);
            return;
        }
        start += entry.ActiveTime;
    }
}

void TrafficLight::OnEnable() {
    if (!usable) return;
    const float t = Clock();
    TrafficLightColor color;
    float left = 0.f;
    Evaluate(t, color, redPhase, left);
    const engine::ObjectId self = Id();
    SwitchOn(color, t);
    // Switching objects may run code that destroys this light, so it is resolved by id before its
    // members are touched again.
    if (!engine::Object::Resolve(self)) return;
    // Replaces the full time SwitchOn stored, since the light may come on midway through a colour.
    currentSignalLength = left;
}

// The colour is read off the clock every step, as when the light was switched on: lights of
// the same timings change at the very same step, and a bounce at the end of a sweep shows the
// end colour for its whole time again, whenever the light came on.
void TrafficLight::OnPhysicsStep() {
    if (!usable || currentTrafficLight == TrafficLightColor::None) return;
    const float now = Clock();
    TrafficLightColor color;
    bool phase = redPhase;
    float left = 0.f;
    Evaluate(now, color, phase, left);
    // At a sweep's end the direction flips but the colour stays, so no objects are switched and
    // only the change time restarts.
    const bool bounced = phase != redPhase;
    redPhase = phase;
    if (color != currentTrafficLight) {
        const engine::ObjectId self = Id();
        SwitchOn(color, now);
        if (!engine::Object::Resolve(self)) return;
    } else if (bounced) {
        lastSignalChangeTime = now;
    }
    currentSignalLength = left;
}

void TrafficLight::SwitchOn(TrafficLightColor color, float at) {
    const engine::ObjectId self = Id();
    const auto setActive = [&](TrafficLightColor which, bool on) {
        // Walks a copy, so the loop stays valid if an activated object changes or destroys this
        // light; false tells the caller it is gone.
        for (const LightObjects& entry : std::vector<LightObjects>(LightAndObjects)) {
            if (entry.TrafficLight != which) continue;
            for (const auto& ref : entry.Objects) {
                if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
                if (!engine::Object::Resolve(self)) return false;
            }
        }
        return true;
    };
    // The old colour goes off first, so an object listed under both colours ends up on.
    if (currentTrafficLight != TrafficLightColor::None && !setActive(currentTrafficLight, false)) return;
    if (!setActive(color, true)) return;
    currentSignalLength = 0.f;
    for (const LightObjects& entry : LightAndObjects)
        if (entry.TrafficLight == color) currentSignalLength = entry.ActiveTime;
    currentTrafficLight = color;
    lastSignalChangeTime = at;
}

}  // namespace game
