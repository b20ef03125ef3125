/*
 * Turns typed fields into JSON and back by picking a FieldCodec specialisation at compile time.
 * ReadField, WriteField and RemapField are the entry points; the codecs for vectors, arrays and
 * records call them again for their parts, so nested values recurse down to the plain types.
 * Records are walked by visitors handed to the type's DescribeFields. A Read that refuses its
 * input logs the reason through the LoadContext and returns false, leaving the caller to choose
 * what to keep.
 */
#pragma once
// How each field type is read from a content file, written back, and remapped in a copy.
// Specialise FieldCodec<T> for a new field type.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonText.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

// Left undefined, so using a field type without a codec fails to compile. Enable lets one
// specialisation cover a family of types by condition; two conditions that hold for the same type
// would make the choice ambiguous.
template <class T, class Enable = void>
struct FieldCodec;  // Read(const Json&, T&, LoadContext&) -> bool; Write(const T&) -> Json; Remap(T&, const RemapTable&)

std::string JsonKindName(const Json& j);

template <class T>
bool ReadField(const Json& j, T& out, LoadContext& ctx) { return FieldCodec<T>::Read(j, out, ctx); }
template <class T>
Json WriteField(const T& v) { return FieldCodec<T>::Write(v); }
template <class T>
void RemapField(T& v, const RemapTable& t) { FieldCodec<T>::Remap(v, t); }

// Base for codecs whose values hold nothing to remap. Remap is a template, so one base serves
// different value types and containers can call it on their elements without a special case.
struct NoRemap {
    template <class T> static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<bool> : NoRemap {
    static bool Read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) { ctx.Error("expected a bool, found " + JsonKindName(j)); return false; }
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRemap {
    // The range is checked in 64 bits before the cast, so nothing wraps: 200 is refused for int8_t
    // (above 127) and -1 for uint8_t (below 0). The library parses 3.0 as a floating number, so it
    // is refused too.
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (j.is_number_unsigned()) {
                uint64_t u = j.get<uint64_t>();
                if (u <= uint64_t(std::numeric_limits<T>::max())) { out = T(u); return true; }
            } else {
                int64_t s = j.get<int64_t>();
                // The upper bound is compared as unsigned because the maximum of uint64_t does not
                // fit in int64_t. Testing s < 0 first keeps a negative value from becoming a huge
                // unsigned one.
                if (s >= int64_t(std::numeric_limits<T>::min()) &&
                    (s < 0 || uint64_t(s) <= uint64_t(std::numeric_limits<T>::max()))) {
                    out = T(s);
                    return true;
                }
            }
            ctx.Error("integer out of range: " + JsonExcerpt(j));
            return false;
        }
        ctx.Error("expected an integer, found " + JsonKindName(j));
        return false;
    }
    static Json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRemap {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        // Integers count as numbers here, so 5 is valid for a float field.
        if (!j.is_number()) { ctx.Error("expected a number, found " + JsonKindName(j)); return false; }
        if constexpr (std::is_same_v<T, float>) {
            // Read as a double first, so that a value such as 1e39, which no finite float can
            // hold, is seen before narrowing.
            const std::optional<float> f = FloatWithinRange(j.get<double>());
            if (!f) { ctx.Error("number beyond float range: " + JsonExcerpt(j)); return false; }
            out = *f;
        } else {
            out = j.get<T>();
        }
        return true;
    }
    static Json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> : NoRemap {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) { ctx.Error("expected a string, found " + JsonKindName(j)); return false; }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> : NoRemap {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (!j.is_string()) { ctx.Error("expected an enumeration member name, found " + JsonKindName(j)); return false; }
        auto v = EnumParse<E>(j.get<std::string>());
        if (!v) { ctx.Error("unknown enumeration member \"" + j.get<std::string>() + "\""); return false; }
        out = *v;
        return true;
    }
    static Json Write(E v) {
        const char* n = EnumName(v);
        // A null name must not reach Json as a string, so a value without a name is written as its
        // underlying number.
        return n ? Json(n) : Json(static_cast<std::underlying_type_t<E>>(v));
    }
};

