#pragma once
// Numbers between widths as the platform's general conversion moves them: integers are range
// checked, and a floating value becomes an integer by rounding to the nearest, ties to even.

#include <cstdint>

namespace game {

// Nearest integer value, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
double RoundHalfToEven(double value);

// `value` rounded and range checked into a signed or unsigned integer of `bits` bits (8, 16,
// 32 or 64); false for a value that does not fit or is not a number. `single` says that the
// value is a float (it is then rounded as a float).
bool RoundToSigned(double value, bool single, int bits, int64_t& out);
bool RoundToUnsigned(double value, bool single, int bits, uint64_t& out);

bool FitsSigned(int64_t value, int bits);
bool FitsSigned(uint64_t value, int bits);
bool FitsUnsigned(int64_t value, int bits);
bool FitsUnsigned(uint64_t value, int bits);

}  // namespace game
