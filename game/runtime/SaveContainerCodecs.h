/*
 * Turns containers into JSON text and back by passing elements, keys and values to the codecs of
 * their own types through WriteValue and ReadValue. The entries of arrays, maps and nullable
 * values build their names from those of the inner types, so asking for a container's SaveType
 * first makes the inner ones. Write gives the bare form; for arrays and maps WriteTyped adds
 * "$type". Reading builds a local container and moves it into `out` last, so JSON of the wrong
 * kind leaves `out` as it was. The same writer and reader go down through all levels, which lets
 * "$id" and "$ref" work across the whole text.
 */
#pragma once
// Codecs of arrays, fixed-length arrays, maps, nullable values and the universal object type.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/SaveCodecCore.h"
#include "game/runtime/SavePlainCodecs.h"
#include "game/runtime/ValueText.h"

namespace game {
namespace detail {

// Decides the form of a map at compile time: only keys that write as JSON strings can be member
// names, so a map with int32_t keys needs the pair form.
template <class T>
inline constexpr bool KeyWritesString = std::is_same_v<T, std::string> || engine::NamedEnum<T>;

// Only instantiated for keys that satisfy KeyWritesString. The "," between flag names is the
// separator on which ParseEnumText splits when the key is read back.
template <class K>
void AppendKeyName(std::string& out, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) AppendJsonString(out, key);
    else AppendJsonString(out, EnumText<K>(int64_t(key), ","));
}

// A map key from a member name of the object form.
template <class K>
bool KeyFromName(const std::string& name, K& key, ValueReader& r) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = name;
        return true;
    } else if constexpr (engine::NamedEnum<K>) {
        return ParseEnumText(name, key);
    } else {
        // Exceptions are off, so text that is not JSON gives a discarded value instead of
        // throwing. The name 12 becomes a number that an integer key can read; abc is passed on as
        // a string, which the key's codec may still refuse.
        Json parsed = Json::parse(name, nullptr, false);
        if (parsed.is_discarded()) parsed = name;
        return ReadValue(parsed, key, r);
    }
}

}  // namespace detail

// Reading replaces the whole vector and keeps one element for each JSON element. Anything but a
// JSON array is refused, null included.
template <class T>
struct SaveCodec<std::vector<T>> : PlainCodec {
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Array;
        const SaveType& element = SaveTypeOf<T>();
        // With an unnamed element type the name stays empty: MakeSaveType then does not register
        // the array, and SaveTypeName throws while it has no name.
        if (!element.name.empty()) t.name = element.name + "[]";
        t.assembly = element.assembly;
        t.writeBoxed = &detail::WriteBoxedHeld<std::vector<T>>;
        t.readBoxed = &detail::ReadBoxed<std::vector<T>>;
    }
    static void Write(const std::vector<T>& v, ValueWriter& w) {
        w.out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) w.out += ',';
            WriteValue<T>(v[i], w);
        }
        w.out += ']';
    }
    static void WriteTyped(const std::vector<T>& v, ValueWriter& w) {
        // For the int32_t elements 1 and 2 this gives {"$content":[1,2],"$type":"System.Int32[]"}.
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<std::vector<T>>());
    }
    static bool Read(const Json& j, std::vector<T>& out, ValueReader& r) {
        if (!j.is_array()) return false;
        std::vector<T> items;
        items.reserve(j.size());
        for (const Json& e : j) {
            // A fresh item each time keeps the positions: [1,"x",3] read as int32_t gives 1, 0, 3,
            // not a shorter vector.
            T item{};
            ReadValue(e, item, r);  // an unreadable element keeps the default
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

// A fixed-length array member: written like any array; reading fills the elements that the
// text holds and leaves the rest.
template <class T, size_t N>
struct SaveCodec<std::array<T, N>> : PlainCodec {
    static constexpr bool kCanonical = false;  // "T[]" reads back as std::vector<T>
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Array;
        // Asking for the vector's entry also makes it and, if it has a name, registers it, so the
        // shared name leads to the vector and not to this type.
        t.name = SaveTypeOf<std::vector<T>>().name;
        t.assembly = SaveTypeOf<T>().assembly;
        t.writeBoxed = &detail::WriteBoxedHeld<std::array<T, N>>;
    }
    static void Write(const std::array<T, N>& v, ValueWriter& w) {
        w.out += '[';
        for (size_t i = 0; i < N; ++i) {
            if (i) w.out += ',';
            WriteValue<T>(v[i], w);
        }
        w.out += ']';
    }
    static void WriteTyped(const std::array<T, N>& v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<std::vector<T>>());
    }
    static bool Read(const Json& j, std::array<T, N>& out, ValueReader& r) {
        if (!j.is_array()) return false;
        // Starts from the current elements, not from defaults: {7,8,9} read from [1,2] becomes
        // {1,2,9}. An unreadable element also keeps its old value, and elements past N are
        // ignored.
        std::array<T, N> items = out;
        for (size_t i = 0; i < N && i < j.size(); ++i) ReadValue(j[i], items[i], r);
        out = std::move(items);
        return true;
    }
};

