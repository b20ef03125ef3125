// The mission file: its missions, steps and links as written, and damaged files that leave
// out what cannot run and keep the rest.

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/missions/QwestFile.h"
#include "game/missions/tasks/BuyGameItemTask.h"
#include "game/missions/tasks/CollectItemsTask.h"
#include "game/missions/tasks/ComboTask.h"
#include "game/missions/tasks/CounterTask.h"
#include "game/missions/tasks/DriveToPointTask.h"
#include "game/missions/tasks/LeaveACarAtPointTask.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/missions/tasks/TeleportPlayerToPositionTask.h"
#include "game/missions/tasks/ReachPointTask.h"
#include "game/missions/tasks/StealAVehicleTask.h"

using namespace game;

namespace {

// Passes mission text in JSON straight to QwestFile::Read and compares the objects it returns with
// what was written. The result lists the missions in all, nested children included, and the top
// ones in roots. A LogCapture is created before a read whose errors matter, because it has to be
// in place when they are logged. The first test uses the well-formed text here, a parent with one
// child; the other tests write their text in place, to cover damaged missions, further step kinds
// and text that gives no missions.
constexpr const char* kFile = R"({"Qwests": [
  {"Name": "Ride", "QwestTitle": "First ride", "TimerValue": 0, "ShowQwestCompletePanel": true,
   "StartPosition": [1, 2, 3], "AdditionalPointRadius": 0.5,
   "Rewards": {"MoneyReward": 500, "RelationRewards": [{"Faction": "Police", "ChangeRelationValue": 5}]},
   "Tasks": [
     {"Name": "GetIn", "Kind": "StealAVehicleTask", "TaskText": "Get a car", "VehicleType": "Car"},
     {"Name": "Drive", "Kind": "DriveToPointTask", "TaskText": "Drive", "PointPosition": [10, 0, 20],
      "PointRadius": 4, "VehicleName": "Jeep"}],
   "Children": [
     {"Name": "Hit", "QwestTitle": "Hit", "TimerValue": 90, "RepeatableQuest": true,
      "Tasks": [
        {"Name": "Go", "Kind": "ReachPointTask", "PointPosition": [5, 0, 5], "AdditionalTimer": 15},
        {"Name": "Kill", "Kind": "MassacreTask", "RequiredVictimsCount": 3, "PrevTask": ""}]}]}]})";

TEST(QwestFileTest, MissionsStepsAndLinksAreReadAsWritten) {
    engine::LogCapture log;
    QwestFile file = QwestFile::Read(kFile, "Missions/Test");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Ride and its child Hit both count in all, which gives 2, while roots has only Ride. These
    // asserts stop the test before an index could run past the end.
    ASSERT_EQ(file.all.size(), 2u);
    ASSERT_EQ(file.roots.size(), 1u);
    // A reference into file, so file has to stay in scope for as long as the mission and its steps
    // are used.
    Qwest& ride = *file.roots[0];
    EXPECT_EQ(ride.Name, "Ride");
    EXPECT_EQ(ride.QwestTitle, "First ride");
    EXPECT_TRUE(ride.ShowQwestCompletePanel);
    EXPECT_EQ(ride.StartPosition, glm::vec3(1, 2, 3));
    // The key in the text is AdditionalPointRadius, while the field has a longer name; a rename on
    // one side has to keep this pairing.
    EXPECT_FLOAT_EQ(ride.AdditionalStartPointRadius, 0.5f);
    EXPECT_EQ(ride.Rewards.MoneyReward, 500);
    ASSERT_EQ(ride.Rewards.RelationRewards.size(), 1u);
    EXPECT_EQ(ride.Rewards.RelationRewards[0].Faction, Faction::Police);
    ASSERT_EQ(ride.TasksList.size(), 2u);
    auto* getIn = dynamic_cast<StealAVehicleTask*>(ride.TasksList[0].get());
    auto* drive = dynamic_cast<DriveToPointTask*>(ride.TasksList[1].get());
    // A step built as another type makes its cast null, and the checks below go through both
    // pointers.
    ASSERT_TRUE(getIn && drive);
    // Reading already sets the current step to the first one; nothing has started the mission
    // here.
    EXPECT_EQ(ride.currentTask, getIn);
    EXPECT_EQ(getIn->VehicleType, VehicleType::Car);
    // Neither step writes a link, so the links come from the order in the array: GetIn leads to
    // Drive, and Drive leads back to GetIn.
    EXPECT_EQ(getIn->NextTask, drive);
    EXPECT_EQ(drive->PrevTask, getIn);
    EXPECT_EQ(drive->SpecificVehicleName, VehicleList::Jeep);
    EXPECT_FLOAT_EQ(drive->PointRadius, 4.f);
    // Only GetIn writes a VehicleType. Its Car must not carry over to the step read after it.
    EXPECT_EQ(drive->VehicleType, VehicleType::Any) << "the default";

    ASSERT_EQ(ride.QwestTree.size(), 1u);
    Qwest& hit = *ride.QwestTree[0];
    EXPECT_EQ(hit.ParentQwest, &ride);
    EXPECT_TRUE(hit.RepeatableQuest);
    // Hit has a TimerValue of 90, which makes it a timed mission.
    EXPECT_TRUE(hit.IsTimeQwest());
    auto* kill = dynamic_cast<MassacreTask*>(hit.TasksList[1].get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->RequiredVictimsCount, 3);
    // Order alone would make Go the previous step of Kill.
    EXPECT_EQ(kill->PrevTask, nullptr) << "the written link wins over the order";
    EXPECT_FLOAT_EQ(hit.TasksList[0]->AdditionalTimer, 15.f);
    EXPECT_EQ(dynamic_cast<ReachPointTask*>(hit.TasksList[0].get())->PointPosition, glm::vec3(5, 0, 5));
}

