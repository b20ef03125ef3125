#pragma once
// The frame of the save format's codecs (SaveCodec.h lists the kinds): the writer and reader
// state of one value text, the codec interface, the registry entry of each C++ type, and
// ReadValue, which checks a value's "$type" against its declared type.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/runtime/ObjectValue.h"
#include "game/runtime/SaveTypes.h"

namespace game {

// One value text being written. Held records that occur more than once are found in a first
// pass; the second pass gives each its "$id" at the first occurrence and writes the later
// ones as {"$ref":"<id>"}.
struct ValueWriter {
    std::string out;
    bool numbering = false;  // the second pass
    bool repeatFound = false;
    std::unordered_set<const void*> seen;
    std::unordered_set<const void*> repeated;
    std::unordered_map<const void*, int> ids;
    int nextId = 0;
};

// One value text being read: the held records by "$id". A record is open while its own
// members are read; a "$ref" to an open record would close a cycle of shared records, which
// nothing could ever free, so it is refused (DereferenceHeld).
struct ValueReader {
    struct Held {
        const SaveType* type;
        std::shared_ptr<void> object;
        bool open = false;
    };
    std::unordered_map<std::string, Held> ids;
};

// The member names that the format reserves.
bool IsReservedName(std::string_view name);

// Primary template: a type without a codec cannot be saved.
//   static void Describe(SaveType&)                     kind, built-in name, boxed operations
//   static void Write(const T&, ValueWriter&)           as its declared type
//   static void WriteTyped(const T&, ValueWriter&)      with its type record
//   static bool Read(const Json&, T&, ValueReader&)     false when it cannot be read (out kept)
//   kReadsTypeRecord: Read sees "$type", "$content" and "$ref" itself (else ReadValue checks
//   "$type" against the declared type and unwraps "$content")
//   kCanonical: the type is registered under its name once it has one
template <class T, class Enable = void>
struct SaveCodec;

struct PlainCodec {
    static constexpr bool kReadsTypeRecord = false;
    static constexpr bool kCanonical = true;
};

template <class T>
SaveType& SaveTypeOf();

// The full name of T; throws std::logic_error for a game type that was never registered.
template <class T>
const std::string& SaveTypeName();

template <class T>
void WriteValue(const T& value, ValueWriter& w) {
    SaveCodec<T>::Write(value, w);
}
template <class T>
void WriteObject(const T& value, ValueWriter& w) {
    SaveCodec<T>::WriteTyped(value, w);
}
template <class T>
bool ReadValue(const Json& j, T& out, ValueReader& r);

template <class T>
ObjectValue BoxValue(T value);

template <class T>
inline constexpr bool IsSaveRecord = engine::HasFields<T> && !std::is_base_of_v<engine::Object, T>;

template <class T>
struct IsOptionalType : std::false_type {};
template <class U>
struct IsOptionalType<std::optional<U>> : std::true_type {};
template <class T>
struct IsSharedType : std::false_type {};
template <class R>
struct IsSharedType<std::shared_ptr<R>> : std::true_type {};

namespace detail {

[[noreturn]] void ThrowUnnamed(const char* cppTypeName);
void AppendTypeMember(std::string& out, const std::string& name);  // "$type":"<name>"
void BeginContent(std::string& out);                              // {"$content":
void EndContent(std::string& out, const std::string& name);       // ,"$type":"<name>"}

// Held records: a new object of `type` read from `j` (registered under its "$id" before its
// members are read, so members may refer back to it); none for an abstract type.
std::shared_ptr<void> ReadRecordObject(const SaveType& type, const Json& j, ValueReader& r);
// The record a {"$ref"} names; none (logged for a cycle) when it names no finished record.
const ValueReader::Held* DereferenceHeld(const Json& ref, ValueReader& r);
// Writes a held record: {"$ref"} when it was written before, else its members (and "$id" when
// it occurs again later, "$type" when `typed`).
void WriteRecordObject(const SaveType& type, const void* identity, const void* fields, bool typed, ValueWriter& w);
// The universal object type.
bool ReadObjectValue(const Json& j, ValueReader& r, ObjectValue& out);
void WriteObjectValue(const ObjectValue& value, ValueWriter& w);

template <class D, class B>
std::shared_ptr<void> UpcastTo(const std::shared_ptr<void>& object) {
    return std::static_pointer_cast<B>(std::static_pointer_cast<D>(object));
}

template <class T>
T UnboxPlain(const ObjectValue& v) {
    if constexpr (std::is_same_v<T, bool>) return v.Boolean();
    else if constexpr (std::is_enum_v<T>) return static_cast<T>(v.Signed());
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return static_cast<T>(v.Signed());
    else if constexpr (std::is_integral_v<T>) return static_cast<T>(v.Unsigned());
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v.Floating());
    else return v.String();
}

template <class T>
void WriteBoxedPlain(const ObjectValue& v, ValueWriter& w) {
    SaveCodec<T>::WriteTyped(UnboxPlain<T>(v), w);
}
template <class T>
void WriteBoxedHeld(const ObjectValue& v, ValueWriter& w) {
    SaveCodec<T>::WriteTyped(*static_cast<const T*>(v.Shared().get()), w);
}
template <class T>
bool ReadBoxed(const Json& j, ValueReader& r, ObjectValue& out) {
    T value{};
    if (!ReadValue(j, value, r)) return false;
    out = BoxValue(std::move(value));
    return true;
}

template <class T>
void DescribePlain(SaveType& t, SaveKind kind, const char* name) {
    t.kind = kind;
    t.name = name;
    t.assembly = kSystemAssembly;
    t.writeBoxed = &WriteBoxedPlain<T>;
    t.readBoxed = &ReadBoxed<T>;
}

template <class T>
SaveType& MakeSaveType() {
    static SaveType type(typeid(T));
    SaveCodec<T>::Describe(type);
    if (SaveCodec<T>::kCanonical && !type.name.empty()) SaveTypes::Add(type);
    return type;
}

template <class Owner>
struct WriteMembers : engine::FieldVisitorBase {
    WriteMembers(const Owner& o, ValueWriter& writer, bool& f) : obj(o), w(writer), first(f) {}
    const Owner& obj;
    ValueWriter& w;
    bool& first;
    template <class C, class M>
    void Field(const char* name, M C::*member) {
        if (!first) w.out += ',';
        first = false;
        w.out += '"';
        w.out += name;  // member names are written as they are
        w.out += "\":";
        WriteValue(obj.*member, w);
    }
};

template <class Owner>
struct ReadMembers : engine::FieldVisitorBase {
    ReadMembers(const Json& json, Owner& o, ValueReader& reader) : j(json), obj(o), r(reader) {}
    const Json& j;
    Owner& obj;
    ValueReader& r;
    template <class C, class M>
    void Field(const char* name, M C::*member) {
        auto it = j.find(name);
        if (it != j.end()) ReadValue(*it, obj.*member, r);  // unreadable: the member keeps its value
    }
};

template <class T>
void WriteRecordFields(const T& obj, ValueWriter& w, bool& first) {
    WriteMembers<T> v(obj, w, first);
    T::DescribeFields(v);
}

template <class T>
void ReadRecordFields(T& obj, const Json& j, ValueReader& r) {
    ReadMembers<T> v(j, obj, r);
    T::DescribeFields(v);
}

}  // namespace detail

template <class T>
SaveType& SaveTypeOf() {
    static SaveType& type = detail::MakeSaveType<T>();
    return type;
}

template <class T>
const std::string& SaveTypeName() {
    const SaveType& t = SaveTypeOf<T>();
    if (t.name.empty()) detail::ThrowUnnamed(typeid(T).name());
    return t.name;
}

template <class T>
bool ReadValue(const Json& j, T& out, ValueReader& r) {
    if constexpr (SaveCodec<T>::kReadsTypeRecord) {
        return SaveCodec<T>::Read(j, out, r);
    } else {
        if (!j.is_object()) return SaveCodec<T>::Read(j, out, r);
        if (auto type = j.find("$type"); type != j.end()) {
            const SaveType& own = SaveTypeOf<T>();
            if (!type->is_string() || own.name.empty() || type->template get_ref<const std::string&>() != own.name)
                return false;
        }
        if (auto content = j.find("$content"); content != j.end()) return SaveCodec<T>::Read(*content, out, r);
        return SaveCodec<T>::Read(j, out, r);
    }
}

}  // namespace game
