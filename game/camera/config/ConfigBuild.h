/*
 * Fills parameter sets in code, wrapping each plain value in a newly allocated record that the set
 * then holds under its key. A base set is built first with the one-record helpers, and related
 * sets are derived from it with Variant. No helper here checks its values.
 */
#pragma once
// Helpers with which the configuration classes write their built-in sets.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/camera/config/Config.h"

namespace game::ConfigBuild {

using Set = Config::ParamSet;
using Sets = OrderedMap<Config::ParamSet>;

// The number order is value, min, max, as in the text form; the value is not clamped to the
// limits.
inline void Range(Set& s, std::string_view key, float value, float min, float max) {
    s.Put(key, std::make_unique<Config::RangeParam>(value, min, max));
}
inline void Vector3(Set& s, std::string_view key, const engine::Vec3& value) {
    s.Put(key, std::make_unique<Config::Vector3Param>(value));
}
inline void Vector2(Set& s, std::string_view key, const engine::Vec2& value) {
    s.Put(key, std::make_unique<Config::Vector2Param>(value));
}
inline void Bool(Set& s, std::string_view key, bool value) { s.Put(key, std::make_unique<Config::BoolParam>(value)); }
inline void String(Set& s, std::string_view key, std::string value) {
    s.Put(key, std::make_unique<Config::StringParam>(std::move(value)));
}
inline void Selection(Set& s, std::string_view key, int32_t index, std::vector<std::string> options) {
    s.Put(key, std::make_unique<Config::SelectionParam>(index, std::move(options)));
}

// A configuration equal to `base` except for the listed range values (limits unchanged).
inline Set Variant(const Set& base, std::initializer_list<std::pair<std::string_view, float>> values = {}) {
    Set copy = Config::CopySet(base);
    // A key that is absent or holds another kind is passed over silently, and a key listed twice
    // ends with its later value.
    for (const auto& [key, value] : values)
        if (auto* record = copy.Find(key))
            if (auto* range = dynamic_cast<Config::RangeParam*>(record->get())) range->value = value;
    return copy;
}

}  // namespace game::ConfigBuild
