// Street races without the city: the start grid, the standings, the hero's checkpoints and
// laps, the race screens and the result table, and the race's mission step deciding by the
// places taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/QwestFile.h"
#include "game/missions/races/QuestToRaceAdapter.h"
#include "game/missions/races/Race.h"
#include "game/missions/races/RaceManager.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/RaceTask.h"
#include "game/missions/races/ResultTableInfoPanel.h"
#include "game/missions/races/StartGrid.h"
#include "game/missions/races/UiRaceManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/vehicles/DrivableVehicle.h"
#include "../QwestWorld.h"

namespace {

using game::RaceManager;
using game::RaceState;
using game::Racer;

// The race manager with the state changes a test drives by hand.
struct HandRaceManager : RaceManager {
    using RaceManager::SetState;
};

// Holds a standings table, a race manager, a result table and the race screens, all without a
// city. Tests either put a car in a running race with RaceUnderWay or feed racers straight into
// the standings and the result table.
class RacesTest : public qwest_test::QwestWorld {
protected:
    void SetUp() override {
        QwestWorld::SetUp();
        // The standings and the race manager come before the screens that show their values.
        standings = world->CreateObject("Standings").AddComponent<game::RacePositionController>();
        races = world->CreateObject("Races").AddComponent<HandRaceManager>();
        // The result table's row: a place and a name, copied for each finisher.
        engine::SceneObject& row = world->CreateObject("Row");
        // The view goes on the row before its texts exist; the loop then fills its two references
        // by name.
        auto* view = row.AddComponent<game::RaceItemView>();
        for (const char* part : {"Place", "Name"}) {
            engine::SceneObject& text = world->CreateObject(part);
            text.GetTransform().SetParent(&row.GetTransform(), false);
            (std::string(part) == "Place" ? view->position : view->racerName).Reset(text.AddComponent<engine::Text>());
        }
        // The row is the template for the finishers' rows, so it stays hidden itself.
        row.SetActive(false);
        engine::SceneObject& table = world->CreateObject("ResultTable");
        results = table.AddComponent<game::ResultTableInfoPanel>();
        results->raceItemViewPrefab.Reset(view);
        results->raceItemViewHolder.Reset(&world->CreateObject("Rows").GetTransform());
        screens = world->CreateObject("RaceScreens").AddComponent<game::UiRaceManager>();
        screens->resultTableInfoPanelView.Reset(results);
        screens->racePositionView.Reset(world->CreateObject("Position").AddComponent<engine::Text>());
        screens->lapNumberView.Reset(world->CreateObject("Lap").AddComponent<engine::Text>());
        // One frame for all these components to start before a test uses them.
        Frames(1);
    }

    // A race under way for the hero's car alone, over checkpoints at these points.
    game::DrivableVehicle& RaceUnderWay(int32_t laps, const std::vector<glm::vec3>& points) {
        // Sets up what a running race needs and goes straight to the Race state, without a start
        // grid or opponents. It may be called again in one test, after DeInit, because it clears
        // the checkpoints and counters first.
        engine::SceneObject& carObject = world->CreateObject("Race Car");
        // The tag marks the car as the player's; finishing the race takes it off again.
        carObject.SetTag(RaceManager::PlayerRacerTag);
        auto* car = carObject.AddComponent<game::DrivableVehicle>();
        // Some 700 m from the origin, far from the checkpoints the tests use, so none counts
        // before DriveTo moves the car.
        carObject.GetTransform().SetPosition({-500, 0, -500});
        races->checkPoints.clear();
        for (const glm::vec3& p : points) {
            engine::SceneObject& o = world->CreateObject("Checkpoint");
            o.GetTransform().SetPosition(p);
            races->checkPoints.emplace_back(&o.GetTransform());
        }
        races->laps = laps;
        races->lapIndex = races->checkpointIndex = 0;
        races->playerDrivableVehicle.Reset(car);
        // The racer is shared: the manager updates it and the standings sort the same object.
        races->playerRacer = std::make_shared<Racer>(car, RaceManager::PlayerRacerName);
        standings->AddItem(races->playerRacer, true);
        // Set last, because from here on each frame works with the checkpoints, the car and the
        // racer given above.
        races->SetState(RaceState::Race);
        Frames(1);
        return *car;
    }
    // The hero's car put at a point, and a physics step at least.
    void DriveTo(game::DrivableVehicle& car, const glm::vec3& at) {
        car.GetTransform().SetPosition(at);
        Frames(2);
    }
    // Folds a missing text and a switched-off one into "(hidden)", so a test can compare
    // visibility and content in one check.
    std::string Shown(const engine::Text* text) const {
        return text && text->Owner().ActiveSelf() ? text->GetText() : std::string("(hidden)");
    }

