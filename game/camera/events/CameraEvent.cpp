/*
 * Runs a trigger zone's camera change from entry to undo. OnTriggerBegin holds the entering
 * collider in cameraTrigger and calls Enter, which acts by Type and saves what the undo needs in
 * oldParam0 to oldParam2, paramChanged and changedConfig. OnFrame advances the pending tweens and
 * counts down the restore time. Exit, reached from there or from a collider leaving, reads the
 * saved state back. The saved slots hold different things for different Types, so Enter and Exit
 * have to be changed together.
 */
#include "game/camera/events/CameraEvent.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/events/CameraTrigger.h"

namespace game {

namespace {

// A saved false or 0.0 counts as filled; just the unset state and an empty string are empty.
bool IsEmpty(const CameraEvent::Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    return false;
}

// The Write overloads let the ChangeNumber template reach the right setter from the value's type
// alone.
void Write(Config& c, const std::string& mode, const std::string& key, float v) { c.SetFloat(mode, key, v); }
void Write(Config& c, const std::string& mode, const std::string& key, const engine::Vec2& v) {
    c.SetVector2(mode, key, v);
}
void Write(Config& c, const std::string& mode, const std::string& key, const engine::Vec3& v) {
    c.SetVector3(mode, key, v);
}

// Gives a reference into v, or to a static empty string when v holds another kind, so the result
// is valid either way but must not be kept past a reassignment of v.
const std::string& Text(const CameraEvent::Value& v) {
    static const std::string none;
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : none;
}

}  // namespace

// Null when the manager, its current mode or that mode's configuration is absent, so callers need
// just one test.
Config* CameraEvent::CurrentConfig() {
    CameraManager* manager = CameraManager::Instance();
    game::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    return mode ? mode->Configuration() : nullptr;
}

// The tween stores its own mode and key, so it goes on writing to the same entry if the current
// mode changes meanwhile. timeout starts at the full time and is counted down by OnFrame. T can't
// be deduced from the decltype parameters and has to be named in the call.
template <class T>
void CameraEvent::Append(Config& c, const std::string& mode, const std::string& key, const decltype(T::t0)& t0,
                         const decltype(T::t1)& t1, float time) {
    auto tween = std::make_unique<T>();
    tween->config.Reset(&c);
    tween->mode = mode;
    tween->key = key;
    tween->time = time;
    tween->timeout = time;
    tween->t0 = t0;
    tween->t1 = t1;
    tweens.push_back(std::move(tween));
}

// On the smooth path nothing is written here: the first write comes from OnFrame. `from` has no
// effect on the immediate path.
template <class V>
void CameraEvent::ChangeNumber(Config& c, const std::string& mode, const std::string& key, const V& from,
                               const V& to) {
    if (SmoothFloatParams)
        Append<ValueTween<V>>(c, mode, key, from, to, SmoothTimeout);
    else
        Write(c, mode, key, to);
}

// Prefers the configuration changed on entry while it is live, then the current mode's; with
// neither, the call does nothing. SmoothFloatParams is not consulted, so this overload and the two
// vector ones queue a tween whatever its setting.
void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time) {
    Config* c = changedConfig.Live() ? changedConfig.Live() : CurrentConfig();
    if (c) Append<FloatTween>(*c, mode, key, t0, t1, time);
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const engine::Vec2& t0,
                              const engine::Vec2& t1, float time) {
    Config* c = changedConfig.Live() ? changedConfig.Live() : CurrentConfig();
    if (c) Append<Vector2Tween>(*c, mode, key, t0, t1, time);
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const engine::Vec3& t0,
                              const engine::Vec3& t1, float time) {
    Config* c = changedConfig.Live() ? changedConfig.Live() : CurrentConfig();
    if (c) Append<Vector3Tween>(*c, mode, key, t0, t1, time);
}

void CameraEvent::OnTriggerBegin(engine::Collider& other) {
    if (!other.Owner().GetComponent<CameraTrigger>()) {
        if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
        return;
    }
    // One carrier at a time: a second marked collider neither repeats the entry nor restarts the
    // restore time.
    if (cameraTrigger) return;
    cameraTrigger.Reset(&other);
    Enter(other);
    if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
}

