// The step kinds as a mission runs them: what each counts, when it moves the mission on or
// back, and what it leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/combat/combos/ComboManager.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/missions/tasks/BuyGameItemTask.h"
#include "game/missions/tasks/CollectItemsTask.h"
#include "game/missions/tasks/ComboTask.h"
#include "game/missions/tasks/CounterTask.h"
#include "game/missions/tasks/DriveToPointTask.h"
#include "game/missions/tasks/LeaveACarAtPointTask.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/missions/tasks/TeleportPlayerToPositionTask.h"
#include "game/population/pickups/QuestPickUp.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/shell/ShopManager.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/car/DrivableCar.h"
#include "../QwestWorld.h"

using namespace game;

namespace {

// Runs missions put together inside a test. The steps come from Made or Plain, which also hand
// back raw pointers for setting fields. Run chains the steps and starts the mission, and the test
// then raises events on Bus and reads the mission's current step. The raw pointers do not own the
// steps, so they are good only as long as the mission is.
class TaskKindsTest : public qwest_test::QwestWorld {
protected:
    // A running mission of `steps`, chained in order.
    Qwest* Run(std::vector<std::unique_ptr<BaseTask>> steps, float timer = 0.f) {
        // Starts at 1 so that each pass links a pair. A single step gets no links, and the first
        // and last steps keep an open end. The links stay valid when the vector is moved, since
        // the steps themselves do not move.
        for (size_t i = 1; i < steps.size(); ++i) {
            steps[i - 1]->NextTask = steps[i].get();
            steps[i]->PrevTask = steps[i - 1].get();
        }
        auto qwest = std::make_unique<Qwest>(std::move(steps));
        // A name of its own: a mission done is remembered by its name.
        qwest->Name = qwest->QwestTitle = "Test " + std::to_string(++made);
        qwest->TimerValue = timer;
        // Taken before the mission is moved into pending, because the unique_ptr is empty after
        // that.
        Qwest* run = qwest.get();
        pending.push_back(std::move(qwest));
        Load();
        manager->StartQwest(run);
        return run;
    }
    // T is deduced from the pointer passed in, so the caller's variable picks the step kind.
    // Moving the returned unique_ptr into a vector leaves out pointing at the same step.
    template <class T>
    static std::unique_ptr<BaseTask> Made(T*& out) {
        auto task = std::make_unique<T>();
        out = task.get();
        return task;
    }
    // A step that does nothing by itself here: a test moves it on by calling Forward.
    static std::unique_ptr<BaseTask> Plain(qwest_test::Step*& out) {
        auto task = std::make_unique<qwest_test::Step>();
        out = task.get();
        return task;
    }
    bool Running(const Qwest* qwest) const {
        return std::find(manager->ActiveQwests.begin(), manager->ActiveQwests.end(), qwest) != manager->ActiveQwests.end();
    }
    // The cast is unchecked, so the manager's Event must really hold a GameEvent.
    GameEventManager::GameEvent& Bus() { return *static_cast<GameEventManager::GameEvent*>(manager->Event.get()); }
    // Raised by each Run, giving "Test 1", "Test 2" and so on, so that a finished mission cannot
    // stand in the way of a later one in the same test.
    int made = 0;
};

TEST_F(TaskKindsTest, ACounterReturnsToItsStepUntilItsLastVisitThenGoesOn) {
    qwest_test::Step *loop = nullptr, *after = nullptr;
    CounterTask* counter = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Plain(loop));
    steps.push_back(Made(counter));
    steps.push_back(Plain(after));
    // With 3, the first two visits go back to loop and the third goes on to after.
    counter->TaskChecksCount = 3;
    counter->ReturnTask = loop;
    Qwest* qwest = Run(std::move(steps));
    for (int visit = 1; visit <= 2; ++visit) {
        // Forward starts the counter, which ends its own visit within the same call, so the
        // current step has already changed when the next line reads it.
        loop->Forward();
        EXPECT_EQ(qwest->currentTask, loop) << "visit " << visit;
        EXPECT_EQ(counter->checkedCount, visit);
    }
    loop->Forward();
    EXPECT_EQ(qwest->currentTask, after);
    // A new run counts from nothing again.
    manager->QwestFailed(qwest);
    manager->StartQwest(qwest);
    loop->Forward();
    EXPECT_EQ(qwest->currentTask, loop);
    // Had the old count been kept, this visit would not read 1 and the mission would not be back
    // at loop for the same reason as before.
    EXPECT_EQ(counter->checkedCount, 1);
}

