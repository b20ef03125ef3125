/*
 * Turns numbers into text and back, and writes JSON strings. A finite number is first written in
 * scientific form, split into digits and exponent, then laid out plainly or with an exponent; the
 * JSON writers build on that and quote the special values. The parsers all trim, drop a leading
 * plus and require the conversion to consume the whole remaining text. They write their result
 * only on success, so a caller's value survives a failed parse.
 */
#include "game/runtime/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/NumberText.h"

namespace game {
namespace {

// Significant digits (no leading or trailing zeros; "0" for zero) and the decimal exponent of
// the first digit.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Splits a "d.ddde±x" text into a Decimal.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    // Dropping the point leaves the bare digits: "1.25e+01" gives digits "125" and exponent 1, the
    // place of the first digit.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i)
        if (text[i] != '.') d.digits += text[i];
    // atoi takes the sign and leading zeros of the exponent, so "+01" reads as 1 and "-05" as -5.
    if (i < text.size()) d.exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.exponent = 0;
    return d;
}

// Places the point by comparing the digit count with the exponent. Expects at least one digit, as
// d.digits[0] is read unchecked.
std::string Layout(const Decimal& d) {
    std::string s;
    if (d.negative) s += '-';
    const int e = d.exponent;
    const int count = int(d.digits.size());
    if (e >= 15 || e < -4) {
        s += d.digits[0];
        if (count > 1) {
            s += '.';
            s.append(d.digits, 1, std::string::npos);
        }
        s += 'E';
        s += e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        // The exponent has at least two digits: 1E-05, but 1E+100.
        if (magnitude < 10) s += '0';
        s += std::to_string(magnitude);
    } else if (e >= 0) {
        // All digits lie before the point, so zeros fill the rest: digits "15" with exponent 3 get
        // two zeros and become 1500.
        if (count <= e + 1) {
            s += d.digits;
            s.append(size_t(e + 1 - count), '0');
        } else {
            // The first e + 1 digits are the whole part: "125" with exponent 1 becomes 12.5.
            s.append(d.digits, 0, size_t(e + 1));
            s += '.';
            s.append(d.digits, size_t(e + 1), std::string::npos);
        }
    } else {
        s += "0.";
        // Digits "15" with exponent -4 get three zeros after the point: 0.00015.
        s.append(size_t(-e - 1), '0');
        s += d.digits;
    }
    return s;
}

// Null means the value is finite and has to be laid out from its digits.
const char* SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

void AppendNumberText(std::string& out, const std::string& text) {
    out += text;
    // Keeps a whole number recognisable as floating: 5 is written 5.0, while 1E+20 stays as it is.
    if (text.find_first_of(".eE") == std::string::npos) out += ".0";
}

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The match is exact and case-sensitive, so the caller trims first; out is untouched when nothing
// matches.
bool ParseSpecial(std::string_view text, double& out) {
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "+Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
    text = Trim(text);
    double special = 0;
    if (ParseSpecial(text, special)) {
        out = F(special);
        return true;
    }
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Only the spellings above name infinity and not-a-number.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // from_chars would also take "inf" and "nan" in any case, so a digit or point must come first,
    // after an optional minus. A lone "-" fails here too.
    if (first != '.' && (first < '0' || first > '9')) return false;
    F value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as the x in "1.5x" stops the conversion early and is refused, as is a
    // value out of range for F.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string GeneralText(double value) {
    if (const char* special = SpecialText(value)) return special;
    char buffer[64];
    // The shortest scientific form of a double takes at most 24 characters, so the buffer
    // suffices. No terminator is written; result.ptr marks the end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Layout(FromScientific(std::string_view(buffer, size_t(result.ptr - buffer))));
}

std::string GeneralText(float value) {
    // Seven digits would turn the largest float into 3.402823E+38, which reads back as a smaller
    // float, so both extremes keep their double digits.
    if (SpecialText(value) || value == std::numeric_limits<float>::max() ||
        value == std::numeric_limits<float>::lowest())
        return GeneralText(double(value));
    // Six digits after the point make seven in all. The rounding hides the widening error: 0.1f is
    // about 0.10000000149 as a double, yet comes out as 0.1.
    const std::string scientific = engine::ScientificNumberText(double(value), 6);
    Decimal d = FromScientific(scientific);
    if (d.digits == "0") d.negative = false;  // the decimal number has no negative zero
    return Layout(d);
}

void AppendJsonNumber(std::string& out, double value) {
    if (const char* special = SpecialText(value)) {
        AppendJsonString(out, special);
        return;
    }
    AppendNumberText(out, GeneralText(value));
}

void AppendJsonNumber(std::string& out, float value) {
    if (const char* special = SpecialText(value)) {
        AppendJsonString(out, special);
        return;
    }
    AppendNumberText(out, GeneralText(value));
}

namespace {

// The length of the well-formed UTF-8 sequence that starts text[i], or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a smaller second byte would be overlong; after ED a larger one would be a
        // surrogate. F0 and F4 below likewise exclude overlong forms and values beyond U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end of a cut sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Text that is not UTF-8 could never be read back: each bad byte becomes U+FFFD.
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // Only this one byte is consumed, so the scan resumes at the next: E2 82 41 gives
                // two U+FFFD and then "A".
                out += "\xEF\xBF\xBD";
            } else {
                out.append(text.substr(i, length));
                // The loop's own increment steps over the last byte of the sequence.
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

bool ParseInteger(std::string_view text, int64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is reported as an error, so 9223372036854775808 is refused rather than clamped.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseUnsigned(std::string_view text, uint64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    if (text.front() == '-') {  // only a negative zero fits
        int64_t value = 0;
        // The unsigned conversion accepts no minus sign, so the signed parser judges this text:
        // "-0" gives 0, "-5" fails.
        if (!ParseInteger(text, value) || value != 0) return false;
        out = 0;
        return true;
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }

}  // namespace game