void CameraEvent::Enter(engine::Collider& /*other*/) {
    switch (Type) {
        case EventType::Effect: {
            EffectManager* effects = EffectManager::Instance();
            game::CameraEffect* effect = effects ? effects->Create(CameraEffect) : nullptr;
            if (effect)
                effect->Play();
            else
                engine::Log::Warning("Camera event '" + Owner().Name() + "' has no camera effect to play");
            break;
        }
        case EventType::ConfigParam: {
            Config* c = CurrentConfig();
            if (!c || StringParam0.empty()) break;
            changedConfig.Reset(c);
            EnterConfigParam(*c);
            break;
        }
        case EventType::ConfigMode: {
            Config* c = CurrentConfig();
            if (!c || StringParam0.empty()) break;
            changedConfig.Reset(c);
            // Read ahead of the switch, because Exit needs the name that was current before it.
            oldParam0 = c->GetCurrentMode();
            if (c->GetCurrentMode() != StringParam0) paramChanged = c->SetCameraMode(StringParam0);
            break;
        }
        case EventType::LookAt: {
            // At least one flag must be set, and each set flag needs its object live. With
            // LookAtFrom on and LookAtTo off, just LookAtFromObject is checked.
            const bool ready = (LookAtFrom || LookAtTo) && (!LookAtFrom || LookAtFromObject.Live()) &&
                               (!LookAtTo || LookAtToObject.Live());
            CameraManager* manager = CameraManager::Instance();
            game::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
            // Here the slot holds a Modes::Type, not a string; Exit relies on that to recognise
            // it.
            if (ready && mode) oldParam0 = mode->Type();
            break;
        }
        case EventType::CustomMessage:
            if (!StringParam0.empty()) Send(StringParam0);
            break;
    }
}

// Saves the mode name in oldParam2, the key in oldParam0 and the old value in oldParam1 before
// writing. The mode name is needed because the configuration may have another mode current by the
// time of the undo.
void CameraEvent::EnterConfigParam(Config& c) {
    const std::string mode = c.GetCurrentMode();
    const std::string& key = StringParam0;
    oldParam2 = mode;
    oldParam0 = key;
    switch (ConfigParamValueType) {
        case Config::ConfigValue::Bool:
            oldParam1 = c.GetBool(key);
            c.SetBool(mode, key, ConfigParamBool);
            break;
        case Config::ConfigValue::Range:
            oldParam1 = c.GetFloat(key);
            ChangeNumber(c, mode, key, c.GetFloat(key), ConfigParamFloat);
            break;
        case Config::ConfigValue::Vector3:
            oldParam1 = c.GetVector3(key);
            ChangeNumber(c, mode, key, c.GetVector3(key), ConfigParamVector3);
            break;
        case Config::ConfigValue::Vector2:
            oldParam1 = c.GetVector2(key);
            ChangeNumber(c, mode, key, c.GetVector2(key), ConfigParamVector2);
            break;
        case Config::ConfigValue::String: {
            const auto now = c.GetString(key);
            // An absent value is saved as the unset state, which makes ExitConfigParam leave the
            // parameter alone, while an existing empty string is saved and written back.
            oldParam1 = now ? Value(std::string(*now)) : Value();
            c.SetString(mode, key, StringParam1);
            break;
        }
        case Config::ConfigValue::Selection: {
            const auto now = c.GetSelection(key);
            oldParam1 = now ? Value(std::string(*now)) : Value();
            c.SetSelection(mode, key, std::string_view(StringParam1));
            break;
        }
    }
}

