// A remote value's text read as the kinds the game asks for, and a settings file's text read
// into values: what reads and what is refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfig.h"

namespace {

using engine::RemoteValue;

TEST(RemoteValue, ReadsNumbersAndBooleansAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<bool> boolean;
    };
    // The whole text must be a number, apart from spaces around it, so "12abc" and "0x10" are
    // refused. Infinity, NaN and 1e400, which is too big for a double, are refused too. Only 1 and
    // 0 read as both kinds, and an empty text is false but no number.
    const Case cases[] = {
        {"12.9", 12.9, std::nullopt}, {" -3.7 ", -3.7, std::nullopt}, {"1e3", 1000.0, std::nullopt},
        {"1", 1.0, true},             {"0", 0.0, false},              {"TRUE", std::nullopt, true},
        {"off", std::nullopt, false}, {"", std::nullopt, false},      {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt}, {"0x10", std::nullopt, std::nullopt}, {"12abc", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const RemoteValue v{c.text};
        EXPECT_EQ(v.AsDouble(), c.number) << '"' << c.text << '"';
        EXPECT_EQ(v.AsBool(), c.boolean) << '"' << c.text << '"';
    }
}

TEST(RemoteValue, ASettingsFileIsAnObjectWhoseTextsStayTextsAndOtherValuesTheirJson) {
    std::map<std::string, RemoteValue, std::less<>> values;
    std::string error;
    ASSERT_TRUE(engine::LocalRemoteConfig::ParseSettings(R"({"a": "x y", "b": 12.5, "c": true, "d": ["p", "q"], "e": null})", values, error));
    EXPECT_EQ(values.at("a").text, "x y");
    EXPECT_EQ(values.at("b").text, "12.5");
    EXPECT_EQ(values.at("c").text, "true");
    // The array is written out again as compact JSON, so the space after the comma is gone.
    EXPECT_EQ(values.at("d").text, R"(["p","q"])");
    EXPECT_EQ(values.at("e").text, "null");
    // Kept in a named string because the loop below holds only a pointer to its characters.
    const std::string deep(200, '[');
    for (const char* bad : {"[1]", "12", "{\"a\": ", "", deep.c_str()}) {
        // Cleared each time so that a message left by the previous text cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(engine::LocalRemoteConfig::ParseSettings(bad, values, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
