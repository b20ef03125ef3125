// What the shipped scenes and templates must not hold: the developer's ad test panel, which
// puts every log line (the device's identifier and the push token among them) on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"

namespace {

TEST(ShippedContent, NoSceneOrTemplateHoldsTheAdTestPanel) {
    size_t files = 0;
    for (const char* folder : {"Scenes", "Templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(CITY_CONTENT_DIR) + "/" + folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            const std::string text = engine::Files::ReadText(entry.path().string()).value_or("");
            EXPECT_EQ(text.find("\"TestingAds\""), std::string::npos) << entry.path();
        }
    }
    EXPECT_GT(files, 5u);
}

}  // namespace