    game::RacePositionController* standings = nullptr;
    HandRaceManager* races = nullptr;
    game::ResultTableInfoPanel* results = nullptr;
    game::UiRaceManager* screens = nullptr;
};

TEST(RaceGridTest, OneAndTwoFilesAndThePlayersPlaceMovedToTheEnd) {
    const std::vector<glm::vec3> oneLine = {{0, 0, 0}, {0, 0, -7}, {0, 0, -14}, {0, 0, -21}};
    // Place i lies 4 m to the side when i is odd and 8 m further back for each full pair: the
    // fifth, i = 4, is at z = -16 in the first file. The single line above goes back 7 m per
    // place.
    const std::vector<glm::vec3> twoLines = {{0, 0, 0}, {4, 0, 0}, {0, 0, -8}, {4, 0, -8}, {0, 0, -16}};
    game::OneLineGrid one;
    game::TwoLinesGrid two;
    EXPECT_EQ(one.CalculateGrid(4), oneLine);
    EXPECT_EQ(two.CalculateGrid(5), twoLines);
    EXPECT_TRUE(two.CalculateGrid(0).empty());
}

TEST_F(RacesTest, TheGridIsTurnedByTheStartAndThePlayersPlaceIsClampedIntoIt) {
    auto* race = world->CreateObject("Race").AddComponent<game::Race>();
    race->grid.Reset(race->Owner().AddComponent<game::TwoLinesGrid>());
    struct Case {
        int32_t place, clamped;
        glm::vec3 last;  // the player's offset, before turning
    };
    // Places count from 1 and the grid has four, so 0 becomes 1 and 9 becomes 4. Place 2 is the
    // second entry, {4, 0, 0}.
    for (const Case& c : {Case{0, 1, {0, 0, 0}}, Case{2, 2, {4, 0, 0}}, Case{3, 3, {0, 0, -8}}, Case{9, 4, {4, 0, -8}}}) {
        race->playerPlaceOnStartGrid = c.place;
        // The quaternion's first number is w, so this is no rotation and the offsets come back
        // unturned.
        const std::vector<glm::vec3> places = RaceManager::GridPlaces(*race, 4, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(places.size(), 4u);
        // The clamped place is written back into the race, so each pass has to set its own value
        // again.
        EXPECT_EQ(race->playerPlaceOnStartGrid, c.clamped) << c.place;
        // The player's place is moved to the end of the list, whichever it was, so the last entry
        // belongs to the player.
        EXPECT_EQ(places.back(), c.last) << c.place;
    }
    // A start facing east: the grid's back runs west, its second file south.
    race->playerPlaceOnStartGrid = 4;
    // Turning by 90 degrees about y takes (x, z) to (z, -x): {4, 0, 0} becomes {0, 0, -4} and {0,
    // 0, -8} becomes {-8, 0, 0}. The player has the last place already, so the order is unchanged.
    const auto east = RaceManager::GridPlaces(*race, 4, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    // Compared with a tolerance, as the turned values carry rounding from the sine and cosine.
    EXPECT_NEAR(east[1].z, -4.f, 1e-4f);
    EXPECT_NEAR(east[2].x, -8.f, 1e-4f);
}

TEST_F(RacesTest, StandingsPutLapsThenCheckpointsThenTheNearerFirstAndTiesKeepTheirOrder) {
    struct Entry {
        const char* name;
        int32_t lap, waypoint;
        float distance;
    };
    std::vector<std::shared_ptr<Racer>> table;
    // Each rule is set against the next: "lap ahead" leads in spite of its 90 m, and "behind"
    // comes last although it is only 5 m from its point, because its checkpoint number is lower.
    for (const Entry& e : {Entry{"tied A", 0, 2, 50}, Entry{"behind", 0, 1, 5}, Entry{"lap ahead", 1, 0, 90},
                           Entry{"tied B", 0, 2, 50}, Entry{"nearer", 0, 2, 10}, Entry{"tied C", 0, 2, 50}}) {
        // The sort reads only the numbers set below, so the racers need no vehicle.
        auto racer = std::make_shared<Racer>(nullptr, e.name);
        racer->SetLap(e.lap);
        racer->SetWaypointIndex(e.waypoint);
        racer->SetDistanceToPoint(e.distance);
        table.push_back(racer);
    }
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& r : table) out.push_back(r->GetRacerName());
        return out;
    };
    const std::vector<std::string> expected = {"lap ahead", "nearer", "tied A", "tied B", "tied C", "behind"};
    // Sorting the same values again and again must not swap the tied racers, or their places would
    // flicker from frame to frame.
    for (int frame = 0; frame < 5; ++frame) {
        game::RacePositionController::SortTable(table);
        EXPECT_EQ(names(), expected) << "frame " << frame;
    }
    // One of the tied ones moves on and passes the others; the rest stay as they were.
    table[3]->SetDistanceToPoint(49.f);
    // Entry 3 is "tied B"; at 49 m it passes "tied A" but stays behind "nearer" at 10 m.
    game::RacePositionController::SortTable(table);
    EXPECT_EQ(names(), (std::vector<std::string>{"lap ahead", "nearer", "tied B", "tied A", "tied C", "behind"}));
}

TEST_F(RacesTest, ACheckpointCountsNearerThanThirtyMetresAndTheLastOfTheLastLapFinishes) {
    // Two laps over two checkpoints 100 m apart, so four have to be passed in all.
    game::DrivableVehicle& car = RaceUnderWay(2, {{0, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(Shown(screens->racePositionView.Get()), "1/1");
    EXPECT_EQ(Shown(screens->lapNumberView.Get()), "LAP 1/2");
    // Exactly 30 m must not count, as the distance has to be smaller; 29.9 m below does.
    DriveTo(car, {0, 0, 30});
    EXPECT_EQ(races->checkpointIndex, 0) << "30 m is not near enough";
    EXPECT_FLOAT_EQ(races->playerRacer->distanceToPoint, 30.f);
    DriveTo(car, {0, 0, 29.9f});
    EXPECT_EQ(races->checkpointIndex, 1);
    // Passing the last checkpoint sends the index back to 0 and adds one to the lap.
    DriveTo(car, {100, 0, 10});
    EXPECT_EQ(races->checkpointIndex, 0);
    EXPECT_EQ(races->GetCurrentLap(), 1) << "round the last checkpoint to the first: a lap";
    // Lets the screen catch up. Laps count from 0 inside and from 1 on the screen, so lap 1 reads
    // "LAP 2/2".
    Frames(1);
    EXPECT_EQ(Shown(screens->lapNumberView.Get()), "LAP 2/2");
    EXPECT_EQ(races->playerRacer->GetLap(), 1);
    // The first checkpoint of the last lap: the race goes on, because one more is still ahead.
    DriveTo(car, {0, 0, 5});
    EXPECT_EQ(races->currentRaceState, RaceState::Race);
    EXPECT_FALSE(game::GameplayUtils::OnPause());

    // The last checkpoint of the last lap ends the race, which pauses play under the race's own
    // token and shows the table.
    DriveTo(car, {100, 0, 5});
    EXPECT_EQ(races->currentRaceState, RaceState::Finish);
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(RaceManager::PauseToken));
    EXPECT_EQ(car.Owner().Tag(), "Untagged");
    EXPECT_EQ(results->GetPlayerPosition(), 1);
    EXPECT_TRUE(results->Owner().ActiveSelf()) << "the result table shows";
    EXPECT_EQ(Shown(screens->racePositionView.Get()), "(hidden)");

    // Its close button tears the race down and gives back the race's pause only.
    game::GameplayUtils::PauseGame("another panel");
    screens->CloseResultTable();
    EXPECT_EQ(races->currentRaceState, RaceState::BeforeStart);
    EXPECT_FALSE(game::GameplayUtils::IsPausedBy(RaceManager::PauseToken));
    EXPECT_TRUE(game::GameplayUtils::OnPause()) << "another owner's pause holds";
    game::GameplayUtils::ResumeGame("another panel");
    EXPECT_FALSE(game::GameplayUtils::OnPause());
    EXPECT_FALSE(results->Owner().ActiveSelf());
    EXPECT_EQ(results->GetItemPosition(), 0) << "cleared";
}

TEST_F(RacesTest, ARaceOfOneLapShowsNoLapCounter) {
    for (int32_t laps : {0, 1}) {
        races->laps = std::max(laps, 1);
        RaceUnderWay(std::max(laps, 1), {{0, 0, 0}, {100, 0, 0}});
        Frames(1);
        EXPECT_EQ(Shown(screens->lapNumberView.Get()), "(hidden)") << laps;
        // Takes the race down before the next pass puts another car into the standings.
        races->DeInit();
    }
}

TEST_F(RacesTest, TheResultTableGivesPlacesInTurnWithARowEachAndFillsUpWithTheStandings) {
    std::vector<std::pair<int32_t, int32_t>> heard;
    // The callback gets the place just taken and the player's place, which is 0 until the player
    // is through. It writes into a local vector while the event itself is static, so it has to be
    // removed before the test ends.
    const engine::EventHandle h = game::ResultTableInfoPanel::OnRacerFinished.Add([&](int32_t place, int32_t player) { heard.push_back({place, player}); });
    auto racer = [&](const char* name, int32_t waypoint) {
        auto r = std::make_shared<Racer>(nullptr, name);
        r->SetWaypointIndex(waypoint);
        standings->AddItem(r, false);
        return r;
    };
    auto first = racer("Vic", 3);
    auto slow = racer("", 0);  // no name: an empty one shown
    auto third = racer("Ann", 2);
    // Vic is through before the player, so this is heard as {1, 0}.
    results->AddRaceItem(first, false);
    auto hero = std::make_shared<Racer>(nullptr, "Player");
    standings->AddItem(hero, true);
    // The player takes place 2, and from here on each call carries 2 as the second number.
    results->AddRaceItem(hero, true);
    Frames(1);  // the standings sort: Vic, Ann, the unnamed, the player
    // Finishing gives the remaining places to those in the standings who aren't in the table yet:
    // Ann becomes third and the unnamed racer fourth. Vic and the player are not entered twice.
    races->SetState(RaceState::Finish);
    game::ResultTableInfoPanel::OnRacerFinished.Remove(h);

    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 2}, {3, 2}, {4, 2}}));
    std::vector<std::string> rows;
    for (engine::Transform* row : results->raceItemViewHolder->Children()) {
        const auto* view = row->Owner().GetComponent<game::RaceItemView>();
        rows.push_back(view->position->GetText() + " " + view->racerName->GetText());
    }
    // The last row is the place, the joining space and an empty name.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Vic", "2 Player", "3 Ann", "4 "}));
    races->DeInit();
    // The rows are gone only after a frame has run.
    Frames(1);
    EXPECT_TRUE(results->raceItemViewHolder->Children().empty()) << "the rows go with the race";
}

