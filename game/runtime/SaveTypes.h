#pragma once
// The one registry of the project's types for the save format. A value text records its type
// by full name: namespace and name joined by ".", a nested type joined to its enclosing type
// by "+" ("Achievement+SaveLoadAchievmentStruct"), the platform's names for the built-in kinds
// ("System.Int32"), element name + "[]" for an array, and the standard generic form for maps
// and nullable values. A "$type" builds a value only when this registry knows its name.
//
// Built-in kinds, arrays of registered types and maps of them are named here; every game type
// that is stored (enumerations and records) is declared named beside its definition,
//   GAME_SAVE_NAMED(StatsList);                        // in the header, in the type's namespace
// (BaseProfile refuses to compile for a type without it) and registers its name in its own .cpp:
//
//   GAME_SAVE_TYPE(StatsList, "StatsList");
//   GAME_SAVE_TYPE(Achievement::SaveLoadAchievmentStruct, "Achievement+SaveLoadAchievmentStruct");
//   GAME_SAVE_TYPE(RaceTask, "RaceTask", BaseTask);   // a record with the bases it may be held as
//   GAME_SAVE_FLAGS(DamageMask, "DamageMask");        // an enumeration of combinable flags

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

using Json = nlohmann::json;

class ObjectValue;
struct ValueWriter;
struct ValueReader;

// Assembly parts of assembly-qualified names (the type arguments of generic names).
inline constexpr std::string_view kSystemAssembly =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kGameAssembly = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class SaveKind : uint8_t {
    Boolean,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    String,
    Enum,
    Record,
    Array,
    Map,
    Nullable,
    Object,
};

struct SaveType {
    explicit SaveType(std::type_index t) : type(t) {}
    SaveType(const SaveType&) = delete;
    SaveType& operator=(const SaveType&) = delete;

    std::type_index type;
    SaveKind kind = SaveKind::Object;
    std::string name;  // the full name; empty until the type is named
    std::string_view assembly = kGameAssembly;
    bool flags = false;  // enumerations: combined values are written as several names

    // A boxed value of this type, written with its type record.
    void (*writeBoxed)(const ObjectValue&, ValueWriter&) = nullptr;
    // Rebuilds a value of this type from a text whose "$type" named it; false when it cannot.
    bool (*readBoxed)(const Json&, ValueReader&, ObjectValue&) = nullptr;

    // Enumerations: the member text of a value, names joined by `separator` for flags.
    std::string (*enumText)(int64_t value, std::string_view separator) = nullptr;

    // Records: a new instance (none for an abstract type), its members written or read at the
    // address of an object of exactly this type, and the types it may be held as (itself
    // first, then its registered bases).
    std::shared_ptr<void> (*make)() = nullptr;
    void (*writeFields)(const void* object, ValueWriter&, bool& first) = nullptr;
    void (*readFields)(void* object, const Json&, ValueReader&) = nullptr;
    struct Upcast {
        std::type_index to;
        std::shared_ptr<void> (*cast)(const std::shared_ptr<void>&);
    };
    std::vector<Upcast> upcasts;

    // A bool, number, string or enumeration value.
    bool IsConvertible() const { return kind <= SaveKind::Enum; }
    std::string AssemblyQualifiedName() const { return name + ", " + std::string(assembly); }
    const Upcast* FindUpcast(std::type_index to) const {
        for (const Upcast& u : upcasts)
            if (u.to == to) return &u;
        return nullptr;
    }
};

class SaveTypes {
public:
    // The type registered under a full name, or nullptr.
    static const SaveType* Find(std::string_view fullName);
    // The registered type of a C++ type (for the run-time type of a held record), or nullptr.
    static const SaveType* Find(std::type_index type);
    // Registers a named type. A name already taken by another type is logged and refused.
    static void Add(SaveType& type);
};

}  // namespace game
