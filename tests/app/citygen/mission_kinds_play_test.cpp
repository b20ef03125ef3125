// The demo city's second round of missions, opened once the joyride and the clean sweep are
// done, played by fingers on the on-screen controls: the parking wants the car left at its mark;
// the laps put the hero on a track and count two rounds; the evidence and the streak want a
// passer-by knocked down; the shopping gives the gems for the suit and ends when the store sells
// it. Beside them, the arrow over the hero and the pause menu's mission list.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include <vector>
#include "game/camera/CameraManager.h"
#include "game/input/panels/SubPanels.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestProfile.h"
#include "game/missions/interface/DirectionArrow.h"
#include "game/missions/interface/QwestPanelManager.h"
#include "game/missions/tasks/CounterTask.h"
#include "game/missions/tasks/LeaveACarAtPointTask.h"
#include "game/missions/tasks/ReachPointTask.h"
#include "game/missions/tasks/TeleportPlayerToPositionTask.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/pickups/QuestPickUp.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/ShopManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/runtime/GameplayUtils.h"
#include "engine/core/Time.h"
#include "engine/core/Time.h"
#include "game/runtime/GameplayUtils.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class MissionKindsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("mission-kinds", 11u);
        ASSERT_FALSE(HasFatalFailure());
        // A player who has done the first two missions.
        game::QwestProfile::SetQwestStatus({{"Joyride", true}, {"CleanSweep", true}});
        ASSERT_NO_FATAL_FAILURE(Restart());
        Frames(30);
        hero = world->FindWithTag("Player")->GetComponent<game::Player>();
        ASSERT_NE(hero, nullptr);
        manager = &game::GameEventManager::Instance();
    }
    game::Qwest* Mission(const char* name) { return manager->FindQwest(name); }
    bool Running(const game::Qwest* qwest) const {
        return std::find(manager->ActiveQwests.begin(), manager->ActiveQwests.end(), qwest) != manager->ActiveQwests.end();
    }
    bool Available(const game::Qwest* qwest) const {
        const auto& list = manager->AvailableQwests();
        return std::find(list.begin(), list.end(), qwest) != list.end();
    }
    // A finger on the walking panel's move stick, pushed by (x, y) of its reach; (0, 0) lifts it.
    void Stick(float x, float y) { Push(kStickFinger, stickDown, stickCentre, "Character/Walk/MoveStick", x, y); }
    // The stick pushed towards `target` as seen from the camera.
    void StickTowards(const glm::vec3& target) {
        const Vec2 push = StickTowardsFrom(hero->GetTransform().Position(), target);
        Stick(push.x, push.y);
    }
    // Walked towards `target` until `done`, then the stick let go.
    template <class F>
    bool WalkUntil(const glm::vec3& target, int limit, F done) {
        const bool came = FramesUntil(limit, [&] {
            StickTowards(target);
            return done();
        });
        Stick(0.f, 0.f);
        return came;
    }
    // A finger down and up on a control of the panels.
    void PressControl(const std::string& path, int heldFrames = 3) {
        InputSystem::Of(*world).BeginTouch(kButtonFinger, Vec2(Control(path).GetTransform().Position()));
        Frames(heldFrames);
        InputSystem::Of(*world).EndTouch(kButtonFinger);
        Frames(2);
    }
    // A finger down and up on the interface element at `path`.
    void PressAt(const char* path) {
        SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        InputSystem::Of(*world).BeginTouch(kButtonFinger, Vec2(o->GetTransform().Position()));
        Frames(2);
        InputSystem::Of(*world).EndTouch(kButtonFinger);
        Frames(2);
    }
    bool Shown(const char* path) const {
        const SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }

    static constexpr int kStickFinger = 4, kButtonFinger = 5;
    bool stickDown = false;
    Vec2 stickCentre{0.f};
    game::Player* hero = nullptr;
    game::GameEventManager* manager = nullptr;
};

