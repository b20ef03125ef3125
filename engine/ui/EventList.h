#pragma once
// The listeners of a control's event (a button's click, a slider's change): calls set in the
// content file, then listeners added by code. A call names an object, optionally the type of
// the component on it, and a method the component declares (Fields.h): in a content file
//   "OnClick": [ {"Target": "#hud", "Component": "PauseMenu", "Method": "Pause"},
//                {"Target": "UI/Canvas/Shop", "Method": "Show"} ]
// Without a component type the first component of the object that declares the method is
// called. Calls take no arguments, except that a call marked "Dynamic": true of an event of one
// float (a slider's change) hands the value to a method taking a float; code listeners get the
// event's values. A call whose
// target is gone or has no such method is logged and skipped. Copying a list copies its
// calls, not its code listeners. A call or listener may destroy the list's control at once:
// the rest of that invocation is dropped.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RefCodec.h"

namespace engine {

struct PersistentCall {
    Ref<SceneObject> Target;
    std::string Component;
    std::string Method;
    // Hands the event's value to the method.
    bool Dynamic = false;

    // Makes the call; false (logged) when it could not be made.
    bool Invoke() const;
    // The same with the event's value, for a dynamic call (a plain one ignores it).
    bool Invoke(float value) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Target", &PersistentCall::Target);
        v.Field("Component", &PersistentCall::Component);
        v.Field("Method", &PersistentCall::Method);
        v.Field("Dynamic", &PersistentCall::Dynamic);
    }

private:
    bool Call(const std::function<bool(engine::Component&)>& call) const;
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
    ~EventList() {
        if (!live_) return;
        if (live_->running > 0) live_->gone = true;
        else delete live_;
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
        // The running calls share a token with the list, told when the list goes, so they
        // touch nothing after.
        if (!live_) live_ = new Liveness;
        struct Scope {
            Liveness* live;
            explicit Scope(Liveness* l) : live(l) { ++live->running; }
            ~Scope() {
                if (--live->running == 0 && live->gone) Free(live);
            }
        } scope(live_);
        const bool& gone = scope.live->gone;
        for (size_t i = 0; !gone && i < Calls.size(); ++i) {  // by index: a call may add calls
            if constexpr (std::is_same_v<std::tuple<Args...>, std::tuple<float>>) Calls[i].Invoke(args...);
            else Calls[i].Invoke();
        }
        if (!gone) listeners_.Invoke(args...);
    }

private:
    // Made at the first invocation and kept; a copy of the list gets its own.
    struct Liveness {
        int running = 0;
        bool gone = false;
    };
    // Out of line, so the compiler does not take the list's later use of its own token for a
    // use of this freed one.
    [[gnu::noinline]] static void Free(Liveness* l) { delete l; }

    Event<Args...> listeners_;
    Liveness* live_ = nullptr;
};

template <class... Args>
struct FieldCodec<EventList<Args...>> {
    static bool Read(const Json& j, EventList<Args...>& out, LoadContext& ctx) { return ReadField(j, out.Calls, ctx); }
    static Json Write(const EventList<Args...>& v) { return WriteField(v.Calls); }
    static void Remap(EventList<Args...>& v, const RemapTable& t) { RemapField(v.Calls, t); }
};

}  // namespace engine
