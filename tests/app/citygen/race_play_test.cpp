// The demo city's street race played through the shipped content: the hero walks onto the
// race's mark behind his spawn, says yes to the offer with a finger, is put into the race car
// behind the entry and exit fades on the grid beside the leader while the three rivals wait on theirs, sits out the countdown,
// and drives two laps round the block by the keyboard (W, A and D, pressed by a driver's helper
// that reads the car's pose), through the four crossings in turn. Crossing the line gives him
// his place in the result table with the rest behind him, pays that place's reward and leaves
// play paused until the table's OK ends the race.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "city/DesktopPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/ui/Text.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestProfile.h"
#include "game/missions/races/RaceManager.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/RaceTask.h"
#include "game/missions/races/ResultTableInfoPanel.h"
#include "game/missions/races/UiRaceManager.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/marks/UIMarkManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/fuel/Functionality_Manager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class RacePlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("race-play", 5u);
        ASSERT_FALSE(HasFatalFailure());
        WithoutAdBreaks();
        // A player who rated the game and had the fuel offer earlier this run: neither covers
        // the screen in the middle of the race.
        engine::Preferences().SetInt("RateUsPopup_IsRated", 1);
        game::Functionality_Manager::panelShownForSession = true;
        // A player who has done the first missions and the shopping, whose marks lie on the way.
        game::QwestProfile::SetQwestStatus({{"Joyride", true}, {"CleanSweep", true}, {"Shopping", true}});
        ASSERT_NO_FATAL_FAILURE(Restart());
        // The desktop runner's keys: W and S the pedals, A and D the wheel.
        desktop = std::make_unique<city::DesktopPlay>(*world);
        Frames(30);
        hero = world->FindWithTag("Player")->GetComponent<game::Player>();
        ASSERT_NE(hero, nullptr);
        events = &game::GameEventManager::Instance();
        races = &game::RaceManager::Instance();
    }
    void TearDown() override {
        desktop.reset();
        game::Functionality_Manager::panelShownForSession = false;
        GameSceneTest::TearDown();
    }
    bool Running(const game::Qwest* qwest) const {
        return std::find(events->ActiveQwests.begin(), events->ActiveQwests.end(), qwest) != events->ActiveQwests.end();
    }
    // Metres apart over the ground.
    static float Apart(glm::vec3 a, glm::vec3 b) {
        a.y = b.y = 0.f;
        return glm::distance(a, b);
    }
    bool Shown(const char* path) const {
        const SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    void Hold(KeyCode key, bool down) {
        InputSystem& in = InputSystem::Of(*world);
        bool& held = keys[key];
        if (down == held) return;
        if (down) in.PressKey(key);
        else in.ReleaseKey(key);
        held = down;
    }
    void ReleaseAll() {
        for (auto& [key, held] : keys)
            if (held) {
                InputSystem::Of(*world).ReleaseKey(key);
                held = false;
            }
    }
    // One frame of a driver heading for `target`: A or D towards it, W while slower than
    // `speed` (m/s), and backing out with the wheel the other way after two seconds stuck.
    void DriveTowards(const game::DrivableVehicle& car, const glm::vec3& target, float speed) {
        const Transform& t = car.GetTransform();
        glm::vec3 to = target - t.Position(), forward = t.Forward(), right = t.Right();
        to.y = forward.y = right.y = 0.f;
        to = glm::normalize(to);
        const float side = glm::dot(to, glm::normalize(right));
        const float ahead = glm::dot(to, glm::normalize(forward));
        Body* body = const_cast<game::DrivableVehicle&>(car).MainRigidbody();
        const float along = body ? glm::dot(body->Velocity(), glm::normalize(forward)) : 0.f;
        if (std::abs(along) < 1.f) stuckFor += 0.02f;
        else if (reversingFor <= 0.f) stuckFor = 0.f;
        if (stuckFor > 2.f && reversingFor <= 0.f) reversingFor = 1.5f;
        if (reversingFor > 0.f) {
            reversingFor -= 0.02f;
            if (reversingFor <= 0.f) stuckFor = 0.f;
            Hold(KeyCode::W, false);
            Hold(KeyCode::S, true);
            Hold(KeyCode::D, side < 0.f);
            Hold(KeyCode::A, side >= 0.f);
            return;
        }
        Hold(KeyCode::S, false);
        const bool turn = ahead < 0.985f;
        Hold(KeyCode::D, turn && side > 0.f);
        Hold(KeyCode::A, turn && side <= 0.f);
        const float want = ahead < 0.8f ? speed * 0.4f : speed;
        Hold(KeyCode::W, along < want);
    }

    std::unique_ptr<city::DesktopPlay> desktop;
    std::map<KeyCode, bool> keys;
    float stuckFor = 0.f, reversingFor = 0.f;
    game::Player* hero = nullptr;
    game::GameEventManager* events = nullptr;
    game::RaceManager* races = nullptr;
};

