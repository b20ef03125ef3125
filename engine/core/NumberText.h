#pragma once
// Numbers as text, the same under every locale: a point is always the decimal separator,
// whatever the C library's number format was set to. Stored values, configuration files and
// debug read-outs go through these.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `value` with `precision` significant digits in the shortest of fixed and exponent form
// (what printf's "%.<precision>g" gives in the "C" locale).
inline std::string GeneralNumberText(double value, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

// `value` as d.dddddde+XX with `precision` digits after the point.
inline std::string ScientificNumberText(double value, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    return std::string(buffer, result.ptr);
}

// A finite double as a float, or none when it lies beyond float range (or is not finite).
inline std::optional<float> FloatWithinRange(double value) {
    if (!(value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

// A decimal number taking the whole text (an optional leading '+' or '-'; digits, a point,
// an exponent). "inf", "nan" and hexadecimal forms are refused, as are numbers beyond
// double range.
inline std::optional<double> ParseDecimalNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (first != '.' && (first < '0' || first > '9')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// `value` rounded half away from zero to `decimals` places, in fixed form ("F0": 99.6 gives
// "100", 2.5 gives "3"). A value that rounds to zero is written without a sign. Not finite:
// "NaN", "Infinity" or "-Infinity".
inline std::string FixedNumberText(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// `value` rounded half away from zero to a whole number, written with at least `digits`
// digits, zero-padded ("000": 42.4 gives "042", 7 gives "007", -3 gives "-003").
inline std::string PaddedNumberText(double value, int digits) {
    std::string text = FixedNumberText(value, 0);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    if (!text.empty() && text.front() >= '0' && text.front() <= '9' && int(text.size()) < digits)
        text.insert(0, size_t(digits) - text.size(), '0');
    return negative ? "-" + text : text;
}

}  // namespace engine
