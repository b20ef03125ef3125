#pragma once
// The listeners of a control's event (a button's click, a slider's change): calls set in the
// content file, then listeners added by code. A call names an object, optionally the type of
// the component on it, and a method the component declares (Fields.h): in a content file
//   "OnClick": [ {"Target": "#hud", "Component": "PauseMenu", "Method": "Pause"},
//                {"Target": "UI/Canvas/Shop", "Method": "Show"} ]
// Without a component type the first component of the object that declares the method is
// called. Calls take no arguments; code listeners get the event's values. A call whose
// target is gone or has no such method is logged and skipped. Copying a list copies its
// calls, not its code listeners.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RefCodec.h"

namespace engine {

struct PersistentCall {
    Ref<SceneObject> Target;
    std::string Component;
    std::string Method;

    // Makes the call; false (logged) when it could not be made.
    bool Invoke() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Target", &PersistentCall::Target);
        v.Field("Component", &PersistentCall::Component);
        v.Field("Method", &PersistentCall::Method);
    }
};

template <class... Args>
class EventList {
public:
    std::vector<PersistentCall> Calls;

    EventList() = default;
    EventList(const EventList& o) : Calls(o.Calls) {}
    EventList& operator=(const EventList& o) {
        Calls = o.Calls;
        return *this;
    }

    EventHandle AddListener(typename Event<Args...>::Callback cb) { return listeners_.Add(std::move(cb)); }
    // Dropped once `owner` is destroyed.
    EventHandle AddListener(const Object* owner, typename Event<Args...>::Callback cb) {
        return listeners_.Add(owner, std::move(cb));
    }
    void RemoveListener(EventHandle h) { listeners_.Remove(h); }
    // Removes the code listeners; the content file's calls stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    void AddCall(SceneObject* target, std::string component, std::string method) {
        Calls.push_back(PersistentCall{Ref<SceneObject>(target), std::move(component), std::move(method)});
    }
    size_t ListenerCount() const { return listeners_.Count() + Calls.size(); }

    void Invoke(Args... args) {
        for (size_t i = 0; i < Calls.size(); ++i) Calls[i].Invoke();
        listeners_.Invoke(args...);
    }

private:
    Event<Args...> listeners_;
};

template <class... Args>
struct FieldCodec<EventList<Args...>> {
    static bool Read(const Json& j, EventList<Args...>& out, LoadContext& ctx) { return ReadField(j, out.Calls, ctx); }
    static Json Write(const EventList<Args...>& v) { return WriteField(v.Calls); }
    static void Remap(EventList<Args...>& v, const RemapTable& t) { RemapField(v.Calls, t); }
};

}  // namespace engine
