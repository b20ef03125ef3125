/*
 * Rounds floating values and checks whether numbers fit an integer width. The rounding converters
 * reject NaN, round, and only then compare with the range, so a value may round into or out of it.
 */
#include "game/runtime/NumberConversion.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace game {
namespace {

double Rounded(double value, bool single) {
    return single ? double(engine::Scalar::RoundHalfToEven(float(value))) : RoundHalfToEven(value);
}

}  // namespace

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;  // exact for doubles
    if (fraction < 0.5) return lower + 0.0;
    if (fraction > 0.5) return lower + 1.0;
    // A tie goes up only from an odd floor: 2.5 stays at 2, while -1.5 has floor -2 and stays
    // there.
    return std::fmod(lower, 2.0) == 0.0 ? lower + 0.0 : lower + 1.0;
}

bool RoundToSigned(double value, bool single, int bits, int64_t& out) {
    if (std::isnan(value)) return false;
    const double r = Rounded(value, single);
    const double limit = std::ldexp(1.0, bits - 1);  // exact: 2^(bits-1)
    // With 8 bits, 127.5 rounds to 128 and fails, while -128.5 rounds to -128 and fits.
    if (!(r >= -limit && r < limit)) return false;
    out = int64_t(r);
    return true;
}

bool RoundToUnsigned(double value, bool single, int bits, uint64_t& out) {
    if (std::isnan(value)) return false;
    const double r = Rounded(value, single);
    const double limit = std::ldexp(1.0, bits);
    if (!(r >= 0.0 && r < limit)) return false;  // -0 counts as 0
    out = uint64_t(r);
    return true;
}

bool FitsSigned(int64_t value, int bits) {
    if (bits >= 64) return true;
    const int64_t limit = int64_t(1) << (bits - 1);
    return value >= -limit && value < limit;
}

bool FitsSigned(uint64_t value, int bits) { return value <= (uint64_t(1) << (bits - 1)) - 1; }

bool FitsUnsigned(int64_t value, int bits) { return value >= 0 && FitsUnsigned(uint64_t(value), bits); }

// The width test comes first because shifting a 64-bit value by 64 is undefined.
bool FitsUnsigned(uint64_t value, int bits) { return bits >= 64 || value < (uint64_t(1) << bits); }

}  // namespace game
