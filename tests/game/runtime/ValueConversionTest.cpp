// BaseProfile::To<T>: the general conversion between readable values.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/runtime/BaseProfile.h"

namespace game {
namespace {

// The values leave a gap, so Angry is 3 although it is the second entry; a conversion to a number
// must use the value and not the position.
enum class Mood : int32_t { Calm = 0, Angry = 3 };
inline constexpr engine::EnumEntry<Mood> kMoodNames[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
constexpr std::span<const engine::EnumEntry<Mood>> EnumMembers(Mood) { return kMoodNames; }
GAME_SAVE_NAMED(Mood);
GAME_SAVE_TYPE(Mood, "ValueConversionTest+Mood");

// Turns a refused conversion into an empty result, so that refusals can stand in the tables beside
// ordinary values. Only ConversionError is caught; another exception would still fail the test.
template <class T>
std::optional<T> Convert(const ObjectValue& v) {
    try {
        return BaseProfile::To<T>(v);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

TEST(ValueConversion, FloatingValuesRoundToTheNearestIntegerTiesToEven) {
    // The range is checked after rounding. 2147483647.4 rounds down to the maximum and passes,
    // while 2147483647.5 ties to the even 2147483648 and is refused. At the lower end
    // -2147483648.5 ties to the minimum and passes, but -2147483648.6 becomes -2147483649 and does
    // not.
    const struct {
        double value;
        std::optional<int32_t> expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},        {-0.5, 0},   {-1.5, -2}, {-2.5, -2},
        {2.4, 2},   {2.6, 3},   {-2.6, -3}, {2147483647.4, 2147483647}, {2147483647.5, std::nullopt},
        {-2147483648.5, -2147483648}, {-2147483648.6, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert<int32_t>(BoxValue(c.value)), c.expected) << c.value;
    // A float is rounded as a float.
    EXPECT_EQ(Convert<int32_t>(BoxValue(2.5f)), 2);
    EXPECT_EQ(Convert<int64_t>(BoxValue(-7.5f)), -8);
    // 255.5 ties to 256, one past the uint8_t maximum, whereas 254.5 ties down to 254.
    EXPECT_EQ(Convert<uint8_t>(BoxValue(255.5)), std::nullopt);
    EXPECT_EQ(Convert<uint8_t>(BoxValue(254.5)), 254);
    // A negative source is accepted for an unsigned target as long as it rounds to 0.
    EXPECT_EQ(Convert<uint32_t>(BoxValue(-0.5)), 0u);
}

TEST(ValueConversion, IntegersAreRangeChecked) {
    EXPECT_EQ(Convert<int32_t>(BoxValue(int64_t(2147483647))), 2147483647);
    EXPECT_EQ(Convert<int32_t>(BoxValue(int64_t(2147483648))), std::nullopt);
    // Refused, not wrapped round to 65535.
    EXPECT_EQ(Convert<uint16_t>(BoxValue(int32_t(-1))), std::nullopt);
    EXPECT_EQ(Convert<int8_t>(BoxValue(uint64_t(127))), int8_t(127));
    EXPECT_EQ(Convert<int8_t>(BoxValue(uint64_t(128))), std::nullopt);
    // The source is compared as unsigned; taken as an int64_t it would turn into -1 and seem to
    // fit.
    EXPECT_EQ(Convert<int64_t>(BoxValue(std::numeric_limits<uint64_t>::max())), std::nullopt);
}

TEST(ValueConversion, BetweenKinds) {
    EXPECT_EQ(Convert<float>(BoxValue(int32_t(5))), 5.f);
    EXPECT_EQ(Convert<double>(BoxValue(int32_t(5))), 5.0);
    EXPECT_EQ(Convert<float>(BoxValue(0.5)), 0.5f);
    EXPECT_EQ(Convert<double>(BoxValue(0.1f)), double(0.1f));  // widened, not re-rounded
    EXPECT_EQ(Convert<int32_t>(BoxValue(true)), 1);
    EXPECT_EQ(Convert<bool>(BoxValue(int32_t(0))), false);
    EXPECT_EQ(Convert<bool>(BoxValue(-3.0)), true);
    // Spaces around the text and the case of its letters do not matter, but "yes" is no accepted
    // word.
    EXPECT_EQ(Convert<bool>(BoxValue(std::string(" TRUE "))), true);
    EXPECT_EQ(Convert<bool>(BoxValue(std::string("yes"))), std::nullopt);
    EXPECT_EQ(Convert<int32_t>(BoxValue(std::string(" -42 "))), -42);
    // Text for an integer must itself be an integer. It is not read as 4.5 and rounded, as a
    // double of that value would be.
    EXPECT_EQ(Convert<int32_t>(BoxValue(std::string("4.5"))), std::nullopt);
    EXPECT_EQ(Convert<double>(BoxValue(std::string("1.5E+3"))), 1500.0);
    EXPECT_EQ(Convert<std::string>(BoxValue(true)), "True");
    EXPECT_EQ(Convert<std::string>(BoxValue(int32_t(-5))), "-5");
    EXPECT_EQ(Convert<std::string>(BoxValue(0.1f)), "0.1");
    // Differs from the save format, which writes a whole floating value with its ".0".
    EXPECT_EQ(Convert<std::string>(BoxValue(1.0)), "1");
    EXPECT_EQ(Convert<std::string>(BoxValue(Mood::Angry)), "Angry");
}

TEST(ValueConversion, EnumerationsConvertOutButNothingConvertsIn) {
    EXPECT_EQ(Convert<Mood>(BoxValue(Mood::Angry)), Mood::Angry);
    EXPECT_EQ(Convert<int32_t>(BoxValue(Mood::Angry)), 3);
    // Refused although 3 is the value of Angry, and likewise its name on the next line: a Mood
    // comes only from a Mood.
    EXPECT_EQ(Convert<Mood>(BoxValue(int32_t(3))), std::nullopt);
    EXPECT_EQ(Convert<Mood>(BoxValue(std::string("Angry"))), std::nullopt);
}

TEST(ValueConversion, NullableAndAbsentValues) {
    // Calls To directly, because Convert would turn a throw into an empty result and hide the
    // difference tested here: for an optional target, null is a valid value.
    EXPECT_EQ(BaseProfile::To<std::optional<int32_t>>(ObjectValue()), std::nullopt);
    EXPECT_EQ(BaseProfile::To<std::optional<int32_t>>(BoxValue(2.5)), 2);
    // Null has no number to give and is refused, while as text it becomes an empty string.
    EXPECT_EQ(Convert<int32_t>(ObjectValue()), std::nullopt);
    EXPECT_EQ(Convert<std::string>(ObjectValue()), "");
    EXPECT_EQ(Convert<int32_t>(BoxValue(std::vector<int32_t>{1})), std::nullopt);
}

}  // namespace
}  // namespace game
