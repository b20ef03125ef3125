#pragma once
// The shipped game scene loaded into a world of its own over a fresh data folder, with the
// city's chances fixed by a seed, so that its traffic and people do the same every run.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/input/panels/ControlsPanelManager.h"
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
    // Frames of 20 ms.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    // Frames until `done`, at most `limit` of them; whether it came.
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // A control under the game's on-screen controls, switched on or off.
    engine::SceneObject& Control(const std::string& path) {
        engine::SceneObject* controls = world->Find("UI/Canvas/Game/Controls");
        engine::Transform* t = controls ? controls->GetTransform().FindChild(path) : nullptr;
        if (!t) throw std::runtime_error("no control " + path);
        return t->Owner();
    }
    // The kind of the open control panel.
    game::ControlsType OpenPanel() {
        game::ControlsPanelManager* panels = game::ControlsPanelManager::Instance();
        game::ControlPanel* open = panels ? panels->activePanel.Get() : nullptr;
        return open ? open->GetPanelType() : game::ControlsType::None;
    }

    void TearDown() override {
        world.reset();
        engine::Preferences().Close();
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace citygen_testing