// The race's mission step, fed the places as the race announces them.
class RaceTaskTest : public RacesTest {
protected:
    // Takes a mission from the fixture, swaps its step for a RaceTask with one money reward per
    // place in `money`, then loads and starts it. A timer above 0 makes it a timed mission.
    game::Qwest* RaceMission(int32_t minPlace, std::vector<int32_t> money, float timer = 0.f) {
        // The adapter is made only when none exists, since a test may ask for two missions in the
        // same world.
        if (!game::QuestToRaceAdapter::InstanceOrNull()) world->CreateObject("Adapter").AddComponent<game::QuestToRaceAdapter>();
        game::Qwest* qwest = Mission("Race", 1, timer);
        auto task = std::make_unique<game::RaceTask>();
        task->MinPlaceForWin = minPlace;
        task->MarkVisualType = "Race";
        for (int32_t m : money) {
            game::UniversalReward reward;
            reward.MoneyReward = m;
            task->Rewards.push_back(reward);
        }
        // Kept before the move; the mission owns the step from then on.
        step = task.get();
        qwest->TasksList.clear();
        qwest->TasksList.push_back(std::move(task));
        // Clearing the list destroyed the step that currentTask was set to, so it must point to
        // the new one before the mission is loaded.
        qwest->currentTask = step;
        Load();
        manager->StartQwest(qwest);
        return qwest;
    }
    bool Running(const game::Qwest* qwest) const {
        return std::find(manager->ActiveQwests.begin(), manager->ActiveQwests.end(), qwest) != manager->ActiveQwests.end();
    }
    // Enters a racer in the result table directly, with no vehicle and no driving; the table gives
    // out the next place and announces it.
    void Finishes(const char* name, bool isPlayer) { results->AddRaceItem(std::make_shared<Racer>(nullptr, name), isPlayer); }

