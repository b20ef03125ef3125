/*
 * Implements the parameter kinds: each record reads and writes its JSON array, copies from another
 * record and blends between two. Element 0 of an array is the kind name, so the data starts at
 * index 1. A reader picks the record with MakeConfigParam and then calls its Deserialize, which
 * checks the length before it converts anything. Range and vector records blend numerically with
 * an eased weight, while the other kinds take the target's value at once. Set and Interpolate
 * leave a record untouched when it is given one of another kind.
 */
#include "game/camera/config/Config.h"

#include "game/camera/config/ConfigConvert.h"

namespace game {

using engine::Json;
using namespace ConfigConvert;

namespace {

// w = t + t^2 - t^3, the eased weight of every blend.
float Eased(float t) { return t + t * t - t * t * t; }

// Weight 0 gives a and weight 1 gives b. Blending 60 to 40 at t = 0.5 has the eased weight 0.625,
// so the result is 22.5 + 25 = 47.5.
template <class V>
V Mix(const V& a, const V& b, float w) {
    return a * (1.0f - w) + b * w;
}

// The count includes the kind name, so a Range needs 4 elements for its three numbers. Extra
// elements are accepted.
void Need(const Json& values, size_t count, Config::ConfigValue kind) {
    if (!values.is_array() || values.size() < count)
        throw ConfigReadError(std::string(ConfigValueName(kind)) + " needs " + std::to_string(count) + " elements");
}

// The cast relies on Type() agreeing with the record's real class; a mismatch yields null, which
// callers must test.
template <class T>
const T* As(const Config::Param& p) {
    return p.Type() == T::Kind ? static_cast<const T*>(&p) : nullptr;
}

}  // namespace

const char* ConfigValueName(Config::ConfigValue kind) {
    const char* name = engine::EnumName(kind);
    // Callers build strings from this result, so it must not be null.
    return name ? name : "?";
}

// A new kind needs its own case here, because the reader uses the returned record without testing
// for null.
std::unique_ptr<Config::Param> MakeConfigParam(Config::ConfigValue kind) {
    switch (kind) {
        case Config::ConfigValue::Bool: return std::make_unique<Config::BoolParam>();
        case Config::ConfigValue::Range: return std::make_unique<Config::RangeParam>();
        case Config::ConfigValue::Vector3: return std::make_unique<Config::Vector3Param>();
        case Config::ConfigValue::Vector2: return std::make_unique<Config::Vector2Param>();
        case Config::ConfigValue::String: return std::make_unique<Config::StringParam>();
        case Config::ConfigValue::Selection: return std::make_unique<Config::SelectionParam>();
    }
    return nullptr;
}

// --- Bool
Json Config::BoolParam::Serialize() const { return Json::array({"Bool", value}); }
void Config::BoolParam::Deserialize(const Json& values) {
    Need(values, 2, Type());
    value = ToBool(values[1]);
}
// A flag has no halfway state, so the target applies from the first call, whatever t is.
void Config::BoolParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
void Config::BoolParam::Set(const Param& p) {
    if (auto* b = As<BoolParam>(p)) value = b->value;
}

// --- Range
Json Config::RangeParam::Serialize() const { return Json::array({"Range", value, min, max}); }
// A conversion that throws midway leaves the earlier fields changed, so read into a fresh record,
// as the configuration reader does. Value and limits are not compared with each other.
void Config::RangeParam::Deserialize(const Json& values) {
    Need(values, 4, Type());
    value = ToFloat(values[1]);
    min = ToFloat(values[2]);
    max = ToFloat(values[3]);
}
// The weight is not clamped: t is expected within 0 to 1, where the weight rises from 0 to 1 and
// levels off at the end. At t = 2 it would be -2.
void Config::RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = As<RangeParam>(p0);
    auto* b = As<RangeParam>(p1);
    if (!a || !b) return;
    const float w = Eased(t);
    value = Mix(a->value, b->value, w);
    // The limits move with the same weight as the value, so a value inside both records' limits
    // stays inside the blended ones, apart from rounding.
    min = Mix(a->min, b->min, w);
    max = Mix(a->max, b->max, w);
}
void Config::RangeParam::Set(const Param& p) {
    if (auto* r = As<RangeParam>(p)) {
        value = r->value;
        min = r->min;
        max = r->max;
    }
}

// --- Vector3
Json Config::Vector3Param::Serialize() const { return Json::array({"Vector3", value.x, value.y, value.z}); }
void Config::Vector3Param::Deserialize(const Json& values) {
    Need(values, 4, Type());
    value = engine::Vec3(ToFloat(values[1]), ToFloat(values[2]), ToFloat(values[3]));
}
void Config::Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = As<Vector3Param>(p0);
    auto* b = As<Vector3Param>(p1);
    if (a && b) value = Mix(a->value, b->value, Eased(t));
}
void Config::Vector3Param::Set(const Param& p) {
    if (auto* v = As<Vector3Param>(p)) value = v->value;
}

// --- Vector2
Json Config::Vector2Param::Serialize() const { return Json::array({"Vector2", value.x, value.y}); }
void Config::Vector2Param::Deserialize(const Json& values) {
    Need(values, 3, Type());
    value = engine::Vec2(ToFloat(values[1]), ToFloat(values[2]));
}
void Config::Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = As<Vector2Param>(p0);
    auto* b = As<Vector2Param>(p1);
    if (a && b) value = Mix(a->value, b->value, Eased(t));
}
void Config::Vector2Param::Set(const Param& p) {
    if (auto* v = As<Vector2Param>(p)) value = v->value;
}

// --- String
Json Config::StringParam::Serialize() const {
    // Absent text is written as null, which ToText reads back as absent, so it stays distinct from
    // empty text.
    return Json::array({"String", value ? Json(*value) : Json(nullptr)});
}
void Config::StringParam::Deserialize(const Json& values) {
    Need(values, 2, Type());
    // Other JSON types are accepted too; the flag true becomes "True".
    value = ToText(values[1]);
}
void Config::StringParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
void Config::StringParam::Set(const Param& p) {
    // Compared first: the blend runs every frame and must not copy text each time.
    if (auto* s = As<StringParam>(p); s && s->value != value) value = s->value;
}

// --- Selection
Json Config::SelectionParam::Serialize() const {
    Json out = Json::array({"Selection", index});
    for (const std::string& option : value) out.push_back(option);
    return out;
}
void Config::SelectionParam::Deserialize(const Json& values) {
    // Two elements suffice, so the option list may be empty. The index is not checked against the
    // options here; the reader does that before it accepts the record.
    Need(values, 2, Type());
    index = ToInt(values[1]);
    // The options are appended below, so old ones must go first. A null option becomes empty text
    // and keeps its place, so later indices do not shift.
    value.clear();
    for (size_t i = 2; i < values.size(); ++i) value.push_back(ToText(values[i]).value_or(std::string()));
}
void Config::SelectionParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
void Config::SelectionParam::Set(const Param& p) {
    // Only the index is taken over; this record's own options stay.
    if (auto* s = As<SelectionParam>(p)) index = s->index;
}
std::unique_ptr<Config::Param> Config::SelectionParam::Clone() const {
    auto copy = std::make_unique<SelectionParam>();
    copy->index = index;
    return copy;
}
// Gives the zero-based position of the first exact, case-sensitive match, or -1 when there is
// none.
int32_t Config::SelectionParam::Find(std::string_view text) const {
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] == text) return int32_t(i);
    return -1;
}

}  // namespace game