TEST_F(MissionKindsPlayTest, TheParkingWantsTheCarLeftAtItsMark) {
    game::Qwest* parking = Mission("Parking");
    ASSERT_NE(parking, nullptr);
    game::PlayerInteractionsManager* entry = game::PlayerInteractionsManager::Instance();
    SceneObject* carObject = world->Find("Vehicles/Test Car");
    ASSERT_NE(carObject, nullptr);
    auto* getIn = Control("GetIn").GetComponent<Button>();
    auto* getOut = Control("GetOut").GetComponent<Button>();
    // On the way to the car's door over the mission's start mark.
    ASSERT_TRUE(WalkUntil(parking->StartPosition, 400, [&] { return Running(parking); }));
    const glm::vec3 carAt = carObject->GetTransform().Position();
    ASSERT_TRUE(WalkUntil(carAt, 600, [&] { return getIn->Owner().ActiveSelf(); }));
    Frames(10);
    PressControl("GetIn");
    ASSERT_TRUE(FramesUntil(700, [&] { return entry->sitInVehicle; }));
    auto* leave = dynamic_cast<game::LeaveACarAtPointTask*>(parking->currentTask);
    ASSERT_NE(leave, nullptr);
    EXPECT_NE(leave->TaskTarget(), nullptr) << "its mark is out";

    // The gas pedal a second, to a stop, out by the button: left near enough.
    InputSystem& in = InputSystem::Of(*world);
    in.BeginTouch(kButtonFinger, Vec2(Control("Car/Pedals/Gas").GetTransform().Position()));
    Frames(60);
    in.EndTouch(kButtonFinger);
    ASSERT_TRUE(FramesUntil(1500, [&] { return getOut->Owner().ActiveSelf(); }));
    EXPECT_LT(glm::distance(carObject->GetTransform().Position(), leave->PointPosition), leave->Range);
    PressControl("GetOut");
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    EXPECT_TRUE(parking->Completed());
    // The panel's OK, and once he has stepped clear of it the car is taken away.
    const Ref<SceneObject> car(carObject);
    ASSERT_TRUE(Shown("MissionInterface/MissionComplete/Panel"));
    EXPECT_EQ(world->Find("MissionInterface/MissionComplete/Panel/Header")->GetComponent<Text>()->GetText(), "Mission complete");
    std::vector<std::string> lines;
    for (const engine::Transform* line : world->Find("MissionInterface/MissionComplete/Panel/Content")->GetTransform().Children())
        if (line->Owner().ActiveSelf()) lines.push_back(line->Owner().GetComponent<Text>()->GetText());
    EXPECT_EQ(lines, std::vector<std::string>{"+200 $!"});
    PressAt("MissionInterface/MissionComplete/Panel/Close");
    EXPECT_FALSE(Shown("MissionInterface/MissionComplete/Panel"));
    ASSERT_TRUE(FramesUntil(300, [&] { return !car || !car->ActiveInHierarchy(); })) << "the left car is taken away";
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
}

// The laps' disc waits a few steps into the alley ahead: the hero is put down on the pavement
// on the far side of his block facing its far mark, runs there and back, and once more.
TEST_F(MissionKindsPlayTest, TheLapsPutTheHeroOnTheTrackAndCountTwoRoundsBetweenItsMarks) {
    WithoutAdBreaks();
    game::Qwest* laps = Mission("Laps");
    ASSERT_NE(laps, nullptr);
    ASSERT_TRUE(WalkUntil(laps->StartPosition, 900, [&] { return Running(laps); })) << "the disc is reached";
    auto* there = dynamic_cast<game::TeleportPlayerToPositionTask*>(laps->TasksList.front().get());
    ASSERT_NE(there, nullptr);
    Frames(2);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), there->targetPosition), 0.5f) << "put down on the track";
    std::vector<std::string> steps;
    for (int leg = 0; leg < 4; ++leg) {
        auto* reach = dynamic_cast<game::ReachPointTask*>(laps->currentTask);
        ASSERT_NE(reach, nullptr) << "leg " << leg;
        ASSERT_NE(reach->TaskTarget(), nullptr) << "its mark is out";
        steps.push_back(reach->TaskText);
        ASSERT_TRUE(WalkUntil(reach->PointPosition, 900, [&] { return laps->currentTask != reach || laps->Completed(); }))
            << "leg " << leg << " is run";
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Run to the far mark", "Run back", "Run to the far mark", "Run back"}));
    EXPECT_TRUE(laps->Completed());
    EXPECT_FALSE(Running(laps));
}

