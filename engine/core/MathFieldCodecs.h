#pragma once
// Content-file forms of the math types used as editor-set fields:
//   colour: [r, g, b] or [r, g, b, a] (0..1), or {"r", "g", "b", "a"} (missing members keep
//   their value);  rect: [x, y, width, height] or {"x", "y", "width", "height"};
//   box: {"center": [x, y, z], "extents": [x, y, z]};  curve: a list of keys, each [time, value]
//   or [time, value, in slope, out slope] (or {"time", "value", "inTangent", "outTangent"}).

#include "engine/core/FieldCodec.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"

namespace engine {

namespace detail {
// Reads up to N numbers into `out`, from an array (at least `minCount` long) or from an object
// by `names`. The arrays' own length bounds every index, so nothing is written past them
// whatever the file holds; a refused input leaves every target as it was.
template <size_t N>
bool ReadNamedFloats(const Json& j, float* const (&out)[N], const char* const (&names)[N], size_t minCount,
                     LoadContext& ctx) {
    if (j.is_array()) {
        const size_t count = j.size();
        if (count < minCount || count > N) {
            ctx.Error("expected " + std::to_string(minCount) + " to " + std::to_string(N) + " numbers, found " +
                      std::to_string(count));
            return false;
        }
        float values[N] = {};
        for (size_t i = 0; i < N && i < count; ++i) {
            const Json& e = j[i];
            const std::optional<float> f = e.is_number() ? FloatWithinRange(e.get<double>()) : std::nullopt;
            if (!f) {
                ctx.Error("expected numbers in float range in " + JsonExcerpt(j));
                return false;
            }
            values[i] = *f;
        }
        for (size_t i = 0; i < N && i < count; ++i) *out[i] = values[i];
        return true;
    }
    if (j.is_object()) {
        float values[N] = {};
        bool found[N] = {};
        for (size_t i = 0; i < N; ++i) {
            const auto it = j.find(std::string_view(names[i]));
            if (it == j.end()) continue;
            const Json& e = *it;
            const std::optional<float> f = e.is_number() ? FloatWithinRange(e.get<double>()) : std::nullopt;
            if (!f) {
                ctx.Error(std::string("expected a number in float range for ") + names[i]);
                return false;
            }
            values[i] = *f;
            found[i] = true;
        }
        for (size_t i = 0; i < N; ++i)
            if (found[i]) *out[i] = values[i];
        return true;
    }
    ctx.Error("expected an array or an object of numbers, found " + JsonKindName(j));
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<Color> : NoRemap {
    static bool Read(const Json& j, Color& o, LoadContext& ctx) {
        Color c = o;
        float* const out[4] = {&c.r, &c.g, &c.b, &c.a};
        static constexpr const char* names[4] = {"r", "g", "b", "a"};
        if (!detail::ReadNamedFloats(j, out, names, 3, ctx)) return false;
        o = c;
        return true;
    }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> : NoRemap {
    static bool Read(const Json& j, Rect& o, LoadContext& ctx) {
        Rect r = o;
        float* const out[4] = {&r.x, &r.y, &r.width, &r.height};
        static constexpr const char* names[4] = {"x", "y", "width", "height"};
        if (!detail::ReadNamedFloats(j, out, names, 4, ctx)) return false;
        o = r;
        return true;
    }
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <>
struct FieldCodec<Bounds> : NoRemap {
    static bool Read(const Json& j, Bounds& o, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected {\"center\", \"extents\"}, found " + JsonKindName(j));
            return false;
        }
        Bounds b = o;
        if (auto it = j.find("center"); it != j.end() && !ReadField(*it, b.center, ctx)) return false;
        if (auto it = j.find("extents"); it != j.end() && !ReadField(*it, b.extents, ctx)) return false;
        o = b;
        return true;
    }
    static Json Write(const Bounds& b) {
        return Json{{"center", WriteField(b.center)}, {"extents", WriteField(b.extents)}};
    }
};

template <>
struct FieldCodec<Curve> : NoRemap {
    static bool Read(const Json& j, Curve& o, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list of curve keys, found " + JsonKindName(j));
            return false;
        }
        std::vector<Keyframe> keys;
        keys.reserve(j.size());
        for (const Json& k : j) {
            Keyframe key;
            float* const out[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            static constexpr const char* names[4] = {"time", "value", "inTangent", "outTangent"};
            if (!detail::ReadNamedFloats(k, out, names, 2, ctx)) return false;
            keys.push_back(key);
        }
        o = Curve(std::move(keys));
        return true;
    }
    static Json Write(const Curve& c) {
        Json keys = Json::array();
        for (const Keyframe& k : c.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
        return keys;
    }
};

}  // namespace engine
