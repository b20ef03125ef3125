#pragma once
// The process-wide preference store opened on a fresh file for each test.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TestWorld.h"

namespace game::testing {

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        folder = testing_support::MakeTempFolder("save-store");
        path = folder + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(path));
    }
    void TearDown() override { engine::Preferences().Close(); }

    // Drops what is in memory and reads the file again, as a new run of the game would.
    void Reopen() {
        engine::Preferences().Close();
        ASSERT_TRUE(engine::Preferences().Open(path));
    }
    static std::string Stored(const std::string& key) { return engine::Preferences().GetString(key, "<none>"); }

    std::string folder;
    std::string path;
};

}  // namespace game::testing