TEST_F(TaskKindsTest, ACounterWithoutAReturnStepGoesBackAndNeverCompletesTheMission) {
    qwest_test::Step* first = nullptr;
    CounterTask* counter = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Plain(first));
    steps.push_back(Made(counter));
    // ReturnTask stays unset, so this first of two visits falls back to the step before. The
    // counter is also the last step, so going on from it would complete the mission, which the
    // final check rules out.
    counter->TaskChecksCount = 2;
    Qwest* qwest = Run(std::move(steps));
    first->Forward();
    EXPECT_EQ(qwest->currentTask, first);
    EXPECT_FALSE(qwest->Completed());
}

TEST_F(TaskKindsTest, AComboStepCompletesWhenTheBestComboReachesOrPassesItsCount) {
    auto* combos = world->CreateObject("Combos").AddComponent<ComboManager>();
    struct Combo {
        WeaponNameList weapon;
        int32_t multiplier;
    };
    // One row of the table: the step's settings, the combos raised in order, and the result. best
    // is compared with maxComboAchieved, so it is the highest combo that counted: 12 for 8 then
    // 12, but 9 for 9 then 3.
    struct Case {
        const char* name;
        bool weaponDependent;
        WeaponNameList required;
        std::vector<Combo> combos;
        int completesAt;  // index of the combo that ends it, -1: none
        int32_t best;
    };
    // No row sets the count to reach. It is the step's own default of ten, which the status text
    // below shows after the slash. In the fourth row the knife's 10 is ignored and the bat's 10
    // ends the step, so completesAt is 1.
    const Case cases[] = {
        {"exactly ten", false, WeaponNameList::Any, {{WeaponNameList::Bat, 9}, {WeaponNameList::Bat, 10}}, 1, 10},
        {"jumps past ten", false, WeaponNameList::Any, {{WeaponNameList::Bat, 8}, {WeaponNameList::Bat, 12}}, 1, 12},
        {"a lower combo later", false, WeaponNameList::Any, {{WeaponNameList::Bat, 9}, {WeaponNameList::Bat, 3}}, -1, 9},
        {"another weapon counts nothing", true, WeaponNameList::Bat, {{WeaponNameList::Knife, 10}, {WeaponNameList::Bat, 10}}, 1, 10},
        {"any weapon", true, WeaponNameList::Any, {{WeaponNameList::Knife, 10}}, 0, 10},
    };
    for (const Case& c : cases) {
        ComboTask* combo = nullptr;
        std::vector<std::unique_ptr<BaseTask>> steps;
        steps.push_back(Made(combo));
        combo->WeaponDependent = c.weaponDependent;
        combo->RequiredWeapon = c.required;
        combo->TaskText = "Combo";
        Qwest* qwest = Run(std::move(steps));
        int completed = -1;
        for (size_t i = 0; i < c.combos.size(); ++i) {
            ComboManager::ComboInfo info;
            info.WeaponNameInList = c.combos[i].weapon;
            info.ComboMultiplier = c.combos[i].multiplier;
            // Both events, as a kill on foot raises them: only the one the step listens to counts.
            combos->OverallComboEvent(info);
            combos->WeaponComboEvent(info);
            // The check for a negative value keeps the first index at which the mission was
            // complete; without it a later combo would overwrite the answer.
            if (completed < 0 && qwest->Completed()) completed = int(i);
        }
        EXPECT_EQ(completed, c.completesAt) << c.name;
        EXPECT_EQ(combo->maxComboAchieved, c.best) << c.name;
        // Only the row that ends on a lower combo gets here, with the text "X9/10". Its mission is
        // failed by hand, so that its step has ended too before the late combo below.
        if (!qwest->Completed()) {
            EXPECT_EQ(combo->TaskStatus(), "Combo\nMax combo achieved with " + std::string(engine::EnumName(c.required)) +
                                               ": X" + std::to_string(c.best) + "/10")
                << c.name;
            manager->QwestFailed(qwest);
        }
        // Done or failed, the step hears no more combos.
        ComboManager::ComboInfo late;
        // Higher than any best in the table, so a step still listening would show it in
        // maxComboAchieved.
        late.ComboMultiplier = 50;
        combos->OverallComboEvent(late);
        combos->WeaponComboEvent(late);
        EXPECT_EQ(combo->maxComboAchieved, c.best) << c.name;
    }
}