// The evidence and the streak wait beside the pedestrian ahead: walked up to him, both start;
// punched dead by the fire button, he drops the case the hero stands by and takes, and the kill
// starts the streak.
TEST_F(MissionKindsPlayTest, APasserByPunchedDeadGivesTheEvidenceItsCaseAndTheStreakItsKill) {
    game::Qwest* evidence = Mission("Evidence");
    game::Qwest* streak = Mission("Streak");
    ASSERT_TRUE(evidence && streak);
    SceneObject* spot = world->Find("Spawn Spots/Pedestrian Spot");
    ASSERT_NE(spot, nullptr);
    SceneObject* npcObject = spot->GetComponent<game::ObjectRespawner>()->GetControlledObject();
    ASSERT_NE(npcObject, nullptr);
    const Ref<game::HumanoidStatusNPC> victim(npcObject->GetComponent<game::HumanoidStatusNPC>());
    ASSERT_TRUE(victim);
    hero->WeaponController()->ActivateFists();
    ASSERT_TRUE(WalkUntil(victim->GetTransform().Position(), 1500, [&] {
        return victim && glm::distance(hero->GetTransform().Position(), victim->GetTransform().Position()) < 1.2f;
    })) << "the pedestrian is reached";
    ASSERT_TRUE(Running(evidence) && Running(streak)) << "both discs lie on the way";
    ASSERT_TRUE(FramesUntil(60, [&] {
        PressControl("Character/Walk/Fire", 3);
        Frames(23);
        return !victim || victim->Dead;
    })) << "dead within 60 punches";
    EXPECT_TRUE(streak->Completed()) << "one kill is a combo of one";
    // The first kill's achievement holds the game on its panel until its OK; then the case is
    // taken at once.
    ASSERT_TRUE(Shown("MissionInterface/MissionComplete/Panel"));
    EXPECT_EQ(world->Find("MissionInterface/MissionComplete/Panel/Header")->GetComponent<Text>()->GetText(), "Achievment unlocked");
    EXPECT_FALSE(evidence->Completed());
    PressAt("MissionInterface/MissionComplete/Panel/Close");
    ASSERT_TRUE(FramesUntil(50, [&] { return evidence->Completed(); })) << "the case is taken";
    EXPECT_TRUE(world->FindObjectsOfType<game::QuestPickUp>().empty());
    EXPECT_FALSE(game::GameplayUtils::AnyPause()) << "neither shows a panel of its own";
}

