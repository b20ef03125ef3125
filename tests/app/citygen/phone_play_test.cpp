// The phone in the shipped game scene, played by a finger: out by the HUD's button, a cheat
// code dialled on its pad brings a car in front of the hero after the call and puts the phone
// away; the weather list, for a watched video, turns the sky in the window dark and the sun
// off.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

// The tests reach the scene through element paths: Tap gives the input, Shown tells what is on
// screen, and hub gives the call state. Each test opens the scene anew in SetUp.
class PhonePlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("phone-play", 5u);
        // A failed ASSERT in OpenGameScene returns only from that function, so the failure is
        // checked here before the scene is used.
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
        hub = game::GameManager::Instance();
        ASSERT_NE(hub, nullptr);
    }
    // A finger on the middle of an interface element, and up again.
    void Tap(const std::string& path) {
        // These ASSERTs leave only Tap itself; callers wrap it in ASSERT_NO_FATAL_FAILURE so that
        // a missing or hidden element ends the test too.
        SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (180, 80) give (140, 60).
        const auto corners = o->GetComponent<RectLayout>()->WorldCorners();
        const Vec2 at{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
        InputSystem::Of(*world).BeginTouch(kFinger, at);
        // Frames run between the press and the release, so the interface handles them as separate
        // steps.
        Frames(2);
        InputSystem::Of(*world).EndTouch(kFinger);
        Frames(2);
    }
    // An object that isn't found counts as hidden, just like an inactive one or one under an
    // inactive parent.
    bool Shown(const char* path) const {
        const SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }

    static constexpr int kFinger = 6;
    game::GameManager* hub = nullptr;
};

TEST_F(PhonePlayTest, ACodeDialledOnThePhoneBringsACarInFrontOfTheHero) {
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/PhoneButton"));
    EXPECT_TRUE(hub->phoneCallState);
    EXPECT_TRUE(Shown("Phone/Panel/Main"));
    EXPECT_FALSE(Shown("UI/Canvas/Game/Controls")) << "the controls hide while the phone is out";
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Main/Dial"));
    EXPECT_TRUE(Shown("Phone/Panel/Dial"));
    EXPECT_FALSE(Shown("Phone/Panel/Main"));
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Dial/Key 1"));
    EXPECT_EQ(world->Find("Phone/Panel/Dial/Number")->GetComponent<InputField>()->GetText(), "1111");

    const Transform& heroRoot = *hub->Characters.Get();
    // Taken before the call, so the car is measured against where the hero stood while dialling:
    // at the origin facing +z, the spot is (0, 0, 5).
    const glm::vec3 expected = heroRoot.Position() + 5.f * heroRoot.Forward();
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Dial/Call"));
    EXPECT_TRUE(Shown("Phone/Panel/Calling"));
    EXPECT_EQ(world->Find("Phone/Panel/Calling/Number")->GetComponent<Text>()->GetText(), "1111");
    // Searches the vehicles the pool has in use for one made from the ParkedCar prefab within 1 m
    // of the spot. Both conditions are needed: other traffic may pass there, and the same prefab
    // may stand elsewhere.
    const auto carAhead = [&] {
        std::array<game::VehicleStatus*, 128> vehicles{};
        const int32_t n = game::PoolManager::Instance().GetItemInUse<game::VehicleStatus>(vehicles);
        for (int32_t i = 0; i < n; ++i) {
            SceneObject* prefab = game::PoolManager::Instance().PrefabOf(&vehicles[size_t(i)]->Owner());
            if (prefab && prefab->Name() == "ParkedCar" &&
                glm::distance(vehicles[size_t(i)]->GetTransform().Position(), expected) < 1.f)
                return true;
        }
        return false;
    };
    // Together with the wait below this brackets the arrival: no car for 140 frames after the tap,
    // then one within 20 more.
    Frames(140);
    EXPECT_FALSE(carAhead()) << "not before the call ends";
    ASSERT_TRUE(FramesUntil(20, carAhead));
    ASSERT_TRUE(FramesUntil(30, [&] { return Shown("Phone/CheatActivated"); }));
    EXPECT_EQ(world->Find("Phone/CheatActivated/Text")->GetComponent<Text>()->GetText(), "Police Car Generated");
    ASSERT_TRUE(FramesUntil(30, [&] { return !hub->phoneCallState; })) << "the phone is put away";
    EXPECT_FALSE(Shown("Phone/Panel"));
    EXPECT_TRUE(Shown("UI/Canvas/Game/PhoneButton"));
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls"));
    // Outlasts the phone: the confirmation is checked only after the phone is away, and has 250
    // frames to go.
    ASSERT_TRUE(FramesUntil(250, [&] { return !Shown("Phone/CheatActivated"); })) << "the confirmation hides itself";
}

TEST_F(PhonePlayTest, TheWeatherListForAVideoTurnsTheSkyDarkAndTheSunOff) {
    RenderSettings& settings = RenderSettings::Of(*world);
    DrawList before;
    // The sky as it was before the change, kept for the comparison at the end.
    CollectDrawList(*world, nullptr, before);
    ASSERT_GE(before.passCount, 1);
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/PhoneButton"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Main/Weather"));
    EXPECT_EQ(world->Find("Phone/Panel/Weather/Weather 2/Text")->GetComponent<Text>()->GetText(), "Night");
    // Tapped until an ad is ready; the local ad runs its countdown, then the weather comes.
    ASSERT_TRUE(FramesUntil(40, [&] {
        // Each try taps and then runs up to 100 frames of its own, so the 40 here counts tries
        // rather than single frames. Once the skybox is set this returns first, and the list isn't
        // tapped again.
        if (settings.skybox) return true;
        Tap("Phone/Panel/Weather/Weather 2");
        FramesUntil(100, [&] { return settings.skybox != nullptr; });
        return settings.skybox != nullptr;
    }));
    ASSERT_NE(settings.skybox, nullptr);
    EXPECT_EQ(settings.skybox->Name(), "SkyNight");
    EXPECT_FALSE(settings.shadows);
    EXPECT_FALSE(Shown("Directional Light"));
    DrawList after;
    CollectDrawList(*world, nullptr, after);
    // The first pass must clear to the skybox's own colour; the last check then shows that its
    // blue differs from the one before, so an unchanged background can't pass.
    const Color night = settings.skybox->GetColor();
    EXPECT_FLOAT_EQ(after.passes[0].background.r, night.r);
    EXPECT_FLOAT_EQ(after.passes[0].background.b, night.b);
    EXPECT_NE(after.passes[0].background.b, before.passes[0].background.b) << "the window's sky changed";
}

}  // namespace
