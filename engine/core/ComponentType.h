#pragma once
// The run-time description of a component type: its name in content files, how to make one,
// which hooks it defines, and its field and method operations (generated from DescribeFields).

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
    std::vector<std::string> (*methodNames)() = nullptr;
    // Whether a component is of this type or of a type derived from it.
    bool (*isA)(const Component&) = nullptr;
};

namespace detail {
std::string ShortTypeName(const std::type_info& info);
void RegisterComponentType(ComponentType& type);

template <class T>
struct CallMethodVisitor : FieldVisitorBase {
    T& obj;
    std::string_view wanted;
    bool called = false;
    CallMethodVisitor(T& o, std::string_view w) : obj(o), wanted(w) {}
    template <class C, class M>
    void Field(const char*, M C::*) {}
    template <class C, class R>
    void Method(const char* name, R (C::*m)()) {
        if (!called && wanted == name) {
            (obj.*m)();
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
        t.methodNames = [] {
            detail::MethodNamesVisitor v;
            detail::DescribeIfAny<T>(v);
            return v.names;
        };
        t.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return t;
    }();
    return type;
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
    static const ::engine::ComponentRegistration<Type> ENGINE_CONCAT(kComponentRegistration_, __LINE__){Name}
