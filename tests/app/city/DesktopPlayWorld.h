#pragma once
// The game scene played in a window with keys and mouse: desktop events pushed into the
// window library's queue, read by the window's event reader into the input, with the runner's
// desktop play on, on a 1280 x 720 screen.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "city/DesktopPlay.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/window/DesktopEvents.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/player/Player.h"
#include "game/runtime/Constants.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"

namespace testing_support {

class DesktopPlayWorld : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        saved = engine::Device();
        engine::Device().screenWidth = kWidth;
        engine::Device().screenHeight = kHeight;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Files::SetPersistentDataPath(MakeTempFolder("desktop-play"));
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        // The city's chances the same every run: its traffic drives where it drove before.
        engine::Random::SetSeed(2u);
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game)), nullptr);
        play = std::make_unique<city::DesktopPlay>(*world);
        engine::SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<game::Player>();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        play.reset();
        world.reset();
        engine::Preferences().Close();
        game::CursorLocking::IsLocked = false;
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        engine::Device() = saved;
    }
    // As the runner does it: the queue read, the frame, then desktop play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.Pump(engine::InputSystem::Of(*world));
            world->Frame(0.02f);
            play->AfterFrame();
        }
    }

    engine::DeviceInfo saved;
    engine::DesktopEvents events;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<city::DesktopPlay> play;
    game::Player* hero = nullptr;
};

}  // namespace testing_support
