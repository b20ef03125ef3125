#pragma once
// Code attached to an animator state by the controller file: called when the state starts,
// on each update while it plays, and when it ends. Each animator gets its own copy of every
// behaviour of its controller, so a behaviour may keep state.
//
//   class ShootingAssistant : public engine::StateBehaviour {
//       void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override;
//       template <class V> static void DescribeFields(V& v) { ... }   // read from the file
//   };
//   ENGINE_REGISTER_STATE_BEHAVIOUR(ShootingAssistant, "ShootingAssistant");

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/FieldCodec.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;
struct StateBehaviourType;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }

    const StateBehaviourType& Type() const { return *type_; }

private:
    template <class T> friend StateBehaviourType& BehaviourTypeOf();
    friend struct StateBehaviourType;
    const StateBehaviourType* type_ = nullptr;
};

struct StateBehaviourType {
    std::string name;
    std::unique_ptr<StateBehaviour> (*create)() = nullptr;
    void (*readFields)(StateBehaviour&, const Json&, LoadContext&) = nullptr;
    void (*copyFields)(const StateBehaviour& from, StateBehaviour& to) = nullptr;

    // A new behaviour of this type with default fields.
    std::unique_ptr<StateBehaviour> Make() const {
        auto b = create();
        b->type_ = this;
        return b;
    }
    // A new behaviour of this type with the fields of `prototype`.
    std::unique_ptr<StateBehaviour> Copy(const StateBehaviour& prototype) const {
        auto b = Make();
        copyFields(prototype, *b);
        return b;
    }
};

namespace detail {
void RegisterStateBehaviourType(StateBehaviourType& type);
}

template <class T>
StateBehaviourType& BehaviourTypeOf() {
    static StateBehaviourType type = [] {
        StateBehaviourType t;
        t.name = typeid(T).name();
        t.create = []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(); };
        t.readFields = [](StateBehaviour& b, const Json& j, LoadContext& ctx) {
            if constexpr (HasFields<T>) {
                ReadRecordFields(j, static_cast<T&>(b), ctx);
            } else if (!j.empty()) {
                ctx.Error("behaviour has no fields");
            }
        };
        t.copyFields = [](const StateBehaviour& from, StateBehaviour& to) {
            if constexpr (HasFields<T>) {
                CopyFieldsVisitor<T> v(static_cast<const T&>(from), static_cast<T&>(to));
                T::DescribeFields(v);
            }
        };
        return t;
    }();
    return type;
}

// The behaviour type registered under `name`, or nullptr.
const StateBehaviourType* FindStateBehaviourType(std::string_view name);

template <class T>
struct StateBehaviourRegistration {
    explicit StateBehaviourRegistration(const char* name) {
        StateBehaviourType& t = BehaviourTypeOf<T>();
        t.name = name;
        detail::RegisterStateBehaviourType(t);
    }
};

}  // namespace engine

#define ENGINE_BEHAVIOUR_CONCAT_INNER(a, b) a##b
#define ENGINE_BEHAVIOUR_CONCAT(a, b) ENGINE_BEHAVIOUR_CONCAT_INNER(a, b)
// In one .cpp per type: ENGINE_REGISTER_STATE_BEHAVIOUR(game::ShootingAssistant, "ShootingAssistant");
#define ENGINE_REGISTER_STATE_BEHAVIOUR(Type, Name) \
    static const ::engine::StateBehaviourRegistration<Type> ENGINE_BEHAVIOUR_CONCAT(kBehaviourRegistration_, __COUNTER__){Name}
