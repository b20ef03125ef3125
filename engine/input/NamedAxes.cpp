/*
 * Keeps a smoothed value, a raw value and button flags for each named entry. SetEntries sizes
 * live_ to match entries_, Advance updates both by shared index once a frame, and the getters
 * combine the entries of one name through AnyEntry. Reading leaves the values alone, but an
 * unknown name is remembered in reported_ so that it is logged once.
 */
#include "engine/input/NamedAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

// Keeps the default gravity and sensitivity of 1000: a 1/60 s frame allows a step of about 16.7,
// so the value gets from 0 to 1 in a single frame.
NamedAxis NamedAxes::KeyButton(const char* name, KeyCode key, KeyCode alt) {
    NamedAxis a;
    a.name = name;
    a.positiveKey = key;
    a.altPositiveKey = alt;
    return a;
}

std::vector<NamedAxis> NamedAxes::DesktopPresets() {
    auto keys = [](const char* name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
        NamedAxis a;
        a.name = name;
        a.negativeKey = neg;
        a.positiveKey = pos;
        a.altNegativeKey = altNeg;
        a.altPositiveKey = altPos;
        // At 3 units per second a held key takes about a third of a second to go from 0 to 1, and
        // as long to fall back.
        a.gravity = 3.f;
        a.sensitivity = 3.f;
        a.snap = true;
        return a;
    };
    auto mouse = [](const char* name, int axis) {
        NamedAxis a;
        a.name = name;
        a.source = AxisSource::MouseMovement;
        a.mouseAxis = axis;
        a.gravity = 0.f;
        // With no dead zone even the slightest movement is reported. A movement of 20 reads as 2
        // with the sensitivity below.
        a.dead = 0.f;
        a.sensitivity = 0.1f;
        return a;
    };
    return {
        keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        KeyButton("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        KeyButton("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        KeyButton("Fire3", KeyCode::LeftShift, KeyCode::Mouse2),
        KeyButton("Jump", KeyCode::Space),
        mouse("Mouse X", 0),
        mouse("Mouse Y", 1),
        mouse("Mouse ScrollWheel", 2),
        KeyButton("Submit", KeyCode::Return, KeyCode::KeypadEnter),
        KeyButton("Cancel", KeyCode::Escape),
    };
}

NamedAxes::NamedAxes() { SetEntries(DesktopPresets()); }

void NamedAxes::SetEntries(std::vector<NamedAxis> entries) {
    entries_ = std::move(entries);
    live_.assign(entries_.size(), Live{});
    // A name still absent from the new entries is logged again on its next read.
    reported_.clear();
}

void NamedAxes::ResetValues() {
    for (Live& l : live_) l = Live{};
}

void NamedAxes::Advance(const AxisInputs& in, float dt) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const NamedAxis& a = entries_[i];
        Live& l = live_[i];
        if (a.source == AxisSource::MouseMovement) {
            const float d = a.mouseAxis == 0 ? in.mouseDelta.x : a.mouseAxis == 1 ? in.mouseDelta.y : in.scrollDelta.y;
            // Not multiplied by dt, because the movement is already a whole frame's amount. The
            // button flags are not touched, so a mouse entry never reads as a held button.
            l.raw = l.value = d * a.sensitivity * (a.invert ? -1.f : 1.f);
            continue;
        }
        const bool pos = in.keys.Held(a.positiveKey) || in.keys.Held(a.altPositiveKey);
        const bool neg = in.keys.Held(a.negativeKey) || in.keys.Held(a.altNegativeKey);
        // Opposite keys held together cancel to 0, and the value then falls back at gravity.
        float target = float(pos) - float(neg);
        if (a.invert) target = -target;
        l.raw = target;
        if (target != 0.f) {
            // The product is negative only when value and target have opposite signs. At 0.6 with
            // target -1, a snapping axis restarts from 0 and, at sensitivity 3 and a 1/60 s frame,
            // ends at -0.05 instead of 0.55.
            if (a.snap && l.value * target < 0.f) l.value = 0.f;
            l.value = Scalar::MoveTowards(l.value, target, a.sensitivity * dt);
        } else {
            l.value = Scalar::MoveTowards(l.value, 0.f, a.gravity * dt);
        }
        // Only the positive keys drive the button flags; the negative keys and invert play no
        // part.
        l.held = pos;
        l.down = in.keys.WentDown(a.positiveKey) || in.keys.WentDown(a.altPositiveKey);
        l.up = in.keys.WentUp(a.positiveKey) || in.keys.WentUp(a.altPositiveKey);
    }
}

// Visits every entry of the name rather than stopping at the first, since names may be shared. The
// callback gathers its result in the caller's locals, and its return value is ignored.
template <class F>
bool NamedAxes::AnyEntry(std::string_view name, F&& test) const {
    bool found = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name != name) continue;
        found = true;
        test(entries_[i], live_[i]);
    }
    if (!found) ReportUnknown(name);
    return found;
}

void NamedAxes::ReportUnknown(std::string_view name) const {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    Log::Error("Input: no axis or button named \"" + std::string(name) + "\"; it reads as 0");
}

// Does not log a miss, so VirtualInput::DeviceHas can probe a name before reading it.
bool NamedAxes::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const NamedAxis& a) { return a.name == name; });
}

float NamedAxes::GetAxis(std::string_view name) const {
    float best = 0;
    AnyEntry(name, [&](const NamedAxis& a, const Live& l) {
        const float v = std::fabs(l.value) < a.dead ? 0.f : l.value;
        // Compares magnitudes but keeps the sign: 0.4 and -0.7 give -0.7. On a tie the earlier
        // entry wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    });
    return best;
}

float NamedAxes::GetAxisRaw(std::string_view name) const {
    float best = 0;
    AnyEntry(name, [&](const NamedAxis&, const Live& l) {
        if (std::fabs(l.raw) > std::fabs(best)) best = l.raw;
    });
    return best;
}

bool NamedAxes::GetButton(std::string_view name) const {
    bool any = false;
    AnyEntry(name, [&](const NamedAxis&, const Live& l) { any = any || l.held; });
    return any;
}

bool NamedAxes::GetButtonDown(std::string_view name) const {
    bool any = false;
    AnyEntry(name, [&](const NamedAxis&, const Live& l) { any = any || l.down; });
    return any;
}

bool NamedAxes::GetButtonUp(std::string_view name) const {
    bool any = false;
    AnyEntry(name, [&](const NamedAxis&, const Live& l) { any = any || l.up; });
    return any;
}

}  // namespace engine