TEST_F(TaskKindsTest, KillsOfTheTargetFactionDropItemsAndTakingEnoughOfThemGoesOn) {
    engine::SceneObject& caseTemplate = world->CreateObject("Case");
    caseTemplate.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    caseTemplate.AddComponent<QuestPickUp>()->type = QwestPickupType::Case;
    world->ConvertToTemplate(caseTemplate);
    // Registered before the mission runs, since a kill can only drop an item whose template the
    // manager has.
    manager->questPickUps.push_back(engine::TemplateRef{engine::Ref<engine::SceneObject>(&caseTemplate)});

    CollectItemsTask* collect = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Made(collect));
    collect->InitialCountToCollect = 2;
    collect->PickupType = QwestPickupType::Case;
    collect->TargetFaction = Faction::Gang;
    collect->TaskText = "Get the cases";
    Qwest* qwest = Run(std::move(steps));
    // The step starts a search of its own, recognised by the name of its object. The end of the
    // test looks for the same name to see that it is gone.
    EXPECT_NE(world->Find("SearchProcessing_CollectItemsTask"), nullptr);

    const glm::vec3 body{10.f, 0.f, 5.f};
    Bus().NpcKilledEvent(body, Faction::Police, nullptr, nullptr);
    EXPECT_TRUE(manager->GetComponentsInChildren<QuestPickUp>(false).empty()) << "another faction drops nothing";
    Bus().NpcKilledEvent(body, Faction::Gang, nullptr, nullptr);
    // Dropped items become children of the manager, so counting them there finds each drop without
    // knowing its name.
    const std::vector<QuestPickUp*> dropped = manager->GetComponentsInChildren<QuestPickUp>(false);
    ASSERT_EQ(dropped.size(), 1u);
    // The drop carries the step it belongs to. The pick-up events below pass a step as well, and
    // only one that matches this step counts.
    EXPECT_EQ(dropped[0]->RelatedTask, collect);
    const glm::vec3 at = dropped[0]->GetTransform().Position();
    // The body lies at height 0 and the item appears 1 above it. On the ground it may land up to 1
    // away in any direction, so the next check measures the distance on x and z and does not
    // expect an exact spot.
    EXPECT_FLOAT_EQ(at.y, 1.f);
    EXPECT_LE(glm::length(glm::vec2(at.x - body.x, at.z - body.z)), 1.f);

    // Items of another kind or of another step count nothing; the hero's death loses the count.
    Bus().PickedQwestItemEvent(at, QwestPickupType::Phone, collect);
    Bus().PickedQwestItemEvent(at, QwestPickupType::Case, nullptr);
    EXPECT_EQ(collect->itemsCollected, 0);
    Bus().PickedQwestItemEvent(at, QwestPickupType::Case, collect);
    EXPECT_EQ(collect->TaskStatus(), "Get the cases\nItem collected 1/2");
    // Takes the count from 1 back to 0. The next case therefore makes 1 of 2 and leaves the
    // mission open, and only the one after it completes the step.
    Bus().PlayerDeadEvent(0);
    EXPECT_EQ(collect->itemsCollected, 0);
    Bus().PickedQwestItemEvent(at, QwestPickupType::Case, collect);
    EXPECT_FALSE(qwest->Completed());
    Bus().PickedQwestItemEvent(at, QwestPickupType::Case, collect);
    EXPECT_TRUE(qwest->Completed());
    // The search object goes at the end of a frame, not inside the event that completed the step.
    Frames(1);
    EXPECT_EQ(world->Find("SearchProcessing_CollectItemsTask"), nullptr);
}

