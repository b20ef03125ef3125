#pragma once
// A fresh world per test, with its content and persistent folders in a private temp folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace testing_support {

// A unique empty folder under the build's test-tmp folder (or /tmp).
std::string MakeTempFolder(const std::string& hint);
// Writes `text` to `root`/`relative`, creating folders.
void WriteFile(const std::string& root, const std::string& relative, const std::string& text);

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of `dt` seconds.
    void Frames(int n, float dt = 1.f / 60.f);

    std::string contentDir;
    std::string dataDir;
    std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