    game::RaceTask* step = nullptr;
};

TEST_F(RaceTaskTest, TheLastWinningPlaceTakenBeforeThePlayerLosesAndThePlayersPlacePaysItsReward) {
    struct Case {
        const char* name;
        int opponentsFirst;  // opponents through before the player
        bool failed;
        int32_t paid;
    };
    // Three places win. Alone the player is first and gets 300; after two opponents third, for
    // 100. Three opponents take all the winning places, so the mission fails before the player
    // arrives and pays nothing.
    for (const Case& c : {Case{"first", 0, false, 300}, Case{"third of three winning", 2, false, 100},
                          Case{"an opponent third", 3, true, 0}}) {
        game::PlayerInfoManager::SetMoney(0);
        game::Qwest* qwest = RaceMission(3, {300, 200, 100});
        ASSERT_TRUE(Running(qwest)) << c.name;
        for (int i = 0; i < c.opponentsFirst; ++i) Finishes("Opponent", false);
        EXPECT_EQ(Running(qwest), !c.failed) << c.name;
        if (!c.failed) {
            Finishes("Player", true);
            // Taking a place isn't the end of it: the mission is checked as completed once the
            // race is in its Finish state.
            races->SetState(RaceState::Finish);
            EXPECT_TRUE(qwest->Completed()) << c.name;
        }
        EXPECT_EQ(game::PlayerInfoManager::Money(), c.paid) << c.name;
        races->DeInit();
        panel->HideQwestInfo();
        results->ClearResultTable();
        Restart();
        // The cases share one test body, so the fixture is built again by hand to give the next
        // one a fresh world.
        SetUp();
    }
}