TEST_F(TaskKindsTest, ABuyStepPaysItsMoneyOncePerRunAndCompletesOnThePurchase) {
    ShopManager::LoadBI();
    ItemsManager* catalogue = Catalogue({7, 8});
    GameItem* hat = catalogue->GetItem(7);
    GameItem* cap = catalogue->GetItem(8);
    // A limit of 1 makes the hat a one-off item, which the second half of the test needs. The cap
    // only serves as the wrong purchase.
    hat->ShopVariables.MaxAmount = 1;
    cap->ShopVariables.MaxAmount = 0;

    BuyGameItemTask* buy = nullptr;
    CounterTask* twice = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Made(buy));
    steps.push_back(Made(twice));
    buy->ItemID = 7;
    buy->AddMoneyBeforeStartTask = 100;
    // The loop starts the buy step a second time in the same run.
    twice->TaskChecksCount = 2;
    twice->ReturnTask = buy;
    // Read before Run, because the step pays its money as soon as it starts.
    const int32_t money = PlayerInfoManager::Money();
    Qwest* qwest = Run(std::move(steps));
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_EQ(buy->targetItem.Get(), hat);
    Bus().BuyItemEvent(cap);
    EXPECT_EQ(qwest->currentTask, buy) << "another item";
    // The purchase leads to the counter's first visit of two, which sends the mission back and
    // starts the buy step again. The second purchase below brings the second visit, and the
    // mission completes. The event only announces a purchase and takes no money, so the balance
    // can be compared exactly.
    Bus().BuyItemEvent(hat);
    EXPECT_EQ(qwest->currentTask, buy) << "back by the loop";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100) << "not paid again in the same run";
    Bus().BuyItemEvent(hat);
    EXPECT_TRUE(qwest->Completed());

    // Owned already, a one-off item completes the step at its start and pays nothing.
    ShopManager::Give(*hat, false);
    // The events above only reported purchases. The rest of the test means something only if the
    // hat is really owned, so it stops here if it is not.
    ASSERT_TRUE(ShopManager::BoughtAlredy(*hat));
    BuyGameItemTask* owned = nullptr;
    std::vector<std::unique_ptr<BaseTask>> again;
    again.push_back(Made(owned));
    owned->ItemID = 7;
    owned->AddMoneyBeforeStartTask = 100;
    // A new mission with a new step, so the once-per-run rule cannot explain a missing payment.
    // The step completes inside Run, before any event is raised.
    Qwest* second = Run(std::move(again));
    EXPECT_TRUE(second->Completed());
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
}

TEST_F(TaskKindsTest, ATeleportThatCannotMoveTheHeroFailsTheMissionWithALogLine) {
    // Has to exist before Run, since the step fails and writes its line while the mission is
    // starting.
    engine::LogCapture captured;
    TeleportPlayerToPositionTask* teleport = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Made(teleport));
    teleport->targetPosition = {1.f, 2.f, 3.f};
    Qwest* qwest = Run(std::move(steps));
    // Not running alone could also mean done, so the next two checks tell a failed mission from a
    // completed one.
    EXPECT_FALSE(Running(qwest));
    EXPECT_FALSE(qwest->Completed());
    EXPECT_TRUE(Available(qwest)) << "it can be started again";
    EXPECT_TRUE(captured.Contains("TeleportPlayerToPositionTask: the hero cannot be moved"));
}

TEST_F(TaskKindsTest, ALeaveACarStepStartedOnFootGoesBackAndPlacesNoPoint) {
    engine::SceneObject& point = world->CreateObject("QwestVehiclePoint");
    point.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    point.AddComponent<QwestVehiclePoint>();
    world->ConvertToTemplate(point);
    // The template is supplied so that the missing point at the end shows the step's refusal and
    // not the lack of something to place.
    manager->QwestVehiclePointPrefab.object.Reset(&point);
    qwest_test::Step* walk = nullptr;
    LeaveACarAtPointTask* leave = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Plain(walk));
    steps.push_back(Made(leave));
    Qwest* qwest = Run(std::move(steps));
    // Starts the leave-a-car step, which finds no vehicle and goes back within the same call. walk
    // is current again by the next line.
    walk->Forward();
    EXPECT_EQ(qwest->currentTask, walk);
    EXPECT_EQ(leave->TaskTarget(), nullptr);
    EXPECT_TRUE(manager->GetComponentsInChildren<QwestVehiclePoint>(false).empty());
}