// The arrow over the hero points at the marked mission's mark; the pause menu's list shows the
// running missions with the marked one picked out, a tap on another marks it instead (the arrow
// goes while that one has nothing to point at), and the ARROW setting switches the arrow off and
// on again.
TEST_F(MissionKindsPlayTest, TheArrowPointsAtTheMarkedMissionsMarkAndThePauseListChoosesIt) {
    WithoutAdBreaks();
    game::Qwest* parking = Mission("Parking");
    game::Qwest* laps = Mission("Laps");
    ASSERT_TRUE(parking && laps);
    ASSERT_TRUE(Running(parking)) << "its disc is by the spawn";
    auto* arrowComponent = world->FindObjectOfType<game::DirectionArrow>(true);
    ASSERT_NE(arrowComponent, nullptr);
    SceneObject* arrow = &arrowComponent->Owner();
    EXPECT_FALSE(arrow->ActiveSelf()) << "getting into a car has no mark to point at";
    ASSERT_TRUE(WalkUntil(laps->StartPosition, 900, [&] { return Running(laps); }));
    Frames(5);
    ASSERT_EQ(manager->MarkedQwest, laps);
    SceneObject* mark = laps->GetQwestTarget();
    ASSERT_NE(mark, nullptr);
    const auto pointsAtTheMark = [&] {
        const glm::vec3 from = arrow->GetTransform().Position(), to = mark->GetTransform().Position();
        return arrow->ActiveInHierarchy() && glm::dot(arrow->GetTransform().Forward(), glm::normalize(to - from)) > 0.99f &&
               glm::distance(from, hero->GetTransform().Position()) < 4.f;
    };
    EXPECT_TRUE(pointsAtTheMark()) << "over the hero, at the far mark";
    // Half-way along the first leg it still points ahead at the mark.
    ASSERT_TRUE(WalkUntil(mark->GetTransform().Position(), 300, [&] {
        return glm::distance(hero->GetTransform().Position(), mark->GetTransform().Position()) < 12.f;
    }));
    EXPECT_TRUE(pointsAtTheMark());

    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/PauseButton"));
    ASSERT_TRUE(Shown("UI/Canvas/Pause/Missions"));
    EXPECT_FALSE(Shown("UI/Canvas/Pause/Missions/Record 0")) << "the none-running line is for when none runs";
    std::map<const game::Qwest*, std::string> records;
    for (int i = 1; i < 6; ++i) {
        const std::string path = "UI/Canvas/Pause/Missions/Record " + std::to_string(i);
        if (!Shown(path.c_str())) continue;
        const auto* record = world->Find(path)->GetComponent<game::QwestUIRecord>();
        records[record->Qwest] = path;
        const auto* status = world->Find(path + "/Status")->GetComponent<Text>();
        EXPECT_EQ(status->GetText(), record->Qwest->GetQwestStatus());
        EXPECT_EQ(world->Find(path)->GetComponent<Image>()->GetSprite(),
                  Sprites().Get(record->Qwest == laps ? "MissionMarked" : "MissionPlain"))
            << path;
    }
    ASSERT_TRUE(records.contains(parking) && records.contains(laps));
    EXPECT_EQ(records.size(), manager->ActiveQwests.size());
    EXPECT_EQ(world->Find(records[laps] + "/Status")->GetComponent<Text>()->GetText(), "Laps: Run to the far mark");

    ASSERT_NO_FATAL_FAILURE(Tap(records[parking].c_str()));
    EXPECT_EQ(manager->MarkedQwest, parking);
    EXPECT_EQ(world->Find(records[parking])->GetComponent<Image>()->GetSprite(), Sprites().Get("MissionMarked"));
    EXPECT_FALSE(arrow->ActiveSelf()) << "the parking has no mark";
    ASSERT_NO_FATAL_FAILURE(Tap(records[laps].c_str()));
    EXPECT_EQ(manager->MarkedQwest, laps);
    EXPECT_TRUE(arrow->ActiveSelf());

    // The X gives the parking up: it waits at its disc again and leaves the list.
    const std::string parkingRecord = records[parking];
    ASSERT_NO_FATAL_FAILURE(Tap((parkingRecord + "/Cancel").c_str()));
    EXPECT_FALSE(Running(parking));
    EXPECT_TRUE(Available(parking));
    for (int i = 1; i < 6; ++i) {
        const std::string path = "UI/Canvas/Pause/Missions/Record " + std::to_string(i);
        if (Shown(path.c_str())) {
            EXPECT_NE(world->Find(path)->GetComponent<game::QwestUIRecord>()->Qwest, parking) << path;
        }
    }

    // The ARROW setting switches it off for good, until switched on again.
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Pause/ArrowToggle"));
    EXPECT_FALSE(game::QwestProfile::QwestArrow());
    EXPECT_FALSE(arrow->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Pause/Resume"));
    Frames(20);
    EXPECT_FALSE(arrow->ActiveSelf()) << "switched off it stays off";
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/PauseButton"));
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Pause/ArrowToggle"));
    EXPECT_TRUE(game::QwestProfile::QwestArrow());
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Pause/Resume"));
    Frames(5);
    EXPECT_TRUE(pointsAtTheMark());
}

TEST_F(MissionKindsPlayTest, TheShoppingGivesTheGemsForTheSuitAndEndsWhenTheStoreSellsIt) {
    game::Qwest* shopping = Mission("Shopping");
    ASSERT_NE(shopping, nullptr);
    game::PlayerInfoManager::SetGems(0);
    ASSERT_TRUE(WalkUntil(shopping->StartPosition, 400, [&] { return Running(shopping); }));
    EXPECT_EQ(game::PlayerInfoManager::Gems(), 20);
    const int32_t money = game::PlayerInfoManager::Money();
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/StoreButton"));
    ASSERT_TRUE(Shown("UI/Canvas/Shop"));
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Shop/Categories/Outfits"));
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Shop/BuyPanel/BuyButton"));
    EXPECT_EQ(game::PlayerInfoManager::Gems(), 0);
    EXPECT_TRUE(shopping->Completed());
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 100);
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Shop/Close"));
}

}  // namespace
