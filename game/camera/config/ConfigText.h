#pragma once
// The typed JSON form of configuration texts: every map and array carries its type record
// ("$type"), and every plain value inside the parameter arrays is wrapped as
// {"$content": value, "$type": "System.Single"} (or System.Int32, System.Boolean,
// System.String). A map is an object whose type names a dictionary from strings to objects;
// an array an object whose "$content" is a JSON array.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace game::ConfigText {

// Texts are parsed keeping the order of members: configurations are added in text order.
using Tree = nlohmann::ordered_json;

inline constexpr const char* kObjectMapType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr const char* kObjectArrayType = "System.Object[]";

// Member names that the format reserves; readers of a map skip them.
bool IsReserved(std::string_view name);
// Whether `v` reads as a map from strings to objects.
bool IsObjectMap(const Tree& v);
// The JSON array of an array level, or null when `v` does not read as an array.
const Tree* ArrayContent(const Tree& v);
// A plain value (null, bool, number or string) with its type record removed. Throws
// ConfigReadError for anything else.
engine::Json Plain(const Tree& v);

// Writers of the typed form.
std::string Element(const engine::Json& plain);  // a wrapped plain value
std::string Array(const engine::Json& plainArray);
// Opens "{"; members are added as "name":text; Close appends the map's type record.
class MapWriter {
public:
    MapWriter() : text_("{") {}
    void Member(std::string_view name, const std::string& valueText);
    std::string Close();

private:
    std::string text_;
};

}  // namespace game::ConfigText
