#pragma once
// The shipped game scene loaded into a world of its own over a fresh data folder, with the
// city's chances fixed by a seed, so that its traffic and people do the same every run.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/runtime/Constants.h"
#include "support/TestWorld.h"

namespace citygen_testing {

class GameSceneTest : public ::testing::Test {
protected:
    // Loads the game scene; a failure to load fails the test (check HasFatalFailure()).
    void OpenGameScene(const char* folder, uint32_t seed) {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Files::SetPersistentDataPath(testing_support::MakeTempFolder(folder));
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        engine::Random::SetSeed(seed);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game)),
                  nullptr);
    }
    void TearDown() override {
        world.reset();
        engine::Preferences().Close();
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace citygen_testing
