/*
 * Pins the text that numbers and strings take when written as JSON, and the forms the parsers
 * accept when reading numbers. The append functions add to a string the caller owns, so two small
 * wrappers start from an empty one and let the tables compare whole results. The parsers report
 * success through their return value and deliver the number through a reference. The tests share
 * no state of their own, but one changes the process-wide C locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/runtime/ValueText.h"

namespace game {
namespace {

// The argument's type picks the wrapper, and the text depends on it: 0.1f gives 0.1, while the
// same value widened to double gives 0.10000000149011612. A missing f suffix in a table changes
// what is tested.
std::string Json(float v) {
    std::string out;
    AppendJsonNumber(out, v);
    return out;
}
std::string Json(double v) {
    std::string out;
    AppendJsonNumber(out, v);
    return out;
}

TEST(ValueText, FloatsPassThroughSevenSignificantDigits) {
    // Positional text runs from 0.0001 up to 1e14; 1E-05 and 1E+15 are the first values past each
    // end. Negative zero loses its sign, and the non-finite values are quoted because JSON has no
    // number for them. The largest float has seventeen digits: cut to seven, 3.402823E+38 would
    // read back as a smaller float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.f, "1.0"},
        {0.1f, "0.1"},
        {-0.1f, "-0.1"},
        {0.f, "0.0"},
        {-0.f, "0.0"},
        {1.5f, "1.5"},
        {123.456f, "123.456"},
        {16777216.f, "16777220.0"},  // 7 digits: 1.677722E+07
        {1234567.f, "1234567.0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e15f, "1E+15"},
        {1e14f, "100000000000000.0"},
        {3.14159265f, "3.141593"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::max(), "3.4028234663852886E+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028234663852886E+38"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Json(c.value), c.text) << c.text;
}

TEST(ValueText, DoublesAreShortestRoundTrip) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {1.0, "1.0"},
        {0.1, "0.1"},
        {double(0.1f), "0.10000000149011612"},
        {-2.0, "-2.0"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {123456789012345.0, "123456789012345.0"},
        {1234567890123456789.0, "1.2345678901234568E+18"},
        {1e300, "1E+300"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json(c.value), c.text) << c.text;
}

TEST(ValueText, StringsEscapeQuotesBackslashesAndControlCharacters) {
    std::string out;
    // The literal is split after \x01 because a hex escape swallows every hex digit that follows,
    // and f is one. Byte 0x7F stays raw, as JSON demands escapes only below 0x20.
    AppendJsonString(out, std::string("a\"b\\c\nd\te\x01" "f\x7f") + "Привет");
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\\te\\u0001f\x7f" "Привет\"");
}

// A text that is not UTF-8 would make the whole value unreadable: each bad byte is written as
// U+FFFD, and well-formed sequences of every length stay as they are.
TEST(ValueText, StringsThatAreNotUtf8AreWrittenSoTheyReadBack) {
    const struct {
        const char* what;
        std::string text;
        std::string written;
    } cases[] = {
        {"a stray continuation byte", "a\x80" "b", "a\uFFFD" "b"},
        {"a lone lead byte at the end", "ab\xC3", "ab\uFFFD"},
        {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"a surrogate half", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes of another code page", "caf\xE9", "caf\uFFFD"},
        {"two, three and four bytes", "\u00E9\u20AC\U0001F600", "\u00E9\u20AC\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, "\"" + c.written + "\"");
        // With exceptions off, a failed parse returns a discarded value, so bad output fails this
        // check instead of throwing.
        EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded());
    }
}

// Numbers do not follow the C library's locale: under a decimal-comma locale 0.1 is still 0.1.
TEST(ValueText, NumbersIgnoreTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the storage behind the returned
    // pointer.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    if (!switched) GTEST_SKIP() << "no decimal-comma locale is installed";
    // Results are gathered first and checked after the locale is restored.
    const std::string f = Json(0.1f), d = Json(0.5), big = Json(1.5e-7f);
    float parsed = 0;
    const bool read = ParseFloat("0.25", parsed);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(f, "0.1");
    EXPECT_EQ(d, "0.5");
    EXPECT_EQ(big, "1.5E-07");
    EXPECT_TRUE(read);
    EXPECT_EQ(parsed, 0.25f);
}

TEST(ValueText, ParsingAcceptsTheInvariantForms) {
    int64_t i = 0;
    EXPECT_TRUE(ParseInteger("  -42 ", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(ParseInteger("+7", i));
    EXPECT_EQ(i, 7);
    // The last entry has twenty digits, beyond the int64_t maximum of 9223372036854775807, so
    // overflow is a failure and not a clamp.
    for (const char* bad : {"", "4 2", "1.0", "0x10", "99999999999999999999"}) EXPECT_FALSE(ParseInteger(bad, i)) << bad;

    uint64_t u = 1;
    EXPECT_TRUE(ParseUnsigned("-0", u));
    EXPECT_EQ(u, 0u);
    EXPECT_FALSE(ParseUnsigned("-1", u));

    double d = 0;
    EXPECT_TRUE(ParseDouble(" 1.5E+3 ", d));
    EXPECT_EQ(d, 1500.0);
    EXPECT_TRUE(ParseDouble("-Infinity", d));
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    for (const char* bad : {"", "inf", "nan", "1,5", "abc", "1e"}) EXPECT_FALSE(ParseDouble(bad, d)) << bad;
}

}  // namespace
}  // namespace game
