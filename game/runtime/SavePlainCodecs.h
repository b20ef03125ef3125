/*
 * Turns single values into JSON text and back; containers and records end in these codecs. Write
 * gives the bare value, and WriteTyped wraps it as "$content" with its "$type". Read checks the
 * JSON kind, and for integers the range, before it assigns, so a refused value leaves `out`
 * unchanged. The reader state goes unused because plain values carry no "$id". The enumeration
 * text functions also serve map keys, which have to be member names.
 */
#pragma once
// Codecs of the plain kinds: bool, integers of every width, float, double, string and
// enumerations (by member name).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "game/runtime/NumberConversion.h"
#include "game/runtime/SaveCodecCore.h"
#include "game/runtime/ValueText.h"

namespace game {
namespace detail {

// Enumerations: a member name; a combined flags value as its member names joined by
// `separator`; any other value as its number.
template <class E>
std::string EnumText(int64_t value, std::string_view separator) {
    // An exact match comes first, so a member that names a combination, or zero, is used whole. If
    // several members share the value, the first in MembersOf order wins.
    for (const auto& m : engine::MembersOf<E>())
        if (int64_t(m.value) == value) return m.name;
    // Zero without a member of its own has no bits to split and is written as "0".
    if (SaveTypeOf<E>().flags && value != 0) {
        // Largest members first, each taken when all its bits are present; named in
        // ascending order.
        std::vector<std::pair<int64_t, const char*>> members;
        // A zero member is left out because (rest & 0) == 0 holds for every value, so it would be
        // added to every combination.
        for (const auto& m : engine::MembersOf<E>())
            if (int64_t(m.value) != 0) members.emplace_back(int64_t(m.value), m.name);
        // With A=1, B=2, AB=3 and C=4, the value 7 takes C (rest 3), then AB (rest 0). B and A no
        // longer match, and the text is "AB,C" for the separator ",".
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        int64_t rest = value;
        std::vector<const char*> names;
        for (const auto& [bits, name] : members) {
            if ((rest & bits) == bits) {
                rest &= ~bits;
                names.push_back(name);
            }
        }
        // Bits that no member covers discard the names found so far: with only A=1 known, 9 leaves
        // 8 over and the whole value is written as "9".
        if (rest == 0) {
            std::string text;
            // The names were collected from the largest down, so walking backwards gives ascending
            // order. `i` is already lowered inside the loop, so the last name, at index 0, gets no
            // separator.
            for (size_t i = names.size(); i-- > 0;) {
                text += names[i];
                if (i) text += separator;
            }
            return text;
        }
    }
    return std::to_string(value);
}

// Member names (or numbers) separated by ",", combined.
template <class E>
bool ParseEnumText(std::string_view text, E& out) {
    // Tokens are combined with |, whether or not the type is marked as flags: "A, C" with A=1 and
    // C=4 gives 5. `out` is assigned only after the last token, so a bad one anywhere leaves it
    // unchanged.
    int64_t combined = 0;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma the count is npos, and substr takes all that is left.
        std::string_view token = text.substr(0, comma);
        while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
        // Refuses empty text as well as a stray comma, as in "A," or "A,,C".
        if (token.empty()) return false;
        // Names are tried before numbers. The number fallback is what reads back a value that
        // EnumText could not name.
        if (auto member = engine::EnumParse<E>(token)) {
            combined |= int64_t(*member);
        } else {
            int64_t number = 0;
            if (!ParseInteger(token, number)) return false;
            combined |= number;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = static_cast<E>(combined);
    return true;
}

}  // namespace detail

// Only JSON true and false are read; the numbers 0 and 1 are refused.
template <>
struct SaveCodec<bool> : PlainCodec {
    static void Describe(SaveType& t) { detail::DescribePlain<bool>(t, SaveKind::Boolean, "System.Boolean"); }
    static void Write(bool v, ValueWriter& w) { w.out += v ? "true" : "false"; }
    static void WriteTyped(bool v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<bool>());
    }
    static bool Read(const Json& j, bool& out, ValueReader&) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCodec {
    static_assert(!std::is_same_v<T, char>, "characters are not a kind of the save format; use a string");
    // The width in bits that the range checks in Read use, 8 for int8_t and 64 for int64_t.
    static constexpr int kBits = int(sizeof(T) * 8);

    // Kind and name follow from signedness and size alone: uint16_t has size 2, so index 1, which
    // gives "System.UInt16".
    static void Describe(SaveType& t) {
        if constexpr (std::is_signed_v<T>) {
            constexpr SaveKind kinds[] = {SaveKind::SByte, SaveKind::Int16, SaveKind::Int32, SaveKind::Int64};
            constexpr const char* names[] = {"System.SByte", "System.Int16", "System.Int32", "System.Int64"};
            constexpr int index = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
            detail::DescribePlain<T>(t, kinds[index], names[index]);
        } else {
            constexpr SaveKind kinds[] = {SaveKind::Byte, SaveKind::UInt16, SaveKind::UInt32, SaveKind::UInt64};
            constexpr const char* names[] = {"System.Byte", "System.UInt16", "System.UInt32", "System.UInt64"};
            constexpr int index = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
            detail::DescribePlain<T>(t, kinds[index], names[index]);
        }
    }
    // std::to_string promotes the one-byte types to int, so they write as digits and not as a
    // character.
    static void Write(T v, ValueWriter& w) { w.out += std::to_string(v); }
    static void WriteTyped(T v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<T>());
    }
    static bool Read(const Json& j, T& out, ValueReader&) {
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            // This test must come before is_number_integer, which is true for unsigned numbers
            // too. A number above the int64_t maximum would otherwise be converted to a signed one
            // before its range was checked.
            if (j.is_number_unsigned()) {
                const uint64_t u = j.get<uint64_t>();
                if (!FitsSigned(u, kBits)) return false;
                v = int64_t(u);
            } else if (j.is_number_integer()) {
                v = j.get<int64_t>();
                if (!FitsSigned(v, kBits)) return false;
            } else if (j.is_number_float()) {
                // A number with a fraction or exponent parses as a double, even 3.0, and is
                // converted here instead of being refused outright.
                if (!RoundToSigned(j.get<double>(), false, kBits, v)) return false;
            } else {
                return false;
            }
            out = T(v);
        } else {
            uint64_t v = 0;
            if (j.is_number_unsigned()) {
                v = j.get<uint64_t>();
                if (!FitsUnsigned(v, kBits)) return false;
            } else if (j.is_number_integer()) {
                // Non-negative integers in parsed text are held as unsigned, so this branch gets
                // the negative ones. The check runs on the signed value, because -1 cast to
                // uint64_t would become 18446744073709551615.
                const int64_t s = j.get<int64_t>();
                if (!FitsUnsigned(s, kBits)) return false;
                v = uint64_t(s);
            } else if (j.is_number_float()) {
                if (!RoundToUnsigned(j.get<double>(), false, kBits, v)) return false;
            } else {
                return false;
            }
            out = T(v);
        }
        return true;
    }
};

