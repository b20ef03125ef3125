#pragma once
// The platform's general conversion between convertible values (bools, numbers, strings and
// enumeration values), as the save store's To<T> uses it:
// - numbers to other number types with range checks; a floating value to an integer rounds
//   to the nearest, ties to even (2.5 -> 2, 3.5 -> 4); a double to a float is narrowed;
// - bools to numbers as 1 and 0, numbers to bools as "not 0";
// - strings parsed as numbers ("  42 ", "1.5E+3") or bools ("true", "False"), case-blind;
// - anything to a string: "True"/"False", the decimal or general number text, the member name;
// - an enumeration value converts to its own type, to numbers and to a string; nothing else
//   converts to an enumeration.
// A failed conversion throws ConversionError.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/runtime/ObjectValue.h"
#include "game/runtime/SaveCodec.h"

namespace game {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace conversion {
bool ToBoolean(const ObjectValue& v);
int64_t ToSigned(const ObjectValue& v, int bits);
uint64_t ToUnsigned(const ObjectValue& v, int bits);
float ToSingle(const ObjectValue& v);
double ToDouble(const ObjectValue& v);
std::string ToText(const ObjectValue& v);
[[noreturn]] void Fail(const ObjectValue& v, const std::string& target);
}  // namespace conversion

// `v` converted to T. ObjectValue itself comes back unchanged; a non-convertible T (a record,
// array or map) only from a value of exactly that type.
template <class T>
T ConvertTo(const ObjectValue& v) {
    if constexpr (std::is_same_v<T, ObjectValue>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return conversion::ToBoolean(v);
    } else if constexpr (engine::NamedEnum<T>) {
        if (v.Type() != &SaveTypeOf<T>()) conversion::Fail(v, SaveTypeOf<T>().name);
        return static_cast<T>(v.Signed());
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<T>(conversion::ToSigned(v, int(sizeof(T) * 8)));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(conversion::ToUnsigned(v, int(sizeof(T) * 8)));
    } else if constexpr (std::is_same_v<T, float>) {
        return conversion::ToSingle(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return conversion::ToDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return conversion::ToText(v);
    } else {
        if (const T* held = v.As<T>()) return *held;
        conversion::Fail(v, typeid(T).name());
    }
}

}  // namespace game
