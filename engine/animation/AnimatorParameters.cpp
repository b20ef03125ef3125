// The animator's parameters: set and read by name or id, damped floats, triggers.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Log.h"

namespace engine {

// Logs at most one warning per id while that id stays in warned_, so a bad parameter set every
// frame does not flood the log. The reasons share the list: once an id was reported as missing, a
// later type mismatch under the same id stays silent.
void Animator::Warn(int32_t id, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Log::Warning("Animator on \"" + Name() + "\": " + text);
}

// Resolves an id to an index that serves both the controller's parameter list and params_, or
// warns and gives -1. Callers must test the result before indexing.
int Animator::Parameter(int32_t id, AnimatorParameterType type, std::string_view nameForLog) const {
    // The name is spelled out only for a warning: setting parameters allocates nothing.
    auto shown = [&] {
        return nameForLog.empty() ? "with id " + std::to_string(id) : "\"" + std::string(nameForLog) + "\"";
    };
    if (!bound_) {
        // Id 0 stands for the missing controller itself, so one line is logged however many
        // different parameters are asked for.
        Warn(0, "no controller to take parameter " + shown());
        return -1;
    }
    const int index = bound_->FindParameter(id);
    if (index < 0) {
        Warn(id, "controller \"" + bound_->Name() + "\" has no parameter " + shown());
        return -1;
    }
    const AnimatorParameterType actual = bound_->Parameters()[size_t(index)].type;
    // Triggers are bools that transitions reset: either accessor serves both.
    auto flag = [](AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; };
    // Numbers are not converted: SetFloat on an Int parameter warns and changes nothing, while
    // GetBool on a Trigger passes because both types count as flags.
    if (actual != type && !(flag(actual) && flag(type))) {
        Warn(id, "parameter " + shown() + " is a " + EnumName(actual) + ", not a " + EnumName(type));
        return -1;
    }
    return index;
}

// Binding comes first because Parameter reads bound_, and the index it returns is used on params_.
// The getters are const and do not bind; without a controller they warn and return zero or false.
void Animator::SetFloat(int32_t id, float value) {
    EnsureBound();
    if (int i = Parameter(id, AnimatorParameterType::Float, {}); i >= 0) params_[size_t(i)].f = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    EnsureBound();
    if (int i = Parameter(HashName(name), AnimatorParameterType::Float, name); i >= 0) params_[size_t(i)].f = value;
}
// Moves the value part of the way towards the target on each call. SmoothDamp carries its velocity
// in the parameter between calls, so the motion stays smooth only if this is called repeatedly
// with the time elapsed since the last call.
void Animator::SetFloat(int32_t id, float value, float dampTime, float deltaTime) {
    EnsureBound();
    int i = Parameter(id, AnimatorParameterType::Float, {});
    if (i < 0) return;
    ParameterValue& p = params_[size_t(i)];
    // Without damping the value jumps, and the velocity is cleared so that a later damped call
    // starts from rest. With damping and a deltaTime of 0, value and velocity both stay as they
    // are.
    if (dampTime <= 0.f) {
        p.f = value;
        p.velocity = 0.f;
    } else if (deltaTime > 0.f) {
        p.f = Scalar::SmoothDamp(p.f, value, p.velocity, dampTime, deltaTime);
    }
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    EnsureBound();
    // Checked here by name so that a warning can show it; the id overload then repeats the lookup,
    // which succeeds.
    if (Parameter(HashName(name), AnimatorParameterType::Float, name) >= 0) SetFloat(HashName(name), value, dampTime, deltaTime);
}
float Animator::GetFloat(int32_t id) const {
    int i = Parameter(id, AnimatorParameterType::Float, {});
    // An unknown parameter reads as 0, the same as a stored 0; HasParameter tells them apart.
    return i >= 0 ? params_[size_t(i)].f : 0.f;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(HashName(name), AnimatorParameterType::Float, name);
    return i >= 0 ? params_[size_t(i)].f : 0.f;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    EnsureBound();
    if (int i = Parameter(id, AnimatorParameterType::Int, {}); i >= 0) params_[size_t(i)].i = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    EnsureBound();
    if (int i = Parameter(HashName(name), AnimatorParameterType::Int, name); i >= 0) params_[size_t(i)].i = value;
}
int32_t Animator::GetInteger(int32_t id) const {
    int i = Parameter(id, AnimatorParameterType::Int, {});
    return i >= 0 ? params_[size_t(i)].i : 0;
}
int32_t Animator::GetInteger(std::string_view name) const {
    int i = Parameter(HashName(name), AnimatorParameterType::Int, name);
    return i >= 0 ? params_[size_t(i)].i : 0;
}
void Animator::SetBool(int32_t id, bool value) {
    EnsureBound();
    if (int i = Parameter(id, AnimatorParameterType::Bool, {}); i >= 0) params_[size_t(i)].b = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    EnsureBound();
    if (int i = Parameter(HashName(name), AnimatorParameterType::Bool, name); i >= 0) params_[size_t(i)].b = value;
}
bool Animator::GetBool(int32_t id) const {
    int i = Parameter(id, AnimatorParameterType::Bool, {});
    // The index test must come first: -1 would otherwise index params_.
    return i >= 0 && params_[size_t(i)].b;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(HashName(name), AnimatorParameterType::Bool, name);
    return i >= 0 && params_[size_t(i)].b;
}
void Animator::SetTrigger(int32_t id) {
    EnsureBound();
    // Sets the same flag a bool uses, so setting it twice before it is consumed counts once.
    if (int i = Parameter(id, AnimatorParameterType::Trigger, {}); i >= 0) params_[size_t(i)].b = true;
}
void Animator::SetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Parameter(HashName(name), AnimatorParameterType::Trigger, name); i >= 0) params_[size_t(i)].b = true;
}
void Animator::ResetTrigger(int32_t id) {
    EnsureBound();
    if (int i = Parameter(id, AnimatorParameterType::Trigger, {}); i >= 0) params_[size_t(i)].b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Parameter(HashName(name), AnimatorParameterType::Trigger, name); i >= 0) params_[size_t(i)].b = false;
}
// Asks the controller directly, so probing for an optional parameter logs nothing.
bool Animator::HasParameter(int32_t id) const { return bound_ && bound_->FindParameter(id) >= 0; }
int Animator::ParameterCount() const { return bound_ ? int(bound_->Parameters().size()) : 0; }

}  // namespace engine