template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCodec {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "floats and doubles only");
    static void Describe(SaveType& t) {
        if constexpr (sizeof(T) == 4) detail::DescribePlain<T>(t, SaveKind::Single, "System.Single");
        else detail::DescribePlain<T>(t, SaveKind::Double, "System.Double");
    }
    static void Write(T v, ValueWriter& w) { AppendJsonNumber(w.out, v); }
    static void WriteTyped(T v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<T>());
    }
    static bool Read(const Json& j, T& out, ValueReader&) {
        if (j.is_number()) {
            // Integers are accepted too, so 3 reads as 3.0. A float is narrowed from the double.
            out = T(j.get<double>());
            return true;
        }
        if (j.is_string()) {  // infinity and not-a-number only
            const auto& s = j.get_ref<const std::string&>();
            // JSON has no number for these values, so they come as strings. Other text is refused,
            // even a numeric one such as "1.5".
            if (s != "Infinity" && s != "-Infinity" && s != "NaN") return false;
            double v = 0;
            ParseDouble(s, v);
            out = T(v);
            return true;
        }
        return false;
    }
};

template <>
struct SaveCodec<std::string> : PlainCodec {
    static void Describe(SaveType& t) { detail::DescribePlain<std::string>(t, SaveKind::String, "System.String"); }
    static void Write(const std::string& v, ValueWriter& w) { AppendJsonString(w.out, v); }
    static void WriteTyped(const std::string& v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<std::string>());
    }
    static bool Read(const Json& j, std::string& out, ValueReader&) {
        if (j.is_null()) {  // an absent string reads as the empty one
            out.clear();
            return true;
        }
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

// Values are written as strings, also when no member fits: an unnamed 9 becomes "9" in quotes.
template <class E>
struct SaveCodec<E, std::enable_if_t<engine::NamedEnum<E>>> : PlainCodec {
    // Sets no name, so MakeSaveType does not register the type from here. Until it has a name,
    // WriteTyped throws through SaveTypeName, and ReadValue refuses any object that carries a
    // "$type".
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Enum;
        t.writeBoxed = &detail::WriteBoxedPlain<E>;
        t.readBoxed = &detail::ReadBoxed<E>;
        // Gives code that holds only the SaveType a way to get the text of a value without knowing
        // E.
        t.enumText = &detail::EnumText<E>;
    }
    static void Write(E v, ValueWriter& w) { AppendJsonString(w.out, detail::EnumText<E>(int64_t(v), ",")); }
    static void WriteTyped(E v, ValueWriter& w) {
        detail::BeginContent(w.out);
        Write(v, w);
        detail::EndContent(w.out, SaveTypeName<E>());
    }
    // A bare JSON number is refused; a number is read only inside a string, which is how Write
    // puts it.
    static bool Read(const Json& j, E& out, ValueReader&) {
        return j.is_string() && detail::ParseEnumText(j.get_ref<const std::string&>(), out);
    }
};

}  // namespace game
