// The game scene played in a window with keys and mouse: desktop events pushed into the window
// library's queue, read by the window's event reader into the input, with the runner's
// desktop play on. W walks the hero, a click in the 3D view holds the cursor and the mouse
// then turns the camera and fires, Space jumps, Escape frees the cursor; a click on an
// on-screen button taps it and holds nothing.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "city/DesktopPlay.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/window/DesktopEvents.h"
#include "game/camera/CameraManager.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/runtime/Constants.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

class DesktopPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        saved = Device();
        Device().screenWidth = 1280;
        Device().screenHeight = 720;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("desktop-play"));
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow(EnumName(game::Constants::Scenes::Game)), nullptr);
        play = std::make_unique<city::DesktopPlay>(*world);
        SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<game::Player>();
        ASSERT_NE(hero, nullptr);
        Frames(30);
    }
    void TearDown() override {
        play.reset();
        world.reset();
        Preferences().Close();
        game::CursorLocking::IsLocked = false;
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        Device() = saved;
    }
    // As the runner does it: the queue read, the frame, then desktop play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.Pump(InputSystem::Of(*world));
            world->Frame(0.02f);
            play->AfterFrame();
        }
    }
    // A click at a window point (y from the top edge), held for a few frames.
    void Click(int x, int y, int heldFrames = 3) {
        testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(heldFrames);
        testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(2);
    }
    float CameraYaw() {
        return game::CameraManager::Instance()->GetCamera()->GetTransform().EulerAngles().y;
    }

    DeviceInfo saved;
    DesktopEvents events;
    std::unique_ptr<World> world;
    std::unique_ptr<city::DesktopPlay> play;
    game::Player* hero = nullptr;
};

TEST_F(DesktopPlayTest, KeysWalkAndJumpTheMouseLooksAndFires) {
    // W walks him forward.
    const glm::vec3 start = hero->GetTransform().Position();
    testing_support::PushKey(SDL_KEYDOWN, SDLK_w);
    Frames(60);
    testing_support::PushKey(SDL_KEYUP, SDLK_w);
    Frames(20);
    EXPECT_GT(glm::distance(hero->GetTransform().Position(), start), 2.f);

    // A click in the 3D view holds the cursor; the mouse then turns the camera.
    Click(300, 300);
    ASSERT_TRUE(play->CursorHeld());
    EXPECT_EQ(InputSystem::Of(*world).LockState(), CursorLockMode::Locked);
    EXPECT_TRUE(game::CursorLocking::IsLocked);
    const float yaw = CameraYaw();
    for (int i = 0; i < 10; ++i) {
        testing_support::PushMotion(640, 360, 20, 0);
        Frames(1);
    }
    Frames(20);
    EXPECT_GT(std::abs(glm::degrees(std::remainder(glm::radians(CameraYaw() - yaw), glm::two_pi<float>()))), 10.f);

    // Space jumps.
    const float healthBefore = hero->Health.Current;
    const float groundY = hero->GetTransform().Position().y;
    float highest = groundY;
    testing_support::PushKey(SDL_KEYDOWN, SDLK_SPACE);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, hero->GetTransform().Position().y);
        if (i == 3) testing_support::PushKey(SDL_KEYUP, SDLK_SPACE);
    }
    EXPECT_GT(highest - groundY, 0.5f);
    Frames(100);
    // A standing jump lands unhurt, on his feet.
    EXPECT_FLOAT_EQ(hero->Health.Current, healthBefore);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);

    // With the pistol out, the held left button fires it.
    game::WeaponController* weapons = hero->WeaponController();
    ASSERT_NE(weapons, nullptr);
    for (int i = 0; i < 8 && !(weapons->CurrentWeapon() && weapons->CurrentWeapon()->Owner().Name() == "Pistol"); ++i) {
        weapons->SwitchWeapon(true);
        Frames(5);
    }
    Frames(30);
    auto* gun = dynamic_cast<game::RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(gun, nullptr);
    const float lastShot = gun->lastAttackTime;
    Click(640, 360, 40);
    EXPECT_GT(gun->lastAttackTime, lastShot);

    // Escape frees the cursor.
    testing_support::PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    Frames(2);
    testing_support::PushKey(SDL_KEYUP, SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(play->CursorHeld());
    EXPECT_EQ(InputSystem::Of(*world).LockState(), CursorLockMode::None);
    EXPECT_FALSE(game::CursorLocking::IsLocked);
}

// A fall from 20 m is no jump: it hurts and throws him down.
TEST_F(DesktopPlayTest, AFallFromTwentyMetresHurts) {
    const float healthBefore = hero->Health.Current;
    Body* body = hero->GetComponent<Body>();
    ASSERT_NE(body, nullptr);
    hero->GetTransform().SetPosition(hero->GetTransform().Position() + glm::vec3(0.f, 20.f, 0.f));
    Frames(200);
    EXPECT_LT(hero->Health.Current, healthBefore);
}

// A click on an on-screen button is its finger: the hero jumps, and the cursor stays free.
TEST_F(DesktopPlayTest, AClickOnAnOnScreenButtonTapsItAndHoldsNoCursor) {
    SceneObject* jump = world->Find("Interface/Game/Controls/Character/Walk/Jump");
    ASSERT_NE(jump, nullptr);
    // The jump button sits 100 px left of and above the bottom-right corner.
    const float groundY = hero->GetTransform().Position().y;
    float highest = groundY;
    testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1280 - 100, 720 - 100);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, hero->GetTransform().Position().y);
        if (i == 3) testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1280 - 100, 720 - 100);
    }
    EXPECT_GT(highest - groundY, 0.5f);
    EXPECT_FALSE(play->CursorHeld());
    EXPECT_EQ(InputSystem::Of(*world).LockState(), CursorLockMode::None);
}

}  // namespace