TEST_F(RaceTaskTest, ARewardListShorterThanTheWinningPlacesIsLoggedAndPaysNothingForTheMissingPlace) {
    game::PlayerInfoManager::SetMoney(0);
    game::Qwest* qwest = RaceMission(3, {300});
    // Puts the player second, a winning place for which the list of one has no reward.
    Finishes("Opponent", false);
    engine::LogCapture capture;
    Finishes("Player", true);
    races->SetState(RaceState::Finish);
    // The missing reward doesn't spoil the win: the step still completes and only the money stays
    // at 0.
    EXPECT_TRUE(qwest->Completed());
    EXPECT_EQ(game::PlayerInfoManager::Money(), 0);
    EXPECT_TRUE(capture.Contains("none for place 2"));
}

TEST_F(RaceTaskTest, LeavingTheRaceCarCountsDownThirtySecondsButNeverReplacesAMissionsOwnTimer) {
    engine::SceneObject& carObject = world->CreateObject("Race Car");
    carObject.SetTag(RaceManager::PlayerRacerTag);
    auto* car = carObject.AddComponent<game::DrivableVehicle>();

    game::Qwest* plain = RaceMission(1, {100});
    // The mission has no timer of its own, so getting out starts one of 30 s in its name, and
    // getting back in ends it.
    manager->Event->GetOutVehicleEvent(car);
    EXPECT_TRUE(timer->countdown);
    EXPECT_EQ(timer->currentQwest, plain);
    EXPECT_FLOAT_EQ(timer->currentTimerValue, 30.f);
    EXPECT_NE(step->searchGo.Get(), nullptr) << "a mark on the race car";
    manager->Event->GetIntoVehicleEvent(car);
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(step->searchGo.Get(), nullptr);
    // Ends the first mission so that the timer is free for the second.
    manager->QwestCancel(plain);

    game::Qwest* timed = RaceMission(1, {100}, 120.f);
    // Runs the countdown for a while, so that a restart at 120 or a change to 30 would show in the
    // comparison with `left`.
    Frames(30);
    const float left = timer->currentTimerValue;
    ASSERT_LT(left, 120.f);
    manager->Event->GetOutVehicleEvent(car);
    EXPECT_EQ(timer->currentQwest, timed);
    EXPECT_FLOAT_EQ(timer->currentTimerValue, left) << "the mission's own countdown runs on";
    manager->Event->GetIntoVehicleEvent(car);
    EXPECT_TRUE(timer->countdown) << "and is not ended by getting back in";
}