// The hero at the wheel of a car of a given model, and the by-vehicle point's template.
class DrivingStepsTest : public TaskKindsTest {
protected:
    // The base comes first, because the world and manager used below are set up by the fixtures
    // underneath.
    void SetUp() override {
        TaskKindsTest::SetUp();
        engine::SceneObject& point = world->CreateObject("QwestVehiclePoint");
        point.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        point.AddComponent<QwestVehiclePoint>();
        world->ConvertToTemplate(point);
        manager->QwestVehiclePointPrefab.object.Reset(&point);
        entry = world->CreateObject("Interactions").AddComponent<PlayerInteractionsManager>();
        car = Vehicle<DrivableCar>("Car", VehicleList::Alpine);
        // This is what tells the steps that the hero is driving. Without it a leave-a-car step
        // would turn back at its start, as in the on-foot test above.
        entry->LastDrivableVehicle.Reset(car);
    }
    // Puts the vehicle, its VehicleSpecific and its controller on one object and links them. The
    // model goes into the VehicleSpecific, so the steps can compare it with the model they ask
    // for.
    template <class T>
    T* Vehicle(const char* name, VehicleList model) {
        engine::SceneObject& o = world->CreateObject(name);
        auto* specific = o.AddComponent<VehicleSpecific>();
        specific->Name = model;
        auto* vehicle = o.AddComponent<T>();
        vehicle->VehicleSpecificPrefab.Reset(specific);
        vehicle->controller.Reset(o.AddComponent<VehicleController>());
        return vehicle;
    }
    PlayerInteractionsManager* entry = nullptr;
    DrivableCar* car = nullptr;
};

