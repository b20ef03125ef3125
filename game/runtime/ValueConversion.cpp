/*
 * Converts a boxed value to a requested basic type or throws ConversionError. The To functions get
 * the source kind from KindOf, which rejects null and non-convertible values, and branch on it;
 * once bools, integers, enumerations and floating values are handled, only a string is left for
 * the last branch. ToText alone accepts null, as an empty string.
 */
#include "game/runtime/ValueConversion.h"

#include <cctype>

#include "game/runtime/NumberConversion.h"
#include "game/runtime/ValueText.h"

namespace game::conversion {
namespace {

// Enumerations count as signed because their value is read with Signed(), so they convert to
// numbers through the same branches.
bool IsSignedKind(SaveKind k) {
    return k == SaveKind::SByte || k == SaveKind::Int16 || k == SaveKind::Int32 || k == SaveKind::Int64 ||
           k == SaveKind::Enum;
}
bool IsUnsignedKind(SaveKind k) {
    return k == SaveKind::Byte || k == SaveKind::UInt16 || k == SaveKind::UInt32 || k == SaveKind::UInt64;
}
bool IsFloatingKind(SaveKind k) { return k == SaveKind::Single || k == SaveKind::Double; }

// Once this returns, v is neither null nor a record, array or map; target only feeds the error
// message.
SaveKind KindOf(const ObjectValue& v, const char* target) {
    if (v.IsNull()) throw ConversionError(std::string("no value to convert to ") + target);
    if (!v.IsConvertible()) Fail(v, target);
    return v.Type()->kind;
}

// The casts to unsigned char matter because isspace is undefined for negative char values. Text of
// spaces alone gives an empty string.
std::string Trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(begin, end - begin);
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together, so neither "tru" nor "truer" matches "true".
    return i == a.size() && !b[i];
}

}  // namespace

// Null is handled here too, since ConvertTo can call this directly with an empty value, which has
// no type name to report.
void Fail(const ObjectValue& v, const std::string& target) {
    const std::string source = v.IsNull() ? "no value" : v.Type()->name;
    throw ConversionError("cannot convert " + source + " to " + target);
}

bool ToBoolean(const ObjectValue& v) {
    const SaveKind k = KindOf(v, "System.Boolean");
    if (k == SaveKind::Boolean) return v.Boolean();
    if (IsSignedKind(k)) return v.Signed() != 0;
    if (IsUnsignedKind(k)) return v.Unsigned() != 0;
    if (IsFloatingKind(k)) return v.Floating() != 0.0;  // not-a-number counts as true
    const std::string text = Trimmed(v.String());
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    // Other text, such as "1" or "yes", ends here; Fail does not return, so no result is needed
    // after it.
    Fail(v, "System.Boolean");
}

// The result is 64 bits wide but checked against the target's width, so the caller can narrow it
// without loss: 200 fails for 8 bits and passes for 16.
int64_t ToSigned(const ObjectValue& v, int bits) {
    const std::string target = "a " + std::to_string(bits) + "-bit integer";
    const SaveKind k = KindOf(v, target.c_str());
    int64_t out = 0;
    bool ok = false;
    if (k == SaveKind::Boolean) {
        out = v.Boolean() ? 1 : 0;
        ok = true;
    } else if (IsSignedKind(k)) {
        out = v.Signed();
        ok = FitsSigned(out, bits);
    } else if (IsUnsignedKind(k)) {
        // The range is tested on the unsigned value, because after the cast 2^64-1 would be -1 and
        // seem to fit.
        ok = FitsSigned(v.Unsigned(), bits);
        out = int64_t(v.Unsigned());
    } else if (IsFloatingKind(k)) {
        ok = RoundToSigned(v.Floating(), k == SaveKind::Single, bits, out);
    } else {
        // Text is parsed at full width first, so "300" parses but then fails for 8 bits.
        ok = ParseInteger(v.String(), out) && FitsSigned(out, bits);
    }
    if (!ok) Fail(v, target);
    return out;
}

uint64_t ToUnsigned(const ObjectValue& v, int bits) {
    const std::string target = "an unsigned " + std::to_string(bits) + "-bit integer";
    const SaveKind k = KindOf(v, target.c_str());
    uint64_t out = 0;
    bool ok = false;
    if (k == SaveKind::Boolean) {
        out = v.Boolean() ? 1 : 0;
        ok = true;
    } else if (IsSignedKind(k)) {
        // Tested before the cast, which would turn -1 into 2^64-1.
        ok = FitsUnsigned(v.Signed(), bits);
        out = uint64_t(v.Signed());
    } else if (IsUnsignedKind(k)) {
        out = v.Unsigned();
        ok = FitsUnsigned(out, bits);
    } else if (IsFloatingKind(k)) {
        ok = RoundToUnsigned(v.Floating(), k == SaveKind::Single, bits, out);
    } else {
        ok = ParseUnsigned(v.String(), out) && FitsUnsigned(out, bits);
    }
    if (!ok) Fail(v, target);
    return out;
}

double ToDouble(const ObjectValue& v) {
    const SaveKind k = KindOf(v, "System.Double");
    if (k == SaveKind::Boolean) return v.Boolean() ? 1.0 : 0.0;
    // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
    if (IsSignedKind(k)) return double(v.Signed());
    if (IsUnsignedKind(k)) return double(v.Unsigned());
    if (IsFloatingKind(k)) return v.Floating();
    double out = 0;
    if (!ParseDouble(v.String(), out)) Fail(v, "System.Double");
    return out;
}

float ToSingle(const ObjectValue& v) {
    const SaveKind k = KindOf(v, "System.Single");
    if (k == SaveKind::Boolean) return v.Boolean() ? 1.f : 0.f;
    // A float is exact only up to 2^24: 16777217 becomes 16777216.
    if (IsSignedKind(k)) return float(v.Signed());
    if (IsUnsignedKind(k)) return float(v.Unsigned());
    if (IsFloatingKind(k)) return float(v.Floating());
    float out = 0;
    if (!ParseFloat(v.String(), out)) Fail(v, "System.Single");
    return out;
}

std::string ToText(const ObjectValue& v) {
    if (v.IsNull()) return std::string();  // an absent string
    const SaveKind k = KindOf(v, "System.String");
    if (k == SaveKind::Boolean) return v.Boolean() ? "True" : "False";
    // Must come before the signed test, which also holds for enumerations and would give the
    // number instead of the name.
    if (k == SaveKind::Enum) return v.Type()->enumText(v.Signed(), ", ");
    if (IsSignedKind(k)) return std::to_string(v.Signed());
    if (IsUnsignedKind(k)) return std::to_string(v.Unsigned());
    // Narrowed back to float before formatting, because the float 0.1 held as a double is about
    // 0.1000000015.
    if (k == SaveKind::Single) return GeneralText(float(v.Floating()));
    if (k == SaveKind::Double) return GeneralText(v.Floating());
    return v.String();
}

}  // namespace game::conversion
