#pragma once
// The value text of each kind of value, written and read by its declared type.
//
//   bool, integers of every width, float, double, std::string   plain JSON values
//   enumerations (with EnumMembers)                              the member name, a JSON string
//   records (types with DescribeFields)                          an object by member name, in
//                                                                declaration order
//   std::shared_ptr<R>                                           a record with identity: null, or
//                                                                an object that may carry "$id",
//                                                                "$ref" and the run-time "$type"
//   std::vector<T>, std::array<T, N>                             a JSON array ("T[]")
//   std::map<K, V>                                               an object by key when keys write
//                                                                as strings, else [{"Key","Value"}]
//   std::optional<U>                                             U or null (a nullable value)
//   ObjectValue                                                  the universal object type: any
//                                                                registered value with its type
//
// A value declared as the universal object type (every stored value, and ObjectValue members)
// carries its type record: {"$content":5,"$type":"System.Int32"} for plain values and arrays,
// "$type" as the last member of a record or of a map in object form.
//
// Reading: a member that cannot be read keeps its value, so a record may come back partly
// filled; a "$type" that is not the declared type (or, for a held record, a registered type
// derived from it) makes the value unreadable.
//
// Game types register their full names in their own .cpp (SaveTypes.h).

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/runtime/SaveCodecCore.h"
#include "game/runtime/SaveContainerCodecs.h"
#include "game/runtime/SavePlainCodecs.h"
#include "game/runtime/SaveRecordCodecs.h"

namespace game {

// --- Boxing

template <class T>
ObjectValue BoxValue(T value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, ObjectValue>) {
        return value;
    } else if constexpr (std::is_same_v<U, bool>) {
        return ObjectValue(SaveTypeOf<U>(), value);
    } else if constexpr (std::is_enum_v<U>) {
        return ObjectValue(SaveTypeOf<U>(), int64_t(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return ObjectValue(SaveTypeOf<U>(), int64_t(value));
    } else if constexpr (std::is_integral_v<U>) {
        return ObjectValue(SaveTypeOf<U>(), uint64_t(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        return ObjectValue(SaveTypeOf<U>(), double(value));
    } else if constexpr (std::is_same_v<U, std::string>) {
        return ObjectValue(SaveTypeOf<U>(), std::move(value));
    } else if constexpr (IsOptionalType<U>::value) {
        return value ? BoxValue(std::move(*value)) : ObjectValue();
    } else if constexpr (IsSharedType<U>::value) {
        using R = typename U::element_type;
        if (!value) return ObjectValue();
        const SaveType* type = &SaveTypeOf<std::remove_const_t<R>>();
        void* address = const_cast<std::remove_const_t<R>*>(value.get());
        if constexpr (std::is_polymorphic_v<R>) {
            if (typeid(*value) != typeid(R)) {
                type = SaveTypes::Find(std::type_index(typeid(*value)));
                if (!type) detail::ThrowUnnamed(typeid(*value).name());
                address = const_cast<void*>(dynamic_cast<const void*>(value.get()));
            }
        }
        return ObjectValue(*type, std::shared_ptr<void>(value, address));
    } else {
        return ObjectValue(SaveTypeOf<U>(), std::static_pointer_cast<void>(std::make_shared<U>(std::move(value))));
    }
}

// --- Registration of game types

// Whether every game type inside T (an enumeration or a record, also as an element, key or
// value of a container) is declared to have a save name: GAME_SAVE_NAMED(Type) beside the
// type, for every file that stores it; GAME_SAVE_TYPE in its .cpp gives the name.
// The stores and readers of BaseProfile refuse to compile for a type without one, since such
// a value could be neither written nor read back.
template <class T>
constexpr bool HasSaveName() {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, ObjectValue>) {
        return true;
    } else if constexpr (IsSharedType<T>::value) {
        return HasSaveName<std::remove_const_t<typename T::element_type>>();
    } else if constexpr (IsOptionalType<T>::value) {
        return HasSaveName<typename T::value_type>();
    } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
        return HasSaveName<typename T::key_type>() && HasSaveName<typename T::mapped_type>();
    } else if constexpr (requires { typename T::value_type; }) {
        return HasSaveName<typename T::value_type>();
    } else {
        return requires(T* p) { GameSaveTypeNamed(p); };
    }
}

template <class T, class... Bases>
struct SaveTypeRegistration {
    explicit SaveTypeRegistration(const char* fullName, bool flags = false) {
        static_assert(engine::NamedEnum<T> || IsSaveRecord<T>, "only enumerations and records are registered by name");
        static_assert((std::is_base_of_v<Bases, T> && ...), "the listed types must be bases of the record");
        SaveType& type = SaveTypeOf<T>();
        type.name = fullName;
        type.assembly = kGameAssembly;
        type.flags = flags;
        (type.upcasts.push_back({typeid(Bases), &detail::UpcastTo<T, Bases>}), ...);
        SaveTypes::Add(type);
        SaveType& array = SaveTypeOf<std::vector<T>>();
        array.name = type.name + "[]";
        array.assembly = type.assembly;
        SaveTypes::Add(array);
    }
};

}  // namespace game

#define GAME_SAVE_CONCAT_INNER(a, b) a##b
#define GAME_SAVE_CONCAT(a, b) GAME_SAVE_CONCAT_INNER(a, b)
// Beside a stored game type (in its header, in the type's namespace): GAME_SAVE_NAMED(Type).
#define GAME_SAVE_NAMED(Type) \
    [[maybe_unused]] constexpr bool GameSaveTypeNamed(Type*) { return true; }
// In the type's .cpp: GAME_SAVE_TYPE(Type, "FullName"[, registered bases it may be held as]).
#define GAME_SAVE_TYPE(Type, Name, ...)                                              \
    static const ::game::SaveTypeRegistration<Type __VA_OPT__(, ) __VA_ARGS__>       \
        GAME_SAVE_CONCAT(kSaveTypeRegistration_, __COUNTER__) {                         \
        Name                                                                         \
    }
// An enumeration whose combined values are written as several member names.
#define GAME_SAVE_FLAGS(Type, Name)                                                             \
    static const ::game::SaveTypeRegistration<Type> GAME_SAVE_CONCAT(kSaveTypeRegistration_, __COUNTER__) { \
        Name, true                                                                              \
    }
