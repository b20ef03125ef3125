#pragma once
// The game scene played in a window with keys and mouse: desktop events pushed into the
// window library's queue, read by the window's event reader into the input, with the runner's
// desktop play on, on a 1280 x 720 screen; keys, clicks on on-screen buttons, frames until.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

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
#include "engine/ui/Button.h"
#include "engine/window/DesktopEvents.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/player/Player.h"
#include "game/runtime/Constants.h"
#include "game/services/KelmRemoteConfig.h"
#include "support/DesktopEventQueue.h"
#include "support/HintsOff.h"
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
        if (!withHints) testing_support::SwitchHintsOff();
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
        game::KelmRemoteConfig::ResetToDefaults();
    }
    // A minute of play brings the ad break, which pauses until its OK: a test about something
    // else that plays that long has the remote settings switch it off.
    static void WithoutAdBreaks() { game::KelmRemoteConfig::gameplay_timer_ad = 0; }
    // After 65 s of play the rating prompt covers the screen until answered: a test about
    // something else that plays that long has a player who rated in an earlier run.
    static void AlreadyRated() { engine::Preferences().SetInt("RateUsPopup_IsRated", 1); }
    // As the runner does it: the queue read, the frame, then desktop play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.Pump(engine::InputSystem::Of(*world));
            world->Frame(0.02f);
            play->AfterFrame();
        }
    }

    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    void Key(SDL_Keycode key, bool down) { PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, key); }
    // A click on an on-screen button where it stands (the screen canvas counts in pixels up
    // from the bottom-left corner; the window counts down from the top).
    void Click(const engine::Button& button) {
        const glm::vec3 at = button.GetTransform().Position();
        const int x = int(at.x), y = kHeight - int(at.y);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(3);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(2);
    }
    static bool Shown(const engine::Button* button) { return button && button->Owner().ActiveInHierarchy(); }
    // A player's steering by A and D: towards the lane's line (at z = laneZ) a little ahead
    // while heading west; neither key once the car points where it should. `steer` keeps the
    // key held: 1 D, -1 A, 0 none.
    static void SteerTowardsLane(const engine::Transform& car, float laneZ, int& steer, bool steering = true) {
        const glm::vec3 forward = car.Forward();
        const float z = car.Position().z;
        const glm::vec3 wanted = glm::normalize(glm::vec3(-1.f, 0.f, std::clamp(0.1f * (laneZ - z), -0.15f, 0.15f)));
        const float turn = steering ? glm::cross(forward, wanted).y : 0.f;
        const int key = turn > 0.05f ? 1 : (turn < -0.05f ? -1 : 0);
        if (key == steer) return;
        if (steer == 1) PushKey(SDL_KEYUP, SDLK_d);
        if (steer == -1) PushKey(SDL_KEYUP, SDLK_a);
        if (key == 1) PushKey(SDL_KEYDOWN, SDLK_d);
        if (key == -1) PushKey(SDL_KEYDOWN, SDLK_a);
        steer = key;
    }

    // Set before SetUp: the new game's hints show as they do for a player.
    bool withHints = false;
    engine::DeviceInfo saved;
    engine::DesktopEvents events;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<city::DesktopPlay> play;
    game::Player* hero = nullptr;
};

}  // namespace testing_support
