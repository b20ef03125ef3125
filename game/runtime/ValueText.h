#pragma once
// The texts of plain values in the save format and in conversions: numbers in the general
// format of the invariant culture, and JSON strings.
//
// General format: the shortest digits that read back the same double (a float first passes
// through a decimal number of 7 significant digits), written plainly while the decimal
// exponent lies in -4..14 and as "d.dddE+XX" outside it (1E-05, 1.5E+20).

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// "1", "0.1", "1E+20", "Infinity", "-Infinity", "NaN".
std::string GeneralText(double value);
// Rounded to 7 significant digits first, unless infinite, not a number, or the largest or
// smallest float (those are written as their exact double).
std::string GeneralText(float value);

// A JSON number as the value text writes it: the general text with ".0" appended when it has
// neither ".", "e" nor "E". JSON has no infinity or not-a-number: those are written as the
// strings "Infinity", "-Infinity" and "NaN", which the reader accepts for floating fields.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, float value);

// Between double quotes; quote, backslash and control characters escaped by a backslash.
// Bytes that are not well-formed UTF-8 are written as U+FFFD, so the text always reads back.
void AppendJsonString(std::string& out, std::string_view text);

// Text to number in the invariant culture: surrounding white space allowed, a leading sign,
// and for floating values a decimal point, an exponent, "Infinity", "-Infinity" and "NaN".
// False when the text is not such a number or does not fit.
bool ParseInteger(std::string_view text, int64_t& out);
bool ParseUnsigned(std::string_view text, uint64_t& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

}  // namespace game
