#pragma once
// A fresh world and a fresh preference-store file per test, with a way to restart: the world
// goes, the store is closed and opened again from its file, and a new world begins.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

namespace progress_test {

class ProgressTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        game::GameManager::ShowDebugs = false;
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Preferences().Close();
        game::GameManager::ShowDebugs = false;
    }

    game::PlayerInfoManager& MakeInfoManager(const std::string& name = "PlayerInfo") {
        return *world->CreateObject(name).AddComponent<game::PlayerInfoManager>();
    }

    // What a new process finds: only what reached the store's file.
    void Restart() {
        world.reset();
        engine::Preferences().Close();
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        world = std::make_unique<engine::World>();
    }

    // Writes a stored text straight to the store's file.
    static void Put(const std::string& key, const std::string& text) {
        engine::Preferences().SetString(key, text);
        engine::Preferences().Flush();
    }
    // The stored text under a key ("" when the key is missing).
    static std::string Stored(const std::string& key) { return engine::Preferences().GetString(key, ""); }
    static std::string StoredInt(int value) {
        return "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}";
    }
    static std::string Key(game::PlayerInfoType type) { return game::PlayerInfoManager::SaveKey(type); }

    std::string storePath;
};

}  // namespace progress_test