template <class K, class V, class C>
struct SaveCodec<std::map<K, V, C>> : PlainCodec {
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Map;
        const SaveType& key = SaveTypeOf<K>();
        const SaveType& value = SaveTypeOf<V>();
        // Both names are needed. If either is missing, the map stays unnamed and unregistered, and
        // WriteTyped throws through SaveTypeName.
        if (!key.name.empty() && !value.name.empty())
            t.name = "System.Collections.Generic.Dictionary`2[[" + key.AssemblyQualifiedName() + "],[" +
                     value.AssemblyQualifiedName() + "]]";
        t.assembly = kSystemAssembly;
        t.writeBoxed = &detail::WriteBoxedHeld<std::map<K, V, C>>;
        t.readBoxed = &detail::ReadBoxed<std::map<K, V, C>>;
    }
    // The object form when every key writes as a JSON string (so also for an empty map).
    static bool ObjectForm(const std::map<K, V, C>& m) { return detail::KeyWritesString<K> || m.empty(); }

    // A string key "a" with value 1 writes as {"a":1}; an int32_t key 5 with value 1 writes as
    // [{"Key":5,"Value":1}].
    static void Write(const std::map<K, V, C>& m, ValueWriter& w) {
        if (ObjectForm(m)) {
            w.out += '{';
            WriteEntries(m, w);
            w.out += '}';
        } else {
            WritePairs(m, w);
        }
    }
    static void WriteTyped(const std::map<K, V, C>& m, ValueWriter& w) {
        if (ObjectForm(m)) {
            w.out += '{';
            WriteEntries(m, w);
            // "$type" stands beside the entries here, without "$content". An empty map has no
            // entry before it, so a comma would make the JSON invalid.
            if (!m.empty()) w.out += ',';
            detail::AppendTypeMember(w.out, SaveTypeName<std::map<K, V, C>>());
            w.out += '}';
        } else {
            detail::BeginContent(w.out);
            WritePairs(m, w);
            detail::EndContent(w.out, SaveTypeName<std::map<K, V, C>>());
        }
    }
    static bool Read(const Json& j, std::map<K, V, C>& out, ValueReader& r) {
        std::map<K, V, C> items;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Skips members such as the "$type" that WriteTyped puts among the entries; they
                // would otherwise be read as keys.
                if (IsReservedName(it.key())) continue;
                K key{};
                V value{};
                // An entry whose key or value cannot be read is dropped, unlike a vector element,
                // which stays as a default.
                if (detail::KeyFromName(it.key(), key, r) && ReadValue(it.value(), value, r))
                    items[std::move(key)] = std::move(value);
            }
        } else if (j.is_array()) {
            for (const Json& pair : j) {
                if (!pair.is_object()) continue;
                auto k = pair.find("Key");
                auto v = pair.find("Value");
                if (k == pair.end() || v == pair.end()) continue;
                K key{};
                V value{};
                // Assigning through [] lets a later pair replace an earlier one with an equal key:
                // values 1 and then 2 for key 5 leave 2.
                if (ReadValue(*k, key, r) && ReadValue(*v, value, r)) items[std::move(key)] = std::move(value);
            }
        } else {
            return false;
        }
        out = std::move(items);
        return true;
    }

private:
    static void WriteEntries(const std::map<K, V, C>& m, ValueWriter& w) {
        bool first = true;
        for (const auto& [key, value] : m) {
            if (!first) w.out += ',';
            first = false;
            // For other key types this function is still compiled, but ObjectForm lets only an
            // empty map reach it, so the loop never runs without a name to write.
            if constexpr (detail::KeyWritesString<K>) detail::AppendKeyName(w.out, key);
            w.out += ':';
            WriteValue<V>(value, w);
        }
    }
    static void WritePairs(const std::map<K, V, C>& m, ValueWriter& w) {
        w.out += '[';
        bool first = true;
        for (const auto& [key, value] : m) {
            if (!first) w.out += ',';
            first = false;
            w.out += "{\"Key\":";
            WriteValue<K>(key, w);
            w.out += ",\"Value\":";
            WriteValue<V>(value, w);
            w.out += '}';
        }
        w.out += ']';
    }
};

// A nullable value: U, or null when empty. Boxed, it is U itself or none.
template <class U>
struct SaveCodec<std::optional<U>> {
    // ReadValue passes the JSON on untouched, so "$type" is checked in the inner ReadValue,
    // against the name of U and not the Nullable name.
    static constexpr bool kReadsTypeRecord = true;
    static constexpr bool kCanonical = false;
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Nullable;
        const SaveType& inner = SaveTypeOf<U>();
        if (!inner.name.empty()) t.name = "System.Nullable`1[[" + inner.AssemblyQualifiedName() + "]]";
        t.assembly = kSystemAssembly;
    }
    static void Write(const std::optional<U>& v, ValueWriter& w) {
        if (v) WriteValue<U>(*v, w);
        else w.out += "null";
    }
    static void WriteTyped(const std::optional<U>& v, ValueWriter& w) {
        // The type record is that of U: an int32_t 5 writes {"$content":5,"$type":"System.Int32"},
        // with no trace of the nullable wrapper.
        if (v) WriteObject<U>(*v, w);
        else w.out += "null";
    }
    static bool Read(const Json& j, std::optional<U>& out, ValueReader& r) {
        // Null is taken before U sees it; the std::string codec would read it as an empty string.
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // A value that U refuses returns false and keeps `out`, so unreadable input is not
        // mistaken for null.
        U value{};
        if (!ReadValue(j, value, r)) return false;
        out = std::move(value);
        return true;
    }
};

// The declared type says nothing about what is held, so Write and WriteTyped take the same path,
// and ReadObjectValue receives "$type" and "$content" itself.
template <>
struct SaveCodec<ObjectValue> {
    static constexpr bool kReadsTypeRecord = true;
    static constexpr bool kCanonical = false;
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Object;
        t.name = "System.Object";
        t.assembly = kSystemAssembly;
    }
    static void Write(const ObjectValue& v, ValueWriter& w) { detail::WriteObjectValue(v, w); }
    static void WriteTyped(const ObjectValue& v, ValueWriter& w) { detail::WriteObjectValue(v, w); }
    static bool Read(const Json& j, ObjectValue& out, ValueReader& r) { return detail::ReadObjectValue(j, r, out); }
};

}  // namespace game
