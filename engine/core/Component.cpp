/*
 * Passes a component's calls on to its scene object and, through that, to the world. Identity
 * questions stop at the owner, while enabling, routines and delayed calls go to the world, looked
 * up through the owner each time. Both paths dereference owner_ without a test, so the owner must
 * be set before they are used. Calls by name go through the function pointers of the type
 * description instead.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // Nothing is written here: a real change goes to the world, and repeating the current value
    // stops before it.
    if (enabled == enabled_) return;
    owner_->GetWorld().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy() && !IsDestroyPending(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->GetWorld().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { owner_->GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { owner_->GetWorld().Routines().StopAll(*this); }

void Component::Invoke(std::string_view method, float delay) {
    // A rate of 0 means once, and the empty callback makes Add check the name against the type's
    // declared methods.
    owner_->GetWorld().Delayed().Add(*this, method, delay, 0.f, {});
}
void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    owner_->GetWorld().Delayed().Add(*this, method, delay, repeatRate, {});
}
void Component::Invoke(std::string_view name, float delay, std::function<void()> callback) {
    owner_->GetWorld().Delayed().Add(*this, name, delay, 0.f, std::move(callback));
}
void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate, std::function<void()> callback) {
    owner_->GetWorld().Delayed().Add(*this, name, delay, repeatRate, std::move(callback));
}
void Component::CancelInvoke() { owner_->GetWorld().Delayed().Cancel(*this); }
void Component::CancelInvoke(std::string_view name) { owner_->GetWorld().Delayed().Cancel(*this, name); }
bool Component::IsInvoking() const { return owner_->GetWorld().Delayed().IsInvoking(*this); }
bool Component::IsInvoking(std::string_view name) const { return owner_->GetWorld().Delayed().IsInvoking(*this, name); }

// Without a value, methods taking a float are passed over, so a name that fits only such a method
// gives false.
bool Component::CallMethod(std::string_view method) { return type_ && type_->callMethod && type_->callMethod(*this, method); }
bool Component::CallMethod(std::string_view method, float value) {
    return type_ && type_->callMethodWith && type_->callMethodWith(*this, method, value);
}

}  // namespace engine
