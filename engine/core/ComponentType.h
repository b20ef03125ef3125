#pragma once
// The run-time description of a component type: its name in content files, how to make one,
// which hooks it defines, and its field and method operations (generated from DescribeFields).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Fields.h"

namespace engine {

class Component;

struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    uint32_t hookMask = 0;
    void (*readFields)(Component&, const Json&, LoadContext&) = nullptr;
    Json (*writeFields)(const Component&) = nullptr;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapFields)(Component&, const RemapTable&) = nullptr;
    bool (*callMethod)(Component&, std::string_view) = nullptr;
    bool (*callMethodWith)(Component&, std::string_view, float) = nullptr;
    std::vector<std::string> (*methodNames)() = nullptr;
    // Whether a component is of this type or of a type derived from it.
    bool (*isA)(const Component&) = nullptr;
    // This type as a target of `ComponentAs` (its index among the cast targets), and where it
    // sits in a component, worked out by the language's own cast.
    size_t castIndex = 0;
    std::ptrdiff_t (*castOffset)(const Component&) = nullptr;

    // Where each base class or interface asked of a component of this type sits in it, by the
    // target's cast index: a component's type fixes that, so each is worked out once.
    mutable std::vector<std::ptrdiff_t> castOffsets;
    // Whether a component is of `base` or of a type derived from it, through the same table.
    bool Is(const Component& c) const;
};

namespace detail {
std::string ShortTypeName(const std::type_info& info);
void RegisterComponentType(ComponentType& type);

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;
size_t NewCastTarget();
// The dense index of T among the types components are looked up as.
template <class T>
size_t CastTargetIndex() {
    static const size_t index = NewCastTarget();
    return index;
}
template <class T>
std::ptrdiff_t CastOffsetOf(const Component& c) {
    const auto* p = dynamic_cast<const T*>(&c);
    return p ? reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(&c) : kCastNone;
}
// The offset of a cast target in a component, from the component's type's table.
std::ptrdiff_t LearnCastOffset(const Component& c, size_t index, std::ptrdiff_t (*offset)(const Component&));
inline std::ptrdiff_t CastOffset(const Component& c, size_t index, std::ptrdiff_t (*offset)(const Component&)) {
    const std::vector<std::ptrdiff_t>& known = c.Type().castOffsets;
    const std::ptrdiff_t at = index < known.size() ? known[index] : kCastUnknown;
    return at != kCastUnknown ? at : LearnCastOffset(c, index, offset);
}

// Calls the method of that name; one taking a float gets `value` (and is called only when a
// value is given).
template <class T>
struct CallMethodVisitor : FieldVisitorBase {
    T& obj;
    std::string_view wanted;
    const float* value = nullptr;
    bool called = false;
    CallMethodVisitor(T& o, std::string_view w, const float* v = nullptr) : obj(o), wanted(w), value(v) {}
    template <class C, class M>
    void Field(const char*, M C::*) {}
    template <class C, class R>
    void Method(const char* name, R (C::*m)()) {
        if (!called && wanted == name) {
            (obj.*m)();
            called = true;
        }
    }
    template <class C, class R>
    void Method(const char* name, R (C::*m)(float)) {
        if (!called && value && wanted == name) {
            (obj.*m)(*value);
            called = true;
        }
    }
};

struct MethodNamesVisitor : FieldVisitorBase {
    std::vector<std::string> names;
    template <class C, class M>
    void Field(const char*, M C::*) {}
    template <class C, class R>
    void Method(const char* name, R (C::*)()) { names.emplace_back(name); }
    template <class C, class R>
    void Method(const char* name, R (C::*)(float)) { names.emplace_back(name); }
};

template <class T>
void DescribeIfAny(auto& visitor) {
    if constexpr (HasFields<T>) T::DescribeFields(visitor);
}
}  // namespace detail

// The one description of T (made on first use; registration gives it its content name).
template <class T>
ComponentType& TypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = detail::ShortTypeName(typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
        }
        t.hookMask = HookMaskOf<T>();
        t.readFields = [](Component& c, const Json& j, LoadContext& ctx) {
            if constexpr (HasFields<T>) {
                ReadRecordFields(j, static_cast<T&>(c), ctx);
            } else if (!j.empty()) {
                ctx.Error("component has no fields");
            }
        };
        t.writeFields = [](const Component& c) {
            Json o = Json::object();
            WriteFieldsVisitor<T> w(static_cast<const T&>(c), o);
            detail::DescribeIfAny<T>(w);
            return o;
        };
        t.copyFields = [](const Component& from, Component& to) {
            CopyFieldsVisitor<T> v(static_cast<const T&>(from), static_cast<T&>(to));
            detail::DescribeIfAny<T>(v);
        };
        t.remapFields = [](Component& c, const RemapTable& table) {
            RemapFieldsVisitor<T> v(static_cast<T&>(c), table);
            detail::DescribeIfAny<T>(v);
        };
        t.callMethod = [](Component& c, std::string_view name) {
            detail::CallMethodVisitor<T> v(static_cast<T&>(c), name);
            detail::DescribeIfAny<T>(v);
            return v.called;
        };
        t.callMethodWith = [](Component& c, std::string_view name, float value) {
            detail::CallMethodVisitor<T> v(static_cast<T&>(c), name, &value);
            detail::DescribeIfAny<T>(v);
            return v.called;
        };
        t.methodNames = [] {
            detail::MethodNamesVisitor v;
            detail::DescribeIfAny<T>(v);
            return v.names;
        };
        t.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        t.castIndex = detail::CastTargetIndex<T>();
        t.castOffset = &detail::CastOffsetOf<T>;
        return t;
    }();
    return type;
}

// A component as one of its base classes or interfaces, or nullptr: what dynamic_cast answers,
// at the cost of a table read once the pair of types has been met.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::ptrdiff_t at = detail::CastOffset(*c, detail::CastTargetIndex<T>(), &detail::CastOffsetOf<T>);
        return at == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
    }
}

template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

inline bool ComponentType::Is(const Component& c) const {
    return &c.Type() == this || detail::CastOffset(c, castIndex, castOffset) != detail::kCastNone;
}

// Content files name component types by their registered name.
const ComponentType* FindComponentType(std::string_view name);
std::vector<const ComponentType*> AllComponentTypes();

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentType& t = TypeOf<T>();
        t.name = name;
        detail::RegisterComponentType(t);
    }
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// In one .cpp per type: ENGINE_REGISTER_COMPONENT(game::Rotator, "Rotator");
#define ENGINE_REGISTER_COMPONENT(Type, Name) \
    static const ::engine::ComponentRegistration<Type> ENGINE_CONCAT(kComponentRegistration_, __COUNTER__){Name}