TEST_F(RacePlayTest, TheHeroRacesTwoLapsRoundTheBlockByTheKeysAndFinishesWithAPlace) {
    game::Qwest* race = events->FindQwest("StreetRace");
    ASSERT_NE(race, nullptr);
    bool down = false;
    Vec2 centre{0.f};
    // Along the building side of the pavement, past the health pack by the kerb.
    const glm::vec3 aside = hero->GetTransform().Position() + glm::vec3(-10.f, 0.f, 2.f);
    ASSERT_TRUE(FramesUntil(600, [&] {
        WalkTowards(4, down, centre, hero->GetTransform().Position(), aside);
        return glm::distance(hero->GetTransform().Position(), aside) < 1.f;
    }));
    ASSERT_TRUE(FramesUntil(900, [&] {
        WalkTowards(4, down, centre, hero->GetTransform().Position(), race->StartPosition);
        return Running(race);
    }));
    Push(4, down, centre, "", 0.f, 0.f);
    ASSERT_TRUE(FramesUntil(50, [&] { return Shown("HelpOffers/Content"); }));
    EXPECT_EQ(world->Find("HelpOffers/Content/Message")->GetComponent<Text>()->GetText(), "Are you sure you want to start the race?");
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Tap("HelpOffers/Content/Yes"));
    EXPECT_FALSE(game::GameplayUtils::OnPause());

    // The screen fades out and in again over the cutscene panel while the hero is put on the
    // grid: the entry cutscene, then the exit one, whose end is logged.
    ASSERT_TRUE(FramesUntil(100, [&] { return Shown("UI/Canvas/Cutscene"); }));
    ASSERT_TRUE(FramesUntil(300, [&] { return log.Contains("Callback"); }));
    EXPECT_FALSE(Shown("UI/Canvas/Cutscene"));

    // The rivals on the grid, the hero seated in the race car on his place beside the leader.
    game::PlayerInteractionsManager* entry = game::PlayerInteractionsManager::Instance();
    ASSERT_TRUE(FramesUntil(600, [&] { return races->playerDrivableVehicle.Get() && entry->sitInVehicle; }));
    game::DrivableVehicle* car = races->playerDrivableVehicle.Get();
    EXPECT_EQ(entry->LastDrivableVehicle.Get(), car);
    EXPECT_EQ(car->Owner().Tag(), game::RaceManager::PlayerRacerTag);
    ASSERT_EQ(races->racers.size(), 3u);
    const Transform* start = races->currentRace->startPoint.Get();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(races->racers[i], nullptr);
        const game::DrivableVehicle* rival = races->racers[i]->GetDrivableVehicle();
        ASSERT_NE(rival, nullptr);
        EXPECT_EQ(rival->Owner().Tag(), game::RaceManager::RacerTag);
        EXPECT_LT(Apart(rival->GetTransform().Position(), start->Position() + races->vehicleSpawnPositions[i]), 2.f)
            << i << " at " << rival->GetTransform().Position().x << ", " << rival->GetTransform().Position().z << " not "
            << (start->Position() + races->vehicleSpawnPositions[i]).x << ", " << (start->Position() + races->vehicleSpawnPositions[i]).z;
    }
    EXPECT_LT(Apart(car->GetTransform().Position(), start->Position() + races->vehicleSpawnPositions.back()), 2.f);

    // The countdown, then the race: position and lap on the screen.
    game::UiRaceManager& screens = game::UiRaceManager::Instance();
    std::vector<std::string> counted;
    ASSERT_TRUE(FramesUntil(1000, [&] {
        const SceneObject* countdown = world->Find("RaceScreens/Countdown");
        const std::string shown = countdown ? countdown->GetComponent<Text>()->GetText() : "no countdown";
        if (!shown.empty() && (counted.empty() || counted.back() != shown)) counted.push_back(shown);
        return races->currentRaceState == game::RaceState::Race;
    }));
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    Frames(2);
    EXPECT_EQ(screens.lapNumberView->GetText(), "LAP 1/2");
    EXPECT_TRUE(screens.racePositionView->Owner().ActiveSelf());
    EXPECT_EQ(screens.racePositionView->GetText().substr(1), "/4");
    // The column of light over the first crossing, and the checkpoint arrow pointing at it.
    ASSERT_NE(races->nextPointHighlighter.Get(), nullptr);
    EXPECT_LT(Apart(races->nextPointHighlighter->GetTransform().Position(), races->checkPoints[0]->Position()), 0.1f);
    ASSERT_NE(game::UIMarkManager::Instance(), nullptr);
    EXPECT_EQ(game::UIMarkManager::Instance()->TargetStaticMark(), races->checkPoints[0].Get());

    // Two laps by the keys, the helper aiming at each crossing in turn.
    const std::vector<Ref<Transform>> corners = races->checkPoints;
    size_t aim = 0;
    std::vector<int32_t> passed;
    const int32_t money = game::PlayerInfoManager::Money();
    const bool finished = FramesUntil(12000, [&] {
        if (races->currentRaceState != game::RaceState::Race) return true;
        const glm::vec3 corner = corners[aim % corners.size()]->Position();
        const float left = Apart(car->GetTransform().Position(), corner);
        if (left < 10.f) ++aim;
        if (passed.empty() || passed.back() != races->checkpointIndex) passed.push_back(races->checkpointIndex);
        // Slowing down for the turn ahead.
        const glm::vec3 next = corners[aim % corners.size()]->Position();
        DriveTowards(*car, next, std::clamp(0.25f * Apart(car->GetTransform().Position(), next), 5.f, 14.f));
        return false;
    });
    ReleaseAll();
    ASSERT_TRUE(finished) << "at checkpoint " << races->checkpointIndex << " of lap " << races->lapIndex << ", the car at "
                          << car->GetTransform().Position().x << ", " << car->GetTransform().Position().z
                          << (game::GameplayUtils::OnPause() ? ", paused" : "");
    // Each crossing in turn, twice round; the first again is the line.
    EXPECT_EQ(passed, (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(races->GetCurrentLap(), 2);

    // Through: a place, the result table full, play paused by the race; the reward of the place.
    game::ResultTableInfoPanel* table = screens.resultTableInfoPanelView.Get();
    const int32_t place = table->GetPlayerPosition();
    EXPECT_EQ(races->currentRaceState, game::RaceState::Finish);
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 3) << "a winning place: the race goes on to pay it";
    EXPECT_EQ(table->Finishers().at(size_t(place - 1)).racer->GetRacerName(), "Player");
    EXPECT_TRUE(table->Owner().ActiveInHierarchy());
    EXPECT_EQ(table->GetItemPosition(), 4) << "the rivals still on the track take the places behind";
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::RaceManager::PauseToken));
    EXPECT_TRUE(race->Completed());
    const int32_t rewards[] = {1000, 600, 300};
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + rewards[place - 1]);
    // The completion panel's OK and the table's OK: play goes on, the race is over.
    if (Shown("MissionInterface/MissionComplete/Panel")) {
        ASSERT_NO_FATAL_FAILURE(Tap("MissionInterface/MissionComplete/Panel/Close"));
    }
    ASSERT_NO_FATAL_FAILURE(Tap("RaceScreens/ResultTable/Close"));
    EXPECT_EQ(races->currentRaceState, game::RaceState::BeforeStart);
    EXPECT_FALSE(game::GameplayUtils::OnPause());
    EXPECT_FALSE(table->Owner().ActiveInHierarchy());
    const double before = Time::GameTime();
    Frames(5);
    EXPECT_GT(Time::GameTime(), before) << "play runs";
}

}  // namespace