namespace detail {
// Reads N components; names gives one letter for each. An array must hold exactly N numbers, while
// an object may name only some and the rest keep their value: {"y": 2} read into (1, 5, 3) gives
// (1, 2, 3).
template <int N, class V>
bool ReadFloats(const Json& j, V& out, LoadContext& ctx, const char* names) {
    if (j.is_array() && j.size() == size_t(N)) {
        for (int i = 0; i < N; ++i) {
            const std::optional<float> f = j[i].is_number() ? FloatWithinRange(j[i].get<double>()) : std::nullopt;
            if (!f) { ctx.Error("expected numbers in float range in " + JsonExcerpt(j)); return false; }
            out[i] = *f;
        }
        return true;
    }
    if (j.is_object()) {
        // Members go into a copy, so a bad one leaves out unchanged even when earlier ones were
        // good.
        V v = out;
        for (int i = 0; i < N; ++i) {
            std::string key(1, names[i]);
            if (auto it = j.find(key); it != j.end()) {
                const std::optional<float> f = it->is_number() ? FloatWithinRange(it->get<double>()) : std::nullopt;
                if (!f) { ctx.Error("expected a number in float range for " + key); return false; }
                v[i] = *f;
            }
        }
        out = v;
        return true;
    }
    ctx.Error("expected an array of " + std::to_string(N) + " numbers, found " + JsonKindName(j));
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> : NoRemap {
    static bool Read(const Json& j, glm::vec2& o, LoadContext& c) { return detail::ReadFloats<2>(j, o, c, "xy"); }
    static Json Write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> : NoRemap {
    static bool Read(const Json& j, glm::vec3& o, LoadContext& c) { return detail::ReadFloats<3>(j, o, c, "xyz"); }
    static Json Write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<glm::vec4> : NoRemap {
    static bool Read(const Json& j, glm::vec4& o, LoadContext& c) { return detail::ReadFloats<4>(j, o, c, "xyzw"); }
    static Json Write(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are written as Euler angles in degrees (applied Z, then X, then Y), or as an
// object {"x","y","z","w"}.
glm::quat QuatFromEulerDegrees(const glm::vec3& e);
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);
template <>
struct FieldCodec<glm::quat> : NoRemap {
    static bool Read(const Json& j, glm::quat& o, LoadContext& c) {
        if (j.is_array()) {
            glm::vec3 e{};
            if (!detail::ReadFloats<3>(j, e, c, "xyz")) return false;
            o = QuatFromEulerDegrees(e);
            return true;
        }
        glm::vec4 v{o.x, o.y, o.z, o.w};
        if (!detail::ReadFloats<4>(j, v, c, "xyzw")) return false;
        // The constructor takes w first, while the vector holds it last. File values, or a mix of
        // them with the current components, need not have unit length: {"w": 2} read over the
        // identity gives (0, 0, 0, 2), which normalises to w = 1.
        o = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
        return true;
    }
    static Json Write(const glm::quat& q) {
        glm::vec3 e = EulerDegreesFromQuat(q);
        return Json::array({e.x, e.y, e.z});
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) { ctx.Error("expected an array, found " + JsonKindName(j)); return false; }
        // Clearing before resizing makes each element start as a fresh T, so a record that omits a
        // member gets the default and not an old element's value. Sizing once also keeps elements
        // from moving while they are read, which matters to reads that keep a field's address.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            // A bad element costs only itself: for int, [1, "a", 3] logs one error at [1] and
            // gives 1, 0, 3, and the read still succeeds.
            if (!ReadField(j[i], out[i], ctx)) out[i] = T{};
        }
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteField(e));
        return a;
    }
    static void Remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v) RemapField(e, t);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& out, LoadContext& ctx) {
        if (!j.is_array()) { ctx.Error("expected an array, found " + JsonKindName(j)); return false; }
        // A wrong count is logged, not refused. With N = 3, two elements fill the first two slots
        // and the third keeps its value; of five elements, the last two are ignored.
        if (j.size() != N) ctx.Error("expected " + std::to_string(N) + " elements, found " + std::to_string(j.size()));
        for (size_t i = 0; i < N && i < j.size(); ++i) {
            LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            if (!ReadField(j[i], out[i], ctx)) out[i] = T{};
        }
        return true;
    }
    static Json Write(const std::array<T, N>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteField(e));
        return a;
    }
    static void Remap(std::array<T, N>& v, const RemapTable& t) {
        for (auto& e : v) RemapField(e, t);
    }
};

