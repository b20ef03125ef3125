/*
 * Turns a stored call into a method call on a live component, logging what could not be found.
 * Both forms of Invoke wrap the method call in a function and hand it to Call, which finds the
 * target and tries the function on it.
 */
#include "engine/ui/EventList.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

bool PersistentCall::Invoke() const {
    return Call([&](engine::Component& c) { return c.CallMethod(Method); });
}

bool PersistentCall::Invoke(float value) const {
    if (!Dynamic) return Invoke();
    return Call([&](engine::Component& c) { return c.CallMethod(Method, value); });
}

bool PersistentCall::Call(const std::function<bool(engine::Component&)>& call) const {
    SceneObject* target = Target.Live();
    if (!target) {
        Log::Error("Event call \"" + Method + "\": its target object is gone");
        return false;
    }
    if (!Component.empty()) {
        engine::Component* c = target->GetComponentByTypeName(Component);
        if (!c) {
            Log::Error("Event call \"" + Method + "\": object \"" + target->Name() + "\" has no " + Component);
            return false;
        }
        // Returns without reading its own fields again, since the method may have destroyed the
        // control that holds this call.
        if (call(*c)) return true;
        Log::Error("Event call: " + Component + " on \"" + target->Name() + "\" has no method \"" + Method + "\"");
        return false;
    }
    // The first component to accept the call ends the search, so a method of the same name on a
    // later one is not run.
    const auto& all = target->Components();
    for (size_t i = 0; i < all.size(); ++i)  // by index: a call may add components
        if (!all[i]->IsDestroyPending() && call(*all[i])) return true;
    Log::Error("Event call: no component of \"" + target->Name() + "\" has a method \"" + Method + "\"");
    return false;
}

}  // namespace engine
