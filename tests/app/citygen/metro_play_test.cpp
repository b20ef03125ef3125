// The metro in the shipped city, played by fingers: the hero walks by the move stick to the
// station on his pavement, where the METRO button shows; its tap walks him in through the
// entry cutscene to the station panel, with play paused and the city's people kept away; two
// taps on the plaza's station ride there, and the exit cutscene puts him out at its stairs.
// Closing the panel instead puts him out where he came in, the ride over.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroManager.h"
#include "game/population/metro/MetroPanel.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/MenuPanelManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;
using namespace game;

class MetroPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("metro-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        WithoutAdBreaks();
        Frames(30);
        hero = PlayerManager::Instance()->Player();
        ASSERT_NE(hero, nullptr);
        metro = MetroManager::InstanceOrNull();
        ASSERT_NE(metro, nullptr);
        ASSERT_EQ(metro->Metros.size(), 3u);
    }
    Metro& StationNamed(const char* name) {
        SceneObject* o = world->Find(std::string("Metro/") + name);
        if (!o) throw std::runtime_error(std::string("no station ") + name);
        return *o->GetComponent<Metro>();
    }
    bool ButtonShown() {
        SceneObject* b = world->Find("UI/Canvas/Game/MetroButton");
        return b && b->ActiveInHierarchy();
    }
    std::string Shown() {
        const Animator* panel = world->Find("UI/Canvas")->GetComponent<MenuPanelManager>()->GetCurrentPanel();
        return panel ? panel->Owner().Name() : "none";
    }
    glm::vec3 HeroAt() { return hero->GetTransform().Position(); }
    static float Flat(glm::vec3 a, glm::vec3 b) {
        a.y = b.y = 0.f;
        return glm::distance(a, b);
    }
    // By the move stick along the pavement to the Market station, until its button shows.
    void WalkToTheMarketStation() {
        const glm::vec3 station = StationNamed("Station Market").GetTransform().Position();
        bool down = false;
        Vec2 centre{0.f};
        const bool there = FramesUntil(1500, [&] {
            if (ButtonShown()) return true;
            WalkTowards(1, down, centre, HeroAt(), {station.x, station.y, -95.f});
            return false;
        });
        Push(1, down, centre, "", 0.f, 0.f);
        Frames(2);
        ASSERT_TRUE(there) << "the hero stands at " << HeroAt().x << ", " << HeroAt().z;
        EXPECT_EQ(metro->CurrentMetro.Get(), &StationNamed("Station Market"));
    }
    // The METRO button, and the entry cutscene up to the station panel.
    void GetIn() {
        Tap("UI/Canvas/Game/MetroButton");
        EXPECT_TRUE(metro->InMetro);
        EXPECT_EQ(Shown(), "Cutscene");
        EXPECT_FALSE(ButtonShown());
        ASSERT_TRUE(FramesUntil(800, [&] { return Shown() == "Metro"; })) << Shown();
        const glm::vec3 stairs = world->Find("Metro/Station Market/Stairs")->GetTransform().Position();
        EXPECT_LT(Flat(HeroAt(), stairs), 1.f) << "walked in to the stairs";
        EXPECT_TRUE(GameplayUtils::IsPausedBy(MetroPanel::PauseToken));
        EXPECT_EQ(Time::TimeScale(), 0.f);
        EXPECT_TRUE(PlayerInteractionsManager::Instance()->IsPlayerInMetro()) << "the city's people keep away";
    }
    // The exit cutscene to its end; the ride is over.
    void ComeOut(const char* station) {
        ASSERT_TRUE(FramesUntil(400, [&] { return !metro->InMetro; }));
        const glm::vec3 point = world->Find(std::string("Metro/") + station + "/Enter Point")->GetTransform().Position();
        EXPECT_LT(Flat(HeroAt(), point), 0.5f);
        EXPECT_EQ(metro->CurrentMetro.Get(), &StationNamed(station));
        EXPECT_EQ(metro->TerminusMetro.Get(), nullptr);
        EXPECT_FALSE(PlayerInteractionsManager::Instance()->IsPlayerInMetro());
        EXPECT_FALSE(GameplayUtils::AnyPause());
        EXPECT_EQ(Shown(), "Game");
        EXPECT_TRUE(hero->Enabled());
        CameraManager* cameras = CameraManager::Instance();
        EXPECT_EQ(cameras->GetCurrentCameraMode(), cameras->ActivateModeOnStart.Get()) << "the game camera back";
    }

    Player* hero = nullptr;
    MetroManager* metro = nullptr;
};

TEST_F(MetroPlayTest, ARideToThePlazaWalksInThroughTheEntryAndComesOutThereByTheExit) {
    EXPECT_FALSE(ButtonShown());
    ASSERT_NO_FATAL_FAILURE(WalkToTheMarketStation());
    // A car left across the station's front is cleared away as he walks in.
    SceneObject* car = world->Find("Vehicles/Test Car");
    ASSERT_NE(car, nullptr);
    const Ref<SceneObject> parked(car);
    car->GetTransform().SetPosition(StationNamed("Station Market").GetTransform().TransformPoint({-1.8f, 0.3f, 2.f}));
    ASSERT_NO_FATAL_FAILURE(GetIn());
    EXPECT_FALSE(parked.Live() && parked->ActiveInHierarchy()) << "the car is gone";
    Tap("UI/Canvas/Metro/Station Plaza");
    EXPECT_EQ(metro->TerminusMetro.Get(), &StationNamed("Station Plaza"));
    EXPECT_EQ(Shown(), "Metro") << "chosen, not yet riding";
    Tap("UI/Canvas/Metro/Station Plaza");
    EXPECT_EQ(Shown(), "Cutscene");
    EXPECT_FALSE(GameplayUtils::AnyPause());
    ComeOut("Station Plaza");
}

TEST_F(MetroPlayTest, ClosingThePanelPutsHimOutWhereHeCameInWithTheRideOver) {
    ASSERT_NO_FATAL_FAILURE(WalkToTheMarketStation());
    ASSERT_NO_FATAL_FAILURE(GetIn());
    Tap("UI/Canvas/Metro/Station Northwest");
    Tap("UI/Canvas/Metro/Close");
    ComeOut("Station Market");
    // The station's button comes back when he steps into it again.
    bool down = false;
    Vec2 centre{0.f};
    const glm::vec3 station = StationNamed("Station Market").GetTransform().Position();
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(FramesUntil(600, [&] {
        if (ButtonShown()) return true;
        WalkTowards(1, down, centre, HeroAt(), station);
        return false;
    }));
    // Over 7 m away, the next look (every 2 s) hides it again.
    EXPECT_TRUE(FramesUntil(600, [&] {
        WalkTowards(1, down, centre, HeroAt(), station + glm::vec3(-10.f, 0.f, 0.f));
        return Flat(HeroAt(), station) > 7.5f;
    }));
    Push(1, down, centre, "", 0.f, 0.f);
    Frames(105);
    EXPECT_FALSE(ButtonShown());
}

}  // namespace