TEST_F(RaceTaskTest, DecliningTheOfferCancelsTheMissionAtOnce) {
    // The offer is made through this panel, so it has to exist before the mission starts.
    auto* yesNo = world->CreateObject("YesNo").AddComponent<game::UniversalYesNoPanel>();
    engine::SceneObject& body = world->CreateObject("Body");
    body.SetActive(false);
    yesNo->Content.Reset(body.AddComponent<engine::RectLayout>());
    yesNo->MessageText.Reset(world->CreateObject("Message").AddComponent<engine::Text>());
    game::Qwest* qwest = RaceMission(1, {100});
    // The question isn't asked at the very start; these frames give it time to appear.
    Frames(10);
    ASSERT_TRUE(yesNo->IsShown());
    EXPECT_EQ(yesNo->MessageText->GetText(), "Are you sure you want to start the race?");
    yesNo->NoClick();
    EXPECT_FALSE(Running(qwest));
    EXPECT_TRUE(Available(qwest)) << "it can be started again";
    // The answer must also release any pause held while the question was open.
    EXPECT_FALSE(game::GameplayUtils::OnPause());
}

TEST(RaceTaskFileTest, ARaceStepIsReadWithItsRewardsAndAShortListIsLogged) {
    // Placed before the read, because the short reward list is reported while the file is being
    // parsed, not when a race is run.
    engine::LogCapture capture;
    const game::QwestFile file = game::QwestFile::Read(
        R"({"Qwests": [{"Name": "StreetRace", "Tasks": [{"Name": "Race", "Kind": "RaceTask", "RaceNumber": 2,
            "MinPlaceForWin": 3, "MarksType": "Race", "Rewards": [{"MoneyReward": 500}, {"MoneyReward": 250}]}]}]})",
        "test");
    ASSERT_EQ(file.all.size(), 1u);
    // The list holds base tasks, so the cast also proves that "RaceTask" made the right type; `at`
    // throws if the step is missing.
    const auto* task = dynamic_cast<const game::RaceTask*>(file.all[0]->TasksList.at(0).get());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->RaceNumber, 2);
    EXPECT_EQ(task->MinPlaceForWin, 3);
    EXPECT_EQ(task->MarkVisualType, "Race");
    ASSERT_EQ(task->Rewards.size(), 2u);
    EXPECT_EQ(task->Rewards[1].MoneyReward, 250);
    // The short list is only logged: both rewards and the three winning places are kept as
    // written.
    EXPECT_TRUE(capture.Contains("2 rewards for 3 winning places"));
}

}  // namespace
