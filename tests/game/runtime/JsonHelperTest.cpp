/*
 * Checks that a JSON array without a wrapping object is read into a typed vector, and how bad
 * input is told apart: a wrong element is logged, broken text throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "game/runtime/JsonHelper.h"

namespace game {
namespace {

TEST(JsonHelper, ReadsABareArray) {
    EXPECT_EQ(JsonHelper::FromJson<std::string>(R"(["a","b c"])"), (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(JsonHelper::FromJson<int32_t>("[]"), std::vector<int32_t>{});
    EXPECT_EQ(JsonHelper::FromJson<int32_t>(" [1, 2] "), (std::vector<int32_t>{1, 2}));
}

TEST(JsonHelper, BadElementsAreLoggedAndMalformedTextThrows) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // The number 5 is no string, so its slot is kept as an empty string and one error is logged.
    EXPECT_EQ(JsonHelper::FromJson<std::string>(R"(["a",5])"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_THROW(JsonHelper::FromJson<std::string>(R"(["a",)"), std::invalid_argument);
    EXPECT_THROW(JsonHelper::FromJson<std::string>(""), std::invalid_argument);
}

}  // namespace
}  // namespace game
