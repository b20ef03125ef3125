/*
 * Turns single JSON values into floats, ints, flags and text, and floats back into JSON text. The
 * numeric conversions share one path for strings: the text is trimmed, tried as a decimal number,
 * then matched against the words for non-finite values. Each conversion tests the JSON type first,
 * and what no branch accepts ends in Fail, whose exception carries an excerpt of the value. No
 * state is kept between calls.
 */
#include "game/camera/config/ConfigConvert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <strings.h>

#include "engine/core/JsonText.h"
#include "engine/core/NumberText.h"
#include "engine/math/Scalar.h"
#include "game/camera/config/Config.h"

namespace game::ConfigConvert {

namespace {

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    // Blank text must leave here, since substr with npos as its start would throw.
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    // For "  12 " b is 2 and e is 3, so two characters are kept.
    return s.substr(b, e - b + 1);
}

// Being noreturn lets callers end on this call without a return value.
[[noreturn]] void Fail(const engine::Json& v, const char* to) {
    throw ConfigReadError("cannot convert " + engine::JsonExcerpt(v) + " to " + to);
}

double ParseNumber(const engine::Json& v, const char* to) {
    const std::string text = Trimmed(v.get<std::string>());
    if (text.empty()) Fail(v, to);
    if (const std::optional<double> d = engine::ParseDecimalNumber(text)) return *d;
    // The words the writer uses for values that are not finite; the reader refuses them later,
    // value by value.
    const char* word = text.c_str();
    // The sign is read before the pointer moves past it; NaN ignores it.
    const bool negative = *word == '-';
    if (negative || *word == '+') ++word;
    if (strcasecmp(word, "nan") == 0) return std::numeric_limits<double>::quiet_NaN();
    if (strcasecmp(word, "infinity") == 0 || strcasecmp(word, "inf") == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    Fail(v, to);
}

}  // namespace

float ToFloat(const engine::Json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (v.is_null()) return 0.0f;
    if (!v.is_number() && !v.is_string()) Fail(v, "a float");
    const double d = v.is_number() ? v.get<double>() : ParseNumber(v, "a float");
    // NaN has to leave first: d > 0 is false for it, so the last line would turn it into minus
    // infinity.
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    // Beyond float range is infinite, which the reader refuses like any value that is not finite.
    if (const std::optional<float> f = engine::FloatWithinRange(d)) return *f;
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// Numbers are rounded but text is not: 2.5 gives 2 and 3.5 gives 4, while "2.5" fails and "2.0"
// gives 2.
int32_t ToInt(const engine::Json& v) {
    double d = 0;
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) Fail(v, "an int");
        return int32_t(i);
    }
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) Fail(v, "an int");
        return int32_t(v.get<uint64_t>());
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_null()) return 0;
    if (v.is_number_float()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        d = ParseNumber(v, "an int");
        if (d != std::floor(d)) Fail(v, "an int");  // integer text only
    } else {
        Fail(v, "an int");
    }
    // Infinity equals its own floor, so infinite text passes the whole-number test and is stopped
    // here.
    if (!std::isfinite(d)) Fail(v, "an int");
    const double r = std::nearbyint(d);  // the default rounding: nearest, ties to even
    // The range is tested after rounding, because 2147483647.5 rounds up to a value that no longer
    // fits.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) Fail(v, "an int");
    return int32_t(r);
}

bool ToBool(const engine::Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_null()) return false;
    // Only the two words count as text flags, in any letter case; "1" fails although the number 1
    // is true.
    if (v.is_string()) {
        const std::string text = Trimmed(v.get<std::string>());
        if (strcasecmp(text.c_str(), "true") == 0) return true;
        if (strcasecmp(text.c_str(), "false") == 0) return false;
    }
    Fail(v, "a flag");
}

std::optional<std::string> ToText(const engine::Json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    // Integers are written digit for digit, so they avoid the 15-digit limit of the float branch.
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) {
        return engine::GeneralNumberText(v.get<double>(), 15);
    }
    return v.dump();
}

std::string FloatText(float f) {
    // ToFloat reads these quoted words back through ParseNumber.
    if (std::isnan(f)) return "\"NaN\"";  // JSON has no bare non-finite numbers
    if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    std::string s = engine::GeneralNumberText(double(f), 7);
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

}  // namespace game::ConfigConvert
