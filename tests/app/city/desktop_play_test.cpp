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
#include "engine/animation/Animator.h"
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
#include "engine/core/Scene.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/RectLayout.h"
#include "game/camera/CameraManager.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/runtime/Constants.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"
#include "DesktopPlayWorld.h"

namespace {

using namespace engine;

class DesktopPlayTest : public testing_support::DesktopPlayWorld {
protected:
    void SetUp() override {
        DesktopPlayWorld::SetUp();
        Frames(30);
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
};

TEST_F(DesktopPlayTest, KeysWalkAndJumpTheMouseLooksAndFires) {
    // W walks him forward.
    const glm::vec3 start = hero->GetTransform().Position();
    testing_support::PushKey(SDL_KEYDOWN, SDLK_w);
    Frames(60);
    testing_support::PushKey(SDL_KEYUP, SDLK_w);
    Frames(20);
    EXPECT_GT(glm::distance(hero->GetTransform().Position(), start), 2.f);

    // A click in the 3D view (on the invisible look pad) holds the cursor; the mouse then
    // turns the camera.
    Click(900, 300);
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

// The hero's figure walks as he does: W swings his legs in opposite phase, one foot ahead of
// his hips while the other is behind; standing, they hang still.
TEST_F(DesktopPlayTest, WalkingByWSwingsTheFiguresLegsAndStandingStillDoesNot) {
    const Animator* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform* hips = animator->GetBoneTransform(HumanBone::Hips);
    Transform* legs[2] = {animator->GetBoneTransform(HumanBone::LeftUpperLeg), animator->GetBoneTransform(HumanBone::RightUpperLeg)};
    Transform* shins[2] = {animator->GetBoneTransform(HumanBone::LeftLowerLeg), animator->GetBoneTransform(HumanBone::RightLowerLeg)};
    ASSERT_TRUE(hips && legs[0] && legs[1] && shins[0] && shins[1]) << "the figure's bones are the rig's";
    auto swing = [](const Transform* leg) {  // degrees forward of hanging straight
        const glm::quat q = leg->LocalRotation();
        return -glm::degrees(2.f * std::atan2(q.x, q.w) * (q.w < 0.f ? -1.f : 1.f));
    };
    struct Span {
        float low = 1e9f, high = -1e9f;
        void Add(float v) { low = std::min(low, v), high = std::max(high, v); }
        float Width() const { return high - low; }
    };
    // Over a second of standing, or of walking after a start.
    auto watch = [&](Span (&spans)[2], float& opposite, float& apart) {
        opposite = 0.f;
        apart = 0.f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const float l = swing(legs[0]), r = swing(legs[1]);
            spans[0].Add(l);
            spans[1].Add(r);
            opposite = std::min(opposite, l * r);
            // The lower legs' ends (half a metre down each) against the hips, along his facing.
            const glm::vec3 fwd = hero->GetTransform().Forward();
            const float a = glm::dot(shins[0]->TransformPoint({0, -0.48f, 0}) - hips->Position(), fwd);
            const float b = glm::dot(shins[1]->TransformPoint({0, -0.48f, 0}) - hips->Position(), fwd);
            if (a * b < 0.f) apart = std::max(apart, std::min(std::abs(a), std::abs(b)));
        }
    };
    Span standing[2];
    float opposite = 0.f, apart = 0.f;
    watch(standing, opposite, apart);
    EXPECT_LT(standing[0].Width(), 1.f);
    EXPECT_LT(standing[1].Width(), 1.f);
    EXPECT_LT(std::abs(standing[0].high), 1.f) << "hanging straight";

    testing_support::PushKey(SDL_KEYDOWN, SDLK_w);
    Frames(30);
    Span walking[2];
    watch(walking, opposite, apart);
    testing_support::PushKey(SDL_KEYUP, SDLK_w);
    for (const Span& s : walking) {
        EXPECT_GT(s.high, 15.f) << "forward";
        EXPECT_LT(s.low, -15.f) << "and back";
    }
    EXPECT_LT(opposite, -200.f) << "one leg ahead while the other is behind";
    EXPECT_GT(apart, 0.1f) << "a foot ahead of the hips while the other is behind";

    Frames(100);
    Span stopped[2];
    watch(stopped, opposite, apart);
    EXPECT_LT(stopped[0].Width(), 1.f);
    EXPECT_LT(std::abs(stopped[1].high), 2.f) << "hanging straight again";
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
    SceneObject* jump = world->Find("UI/Canvas/Game/Controls/Character/Walk/Jump");
    ASSERT_NE(jump, nullptr);
    // The jump button sits 320 px left of and 90 px above the bottom-right corner.
    const float groundY = hero->GetTransform().Position().y;
    float highest = groundY;
    testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1280 - 320, 720 - 90);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, hero->GetTransform().Position().y);
        if (i == 3) testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1280 - 320, 720 - 90);
    }
    EXPECT_GT(highest - groundY, 0.5f);
    EXPECT_FALSE(play->CursorHeld());
    EXPECT_EQ(InputSystem::Of(*world).LockState(), CursorLockMode::None);
}

// The menu in the window is played with the mouse: a later start shows the main menu, PLAY
// its loading and then the outfit choice, BACK the main menu again, and NEXT the city.
TEST_F(DesktopPlayTest, TheMenuIsPlayedWithTheMouseIntoTheCity) {
    Preferences().SetInt("FirstTimeCheck", 3);
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Menu"), nullptr);
    auto shown = [&](const char* path) {
        SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    };
    auto click = [&](const char* path) {
        SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto corners = o->GetComponent<RectLayout>()->WorldCorners();
        const int x = int((corners[0].x + corners[2].x) / 2.f), y = kHeight - int((corners[0].y + corners[2].y) / 2.f);
        testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(2);
        testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(2);
    };
    // Past the app-open ad that greets a start.
    LocalAdNetwork& ads = *OutsideServices::Of(*world).LocalAds();
    FramesUntil(150, [&] { return ads.Shown().has_value(); });
    ASSERT_TRUE(FramesUntil(600, [&] { return !ads.Shown(); }));
    ASSERT_TRUE(shown("Menu/Main"));
    click("Menu/Main/Play");
    EXPECT_TRUE(shown("Menu/FakeLoading"));
    ASSERT_TRUE(FramesUntil(300, [&] { return shown("Menu/Customization/Back"); }));
    click("Menu/Customization/Back");
    EXPECT_TRUE(shown("Menu/Main"));
    EXPECT_FALSE(shown("Menu/Customization"));
    click("Menu/Main/Play");
    ASSERT_TRUE(FramesUntil(300, [&] { return shown("Menu/Customization/Next"); }));
    click("Menu/Customization/Next");
    ASSERT_TRUE(FramesUntil(100, [&] { return world->ActiveScene().Name() == "Game"; }));
    EXPECT_FALSE(play->CursorHeld());
}

}  // namespace