// Each case puts one damaged mission next to a good one, then checks which names remain and that a
// telling part of the error was logged. The good mission has to survive in each of them.
TEST(QwestFileTest, DamagedMissionsAreLoggedAndLeftOutWithoutTheOthers) {
    const std::string good = R"({"Name": "Good", "Tasks": [{"Kind": "ReachPointTask"}]})";
    struct Case {
        const char* what;
        std::string missions;
        // Names expected in file.all, in file order, since the vectors are compared element by
        // element.
        std::vector<std::string> kept;
        // A fragment is enough: the log is searched for it, so the wording around it may change.
        const char* logged;
    };
    const Case cases[] = {
        {"no steps", R"({"Name": "Empty", "Tasks": []})", {"Good"}, "needs at least one step"},
        {"unknown kind", R"({"Name": "Odd", "Tasks": [{"Kind": "FlyToTheMoon"}]})", {"Good"}, "unknown step kind"},
        {"link outside the mission",
         R"({"Name": "Lost", "Tasks": [{"Name": "A", "Kind": "ReachPointTask", "NextTask": "Z"}]})",
         {"Good"},
         "TaskNode-Task corresponding failed Lost->A(0)-Z"},
        {"no name", R"({"Tasks": [{"Kind": "ReachPointTask"}]})", {"Good"}, "without a \"Name\""},
        {"a counter without a return step", R"({"Name": "Loop", "Tasks": [{"Name": "C", "Kind": "CounterTask", "Counts": 2}]})",
         {"Good"}, "a counter step needs a \"ReturnTask\""},
        {"a counter returning outside the mission",
         R"({"Name": "Loop", "Tasks": [{"Name": "C", "Kind": "CounterTask", "ReturnTask": "Z"}]})",
         {"Good"},
         "TaskNode-Task corresponding failed Loop->C(0)-Z"},
        {"the same name twice", good, {"Good"}, "a second mission named \"Good\""},
        {"not an object", "42", {"Good"}, "should be an object"},
        {"a field of the wrong kind keeps its default",
         R"({"Name": "Typo", "TimerValue": "soon", "StartPosition": [1, 2],
             "Tasks": [{"Kind": "MassacreTask", "RequiredVictimsCount": 1e40}]})",
         {"Good", "Typo"},
         "\"TimerValue\" should be a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an error logged by an earlier case cannot satisfy
        // this one.
        engine::LogCapture log;
        // The good mission comes first. In the duplicate case the same text follows it again, and
        // only one Good may remain.
        const std::string text = "{\"Qwests\": [" + good + ", " + c.missions + "]}";
        QwestFile file = QwestFile::Read(text, "Missions/Test");
        std::vector<std::string> kept;
        for (const auto& q : file.all) kept.push_back(q->Name);
        // A plain expectation, not an assert, lets the remaining cases run after a failure, and
        // the label tells which case it was.
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.what;
    }
    // The typo'd mission runs with its defaults.
    QwestFile typo = QwestFile::Read(
        R"({"Qwests": [{"Name": "Typo", "TimerValue": "soon", "Tasks": [{"Kind": "MassacreTask", "RequiredVictimsCount": 1e40}]}]})",
        "Missions/Test");
    ASSERT_EQ(typo.all.size(), 1u);
    // The text "soon" is not a number, so the timer keeps its default and the mission is untimed.
    EXPECT_FALSE(typo.all[0]->IsTimeQwest());
    // 1e40 is far beyond the range of an integer, so the count stays at its default of 50 instead
    // of taking a converted value.
    EXPECT_EQ(dynamic_cast<MassacreTask*>(typo.all[0]->currentTask)->RequiredVictimsCount, 50);
}