// --- Records: any type with DescribeFields is a nested record, a JSON object by member name.
template <class Owner>
struct ReadFieldsVisitor : FieldVisitorBase {
    const Json& j;
    Owner& obj;
    LoadContext& ctx;
    std::vector<std::string>* seen;
    ReadFieldsVisitor(const Json& js, Owner& o, LoadContext& c, std::vector<std::string>* s)
        : j(js), obj(o), ctx(c), seen(s) {}
    template <class C, class M>
    void Field(const char* name, M C::*member) {
        auto it = j.find(name);
        // A member absent from the file leaves the field at its current value.
        if (it == j.end()) return;
        if (seen) seen->push_back(name);
        LoadContext::Scope s(ctx, name);
        // Read in place: references resolved later keep the field's address.
        ReadField(*it, obj.*member, ctx);
    }
};

// Fields of a base class arrive with C as that base, and the member pointer still applies to the
// derived object. The library's default object sorts its keys, so the output does not follow
// declaration order.
template <class Owner>
struct WriteFieldsVisitor : FieldVisitorBase {
    const Owner& obj;
    Json& out;
    WriteFieldsVisitor(const Owner& o, Json& j) : obj(o), out(j) {}
    template <class C, class M>
    void Field(const char* name, M C::*member) { out[name] = WriteField(obj.*member); }
};

template <class Owner>
struct RemapFieldsVisitor : FieldVisitorBase {
    Owner& obj;
    const RemapTable& table;
    RemapFieldsVisitor(Owner& o, const RemapTable& t) : obj(o), table(t) {}
    template <class C, class M>
    void Field(const char*, M C::*member) { RemapField(obj.*member, table); }
};

// Copies by plain assignment and remaps nothing; running RemapFieldsVisitor over the copy is a
// separate step.
template <class Owner>
struct CopyFieldsVisitor : FieldVisitorBase {
    const Owner& from;
    Owner& to;
    CopyFieldsVisitor(const Owner& f, Owner& t) : from(f), to(t) {}
    template <class C, class M>
    void Field(const char*, M C::*member) { to.*member = from.*member; }
};

struct FieldNamesVisitor : FieldVisitorBase {
    std::vector<std::string> names;
    template <class C, class M>
    void Field(const char* name, M C::*) { names.emplace_back(name); }
};

// Reads the members of `obj` named in the object `j`; logs members the type does not have.
template <class T>
bool ReadRecordFields(const Json& j, T& obj, LoadContext& ctx) {
    if (!j.is_object()) { ctx.Error("expected an object, found " + JsonKindName(j)); return false; }
    std::vector<std::string> seen;
    ReadFieldsVisitor<T> v(j, obj, ctx, &seen);
    T::DescribeFields(v);
    // This must follow DescribeFields, which fills seen with the declared names found in j. For a
    // type with only Speed, {"Speed": 1, "Sped": 2} logs Sped. Unknown or bad members do not fail
    // the record; only a value that is not an object does.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& s : seen) known = known || s == it.key();
        if (!known) ctx.Error("unknown field \"" + it.key() + "\"");
    }
    return true;
}

// Types derived from Object are excluded, so this codec does not treat them as nested records. A
// type that merely inherits DescribeFields does match, and then only the fields its base declares
// are handled.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T> && !std::is_base_of_v<Object, T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) { return ReadRecordFields(j, out, ctx); }
    static Json Write(const T& v) {
        Json o = Json::object();
        WriteFieldsVisitor<T> w(v, o);
        T::DescribeFields(w);
        return o;
    }
    static void Remap(T& v, const RemapTable& t) {
        RemapFieldsVisitor<T> r(v, t);
        T::DescribeFields(r);
    }
};

}  // namespace engine