// What each event does to a drive-to-point step and a leave-a-car step that follow a plain
// step, the hero driving an Alpine car: on, back, or nothing.
TEST_F(DrivingStepsTest, TheStepsAtTheWheelGoOnOrBackByTheVehicleWherePlaceAndDeath) {
    enum class Then { On, Back, Stays };
    struct Case {
        const char* what;
        bool leave;  // the leave-a-car step, else the drive-to-point one
        // None asks for no particular model, just as Any below asks for no particular kind.
        VehicleList model;
        VehicleType type;
        // The arguments are the bus, the step under test, the hero's car and the traffic's
        // vehicle. All events share this signature so that they fit one table, and each uses only
        // what it needs.
        std::function<void(GameEventManager::GameEvent&, BaseTask*, DrivableCar*, DrivableVehicle*)> event;
        Then then;
    };
    const auto reached = [](GameEventManager::GameEvent& bus, BaseTask* step, DrivableCar* car, DrivableVehicle*) {
        bus.PointReachedByVehicleEvent(glm::vec3(0.f), step, car);
    };
    const auto outAt = [](float metres) {
        // Captures the distance by value, because the returned function is called long after outAt
        // has ended. The car is moved before the event, so the step measures from where the hero
        // got out: 9 is within its range and 11 is not.
        return [metres](GameEventManager::GameEvent& bus, BaseTask*, DrivableCar* car, DrivableVehicle*) {
            car->GetTransform().SetPosition({metres, 0.f, 0.f});
            bus.GetOutVehicleEvent(car);
        };
    };
    const auto otherOut = [](GameEventManager::GameEvent& bus, BaseTask*, DrivableCar*, DrivableVehicle* other) {
        bus.GetOutVehicleEvent(other);
    };
    const auto dies = [](GameEventManager::GameEvent& bus, BaseTask*, DrivableCar*, DrivableVehicle*) { bus.PlayerDeadEvent(0); };
    // The two steps use the same events differently. Drive-to-point goes on when the point is
    // reached in a fitting vehicle and back when the hero gets out. Leave-a-car ignores the
    // reaching and judges model, kind and distance as he gets out. Each row that goes wrong on
    // model or kind leaves the other one open, so only one cause can explain the result.
    const Case cases[] = {
        {"drive: reached in the car", false, VehicleList::None, VehicleType::Car, reached, Then::On},
        {"drive: reached in the right model", false, VehicleList::Alpine, VehicleType::Any, reached, Then::On},
        {"drive: reached in the wrong model", false, VehicleList::ZBird, VehicleType::Any, reached, Then::Stays},
        {"drive: reached in the wrong kind", false, VehicleList::None, VehicleType::Motorbike, reached, Then::Stays},
        {"drive: out anywhere", false, VehicleList::None, VehicleType::Any, outAt(500.f), Then::Back},
        {"drive: a traffic driver gets out", false, VehicleList::None, VehicleType::Any, otherOut, Then::Stays},
        {"drive: dead", false, VehicleList::None, VehicleType::Any, dies, Then::Back},
        {"leave: out within its range", true, VehicleList::Alpine, VehicleType::Car, outAt(9.f), Then::On},
        {"leave: out too far", true, VehicleList::None, VehicleType::Any, outAt(11.f), Then::Back},
        {"leave: out of the wrong model", true, VehicleList::ZBird, VehicleType::Any, outAt(1.f), Then::Back},
        {"leave: out of the wrong kind", true, VehicleList::None, VehicleType::Motorbike, outAt(1.f), Then::Back},
        {"leave: reached, the kind not asked", true, VehicleList::Alpine, VehicleType::Motorbike, reached, Then::Stays},
        {"leave: a traffic driver gets out", true, VehicleList::None, VehicleType::Any, otherOut, Then::Stays},
        {"leave: dead", true, VehicleList::None, VehicleType::Any, dies, Then::Back},
    };
    // The same model as the hero's car, so a step that ignores it must be telling the vehicles
    // apart and not their models.
    DrivableCar* traffic = Vehicle<DrivableCar>("Traffic", VehicleList::Alpine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have left the car as far as 500 away, which would spoil the distance
        // in this one.
        car->GetTransform().SetPosition(glm::vec3(0.f));
        qwest_test::Step* before = nullptr;
        qwest_test::Step* after = nullptr;
        DriveToPointTask* step = nullptr;
        std::vector<std::unique_ptr<BaseTask>> steps;
        steps.push_back(Plain(before));
        if (c.leave) {
            // Made needs a pointer of the exact kind it is to create. The result then fits step,
            // because the leave-a-car step derives from the drive-to-point one.
            LeaveACarAtPointTask* leave = nullptr;
            steps.push_back(Made(leave));
            step = leave;
        } else {
            steps.push_back(Made(step));
        }
        step->SpecificVehicleName = c.model;
        step->VehicleType = c.type;
        steps.push_back(Plain(after));
        Qwest* qwest = Run(std::move(steps));
        // The plain step in front gives "back" somewhere to go, and leaving it starts the step
        // under test.
        before->Forward();
        ASSERT_EQ(qwest->currentTask, step);
        ASSERT_NE(step->TaskTarget(), nullptr) << "its point is out";
        c.event(Bus(), step, car, traffic);
        // The casts bring the branches to one type, which the conditional operator needs.
        const BaseTask* expected = c.then == Then::On ? static_cast<BaseTask*>(after) : c.then == Then::Back ? static_cast<BaseTask*>(before) : step;
        EXPECT_EQ(qwest->currentTask, expected);
        EXPECT_EQ(step->TaskTarget() != nullptr, c.then == Then::Stays) << "the point goes with the step";
        // Ends the row's mission whatever its outcome, so its steps do not answer the events of
        // the next row.
        manager->QwestFailed(qwest);
    }
    // The car left at the point is taken away on the next frame, nobody being in it; the
    // traffic's car is not.
    const engine::Ref<DrivableCar> left(car), passing(traffic);
    Frames(2);
    EXPECT_FALSE(left && left->Owner().ActiveSelf());
    EXPECT_TRUE(passing && passing->Owner().ActiveSelf());
}

TEST_F(TaskKindsTest, AMassacreWhileTheHeroIsAnotherModelWaitsAndPutsBackNothingItDidNotChange) {
    MassacreTask* massacre = nullptr;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(Made(massacre));
    // No hero of the scene's own: as when he is switched to another model.
    Qwest* qwest = Run(std::move(steps));
    // Run returns with the mission started but the step waiting, and a waiting step has not raised
    // the manager's flag.
    EXPECT_TRUE(massacre->Waiting());
    EXPECT_FALSE(manager->MassacreTaskActive);
    // Gives the waiting step another chance to begin. There is still no hero, so it has to go on
    // waiting.
    manager->RefreshQwestArrow();
    EXPECT_TRUE(massacre->Waiting()) << "still not himself";
    // Another's massacre flag is left alone when the waiting step ends.
    manager->MassacreTaskActive = true;
    manager->QwestFailed(qwest);
    // The step never raised the flag itself, so clearing it on the way out would end a massacre
    // that belongs to someone else.
    EXPECT_TRUE(manager->MassacreTaskActive);
    EXPECT_FALSE(massacre->Waiting());
}

}  // namespace