// Tweens advance whether or not a carrier is held, so a smooth restore queued by Exit still runs
// after cameraTrigger has been cleared.
void CameraEvent::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < tweens.size(); ++i) {
        ITween& tween = *tweens[i];
        tween.timeout -= dt;
        // Progress is the elapsed share: with time 2 and timeout 0.5 it is 1 - 0.25 = 0.75. Below
        // zero it is pinned to 1, so the last write lands on t1 before the tween is removed. The
        // test on time avoids a division by zero.
        const float progress =
            tween.timeout < 0.f ? 1.f : 1.f - std::min(tween.time > 0.f ? tween.timeout / tween.time : 0.f, 1.f);
        tween.Interpolate(progress);
        if (tween.timeout < 0.f) {
            // The rest of the list waits for the next frame.
            tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (cameraTrigger && RestoreOnTimeout) {
        restorationTimeout -= dt;
        // The time must drop below zero, not just reach it: 3 seconds at 0.5 a frame is 0 after
        // six frames and fires on the seventh. Exit then clears cameraTrigger, which stops the
        // countdown.
        if (restorationTimeout < 0.f) Exit(true, cameraTrigger.Get());
    }
}

// A timeout needs RestoreOnTimeout; a leaving collider needs RestoreOnExit and must be the one
// held. With RestoreOnTimeout alone, leaving early changes nothing and the zone stays taken until
// the time runs out.
void CameraEvent::Exit(bool onTimeout, engine::Collider* other) {
    bool condition = false;
    if (onTimeout)
        condition = RestoreOnTimeout;
    else if (RestoreOnExit)
        condition = other && cameraTrigger.Get() == other;
    // With no restore option there is nothing to undo, but the carrier is still let go so that it
    // can set off the zone on its next entry.
    if (!RestoreOnExit && !RestoreOnTimeout) {
        if (!onTimeout && other && cameraTrigger.Get() == other) cameraTrigger.Reset();
        return;
    }
    if (!condition) return;
    // Clearing the held collider makes the undo happen once: if the timeout came first, the later
    // leave no longer matches, and if the leave came first, the countdown stops.
    cameraTrigger.Reset();
    Config* c = changedConfig.Live();
    switch (Type) {
        case EventType::ConfigParam:
            if (c) ExitConfigParam(*c);
            break;
        case EventType::ConfigMode:
            // Skipped when the configuration is already back in the old mode.
            if (paramChanged && c && !IsEmpty(oldParam0) && Text(oldParam0) != c->GetCurrentMode())
                c->SetCameraMode(Text(oldParam0));
            break;
        case EventType::LookAt:
            if (const auto* mode = std::get_if<Modes::Type>(&oldParam0);
                mode && RestoreConfiguration && !RestoreConfigurationName.empty()) {
                if (CameraManager* manager = CameraManager::Instance())
                    manager->SetDefaultConfiguration(*mode, RestoreConfigurationName);
            }
            break;
        case EventType::CustomMessage:
            if (!StringParam1.empty()) Send(StringParam1);
            break;
        // Entry saves nothing for a played effect, so there is nothing to put back.
        case EventType::Effect: break;
    }
}

// oldParam1 is tested for the unset state rather than with IsEmpty, since an empty string is a
// valid old value to restore.
void CameraEvent::ExitConfigParam(Config& c) {
    if (IsEmpty(oldParam0) || IsEmpty(oldParam2) || std::holds_alternative<std::monostate>(oldParam1)) return;
    const std::string& mode = Text(oldParam2);
    const std::string& key = Text(oldParam0);
    switch (ConfigParamValueType) {
        case Config::ConfigValue::Bool:
            if (const bool* b = std::get_if<bool>(&oldParam1)) c.SetBool(mode, key, *b);
            break;
        case Config::ConfigValue::Range:
            // The way back starts from the value now stored under the saved mode: if 60 had become
            // 40, a smooth restore runs from 40 to 60.
            if (const float* f = std::get_if<float>(&oldParam1)) ChangeNumber(c, mode, key, c.GetFloat(mode, key), *f);
            break;
        case Config::ConfigValue::Vector3:
            if (const auto* v = std::get_if<engine::Vec3>(&oldParam1))
                ChangeNumber(c, mode, key, c.GetVector3(mode, key), *v);
            break;
        case Config::ConfigValue::Vector2:
            if (const auto* v = std::get_if<engine::Vec2>(&oldParam1))
                ChangeNumber(c, mode, key, c.GetVector2(mode, key), *v);
            break;
        case Config::ConfigValue::String: c.SetString(mode, key, Text(oldParam1)); break;
        case Config::ConfigValue::Selection: c.SetSelection(mode, key, std::string_view(Text(oldParam1))); break;
    }
}

// Without a live CustomObject the message is dropped silently.
void CameraEvent::Send(const std::string& message) {
    if (engine::SceneObject* target = CustomObject.Live()) target->SendMessage(message);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraEvent, "CameraEvent");
ENGINE_REGISTER_COMPONENT(game::CameraTrigger, "CameraTrigger");