// One mission holds eight steps, and the checks find them by position, so a step inserted in the
// text shifts the indexes below. Two kinds appear twice, once with fields written and once bare,
// to separate values that were read from defaults.
TEST(QwestFileTest, EveryStepKindIsReadWithItsFieldsAndDefaults) {
    engine::LogCapture log;
    QwestFile file = QwestFile::Read(R"({"Qwests": [{"Name": "All", "Tasks": [
      {"Name": "Leave", "Kind": "LeaveACarAtPointTask", "PointPosition": [1, 0, 2], "LeaveRange": 6, "AtPointDialog": "Here"},
      {"Name": "LeaveDefaults", "Kind": "LeaveACarAtPointTask"},
      {"Name": "Collect", "Kind": "CollectItemsTask", "ItemCount": 3, "QwestPickupType": "Case", "TagetFaction": "Gang"},
      {"Name": "Combo", "Kind": "ComboTask", "WeaponDependent": false, "RequiredWeapon": "Bat", "RequiredComboCount": 4},
      {"Name": "ComboDefaults", "Kind": "ComboTask"},
      {"Name": "Buy", "Kind": "BuyGameItemTask", "ItemID": 12, "AddMoneyBeforeStartTask": 300, "InGems": true},
      {"Name": "Again", "Kind": "CounterTask", "Counts": 3, "ReturnTask": "Collect"},
      {"Name": "Jump", "Kind": "TeleportPlayerToPositionTask", "TargetPosition": [5, 6, 7], "TargetRotation": [0, 90, 0]}]}]})",
                                     "Missions/Test");
    // The bare steps are part of this check: leaving out an optional field must not be logged as
    // an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(file.all.size(), 1u);
    const auto& steps = file.all[0]->TasksList;
    ASSERT_EQ(steps.size(), 8u);
    auto* leave = dynamic_cast<LeaveACarAtPointTask*>(steps[0].get());
    ASSERT_NE(leave, nullptr);
    // Written as LeaveRange in the text; the bare step below gets 10 instead of 6.
    EXPECT_FLOAT_EQ(leave->Range, 6.f);
    EXPECT_EQ(leave->AtPointDialog, "Here");
    EXPECT_EQ(leave->PointPosition, glm::vec3(1, 0, 2));
    auto* leaveDefaults = dynamic_cast<LeaveACarAtPointTask*>(steps[1].get());
    ASSERT_NE(leaveDefaults, nullptr);
    EXPECT_FLOAT_EQ(leaveDefaults->Range, 10.f);
    EXPECT_FLOAT_EQ(leaveDefaults->PointRadius, 2.f);
    EXPECT_EQ(leaveDefaults->VehicleType, VehicleType::Any);
    auto* collect = dynamic_cast<CollectItemsTask*>(steps[2].get());
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->InitialCountToCollect, 3);
    EXPECT_EQ(collect->PickupType, QwestPickupType::Case);
    // The key is spelled TagetFaction in the text, and the reader has to accept that spelling for
    // Gang to arrive here.
    EXPECT_EQ(collect->TargetFaction, Faction::Gang);
    // The text gives no marks for this step, so this and the next two values are defaults.
    EXPECT_EQ(collect->MarksCount, 2);
    EXPECT_EQ(collect->MarksTypeNPC, "Kill");
    EXPECT_EQ(collect->MarksTypePickUp, "Pickup");
    auto* combo = dynamic_cast<ComboTask*>(steps[3].get());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->WeaponDependent);
    EXPECT_EQ(combo->RequiredWeapon, WeaponNameList::Bat);
    EXPECT_EQ(combo->RequiredComboCount, 4);
    auto* comboDefaults = dynamic_cast<ComboTask*>(steps[4].get());
    ASSERT_NE(comboDefaults, nullptr);
    EXPECT_TRUE(comboDefaults->WeaponDependent);
    EXPECT_EQ(comboDefaults->RequiredWeapon, WeaponNameList::Any);
    EXPECT_EQ(comboDefaults->RequiredComboCount, 10);
    auto* buy = dynamic_cast<BuyGameItemTask*>(steps[5].get());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->ItemID, 12);
    EXPECT_EQ(buy->AddMoneyBeforeStartTask, 300);
    EXPECT_TRUE(buy->InGems);
    auto* counter = dynamic_cast<CounterTask*>(steps[6].get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->TaskChecksCount, 3);
    // The name "Collect" is resolved to the very step object at index 2, although the counter
    // stands later, at index 6.
    EXPECT_EQ(counter->ReturnTask, collect);
    auto* jump = dynamic_cast<TeleportPlayerToPositionTask*>(steps[7].get());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->targetPosition, glm::vec3(5, 6, 7));
    // The rotation is tested by what it does to a direction. Turning (0, 0, 1) by 90 degrees about
    // the Y axis gives (1, 0, 0), so x should be 1, within float rounding.
    const glm::vec3 facing = jump->targetRotarion * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.f, 1e-5f);
}

TEST(QwestFileTest, AnUnreadableFileGivesNoMissions) {
    // The texts fail at different levels: "{" ends too early, "[]" is valid JSON but has no object
    // at the top, 3 stands where a list belongs, and the last one nests brackets very deeply.
    for (const char* text : {"", "{", "[]", R"({"Qwests": 3})", "{\"Qwests\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]}"}) {
        engine::LogCapture log;
        QwestFile file = QwestFile::Read(text, "Missions/Test");
        EXPECT_TRUE(file.all.empty()) << text;
        // At least one error, since the number of messages may differ from one kind of damage to
        // another.
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u) << text;
    }
}

}  // namespace
