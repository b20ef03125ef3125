#pragma once
// Test helper: turns a plain JSON description of a configuration text into the typed form
// the game reads (maps and arrays with type records, plain values wrapped with their type).

#include <string>

#include <nlohmann/json.hpp>

#include "game/camera/config/ConfigText.h"

namespace camera_test {

using Plain = nlohmann::ordered_json;

inline Plain TypedTree(const Plain& v) {
    if (v.is_object()) {
        Plain out = Plain::object();
        for (const auto& [k, e] : v.items()) out[k] = TypedTree(e);
        out["$type"] = game::ConfigText::kObjectMapType;
        return out;
    }
    if (v.is_array()) {
        Plain content = Plain::array();
        for (const auto& e : v) content.push_back(TypedTree(e));
        return Plain{{"$content", content}, {"$type", game::ConfigText::kObjectArrayType}};
    }
    if (v.is_null()) return v;
    const char* type = v.is_boolean()        ? "System.Boolean"
                       : v.is_number_float() ? "System.Single"
                       : v.is_number()       ? "System.Int32"
                                             : "System.String";
    return Plain{{"$content", v}, {"$type", type}};
}

// `plainText` is ordinary JSON; the result is the same content in the typed form.
inline std::string Typed(const std::string& plainText) { return TypedTree(Plain::parse(plainText)).dump(); }

}  // namespace camera_test
