// The mission file: its missions, steps and links as written, and damaged files that leave
// out what cannot run and keep the rest.

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/missions/QwestFile.h"
#include "game/missions/tasks/DriveToPointTask.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/missions/tasks/ReachPointTask.h"
#include "game/missions/tasks/StealAVehicleTask.h"

using namespace game;

namespace {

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
    ASSERT_EQ(file.all.size(), 2u);
    ASSERT_EQ(file.roots.size(), 1u);
    Qwest& ride = *file.roots[0];
    EXPECT_EQ(ride.Name, "Ride");
    EXPECT_EQ(ride.QwestTitle, "First ride");
    EXPECT_TRUE(ride.ShowQwestCompletePanel);
    EXPECT_EQ(ride.StartPosition, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(ride.AdditionalStartPointRadius, 0.5f);
    EXPECT_EQ(ride.Rewards.MoneyReward, 500);
    ASSERT_EQ(ride.Rewards.RelationRewards.size(), 1u);
    EXPECT_EQ(ride.Rewards.RelationRewards[0].Faction, Faction::Police);
    ASSERT_EQ(ride.TasksList.size(), 2u);
    auto* getIn = dynamic_cast<StealAVehicleTask*>(ride.TasksList[0].get());
    auto* drive = dynamic_cast<DriveToPointTask*>(ride.TasksList[1].get());
    ASSERT_TRUE(getIn && drive);
    EXPECT_EQ(ride.currentTask, getIn);
    EXPECT_EQ(getIn->VehicleType, VehicleType::Car);
    EXPECT_EQ(getIn->NextTask, drive);
    EXPECT_EQ(drive->PrevTask, getIn);
    EXPECT_EQ(drive->SpecificVehicleName, VehicleList::Jeep);
    EXPECT_FLOAT_EQ(drive->PointRadius, 4.f);
    EXPECT_EQ(drive->VehicleType, VehicleType::Any) << "the default";

    ASSERT_EQ(ride.QwestTree.size(), 1u);
    Qwest& hit = *ride.QwestTree[0];
    EXPECT_EQ(hit.ParentQwest, &ride);
    EXPECT_TRUE(hit.RepeatableQuest);
    EXPECT_TRUE(hit.IsTimeQwest());
    auto* kill = dynamic_cast<MassacreTask*>(hit.TasksList[1].get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->RequiredVictimsCount, 3);
    EXPECT_EQ(kill->PrevTask, nullptr) << "the written link wins over the order";
    EXPECT_FLOAT_EQ(hit.TasksList[0]->AdditionalTimer, 15.f);
    EXPECT_EQ(dynamic_cast<ReachPointTask*>(hit.TasksList[0].get())->PointPosition, glm::vec3(5, 0, 5));
}

TEST(QwestFileTest, DamagedMissionsAreLoggedAndLeftOutWithoutTheOthers) {
    const std::string good = R"({"Name": "Good", "Tasks": [{"Kind": "ReachPointTask"}]})";
    struct Case {
        const char* what;
        std::string missions;
        std::vector<std::string> kept;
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
        {"the same name twice", good, {"Good"}, "a second mission named \"Good\""},
        {"not an object", "42", {"Good"}, "should be an object"},
        {"a field of the wrong kind keeps its default",
         R"({"Name": "Typo", "TimerValue": "soon", "StartPosition": [1, 2],
             "Tasks": [{"Kind": "MassacreTask", "RequiredVictimsCount": 1e40}]})",
         {"Good", "Typo"},
         "\"TimerValue\" should be a number"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const std::string text = "{\"Qwests\": [" + good + ", " + c.missions + "]}";
        QwestFile file = QwestFile::Read(text, "Missions/Test");
        std::vector<std::string> kept;
        for (const auto& q : file.all) kept.push_back(q->Name);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.what;
    }
    // The typo'd mission runs with its defaults.
    QwestFile typo = QwestFile::Read(
        R"({"Qwests": [{"Name": "Typo", "TimerValue": "soon", "Tasks": [{"Kind": "MassacreTask", "RequiredVictimsCount": 1e40}]}]})",
        "Missions/Test");
    ASSERT_EQ(typo.all.size(), 1u);
    EXPECT_FALSE(typo.all[0]->IsTimeQwest());
    EXPECT_EQ(dynamic_cast<MassacreTask*>(typo.all[0]->currentTask)->RequiredVictimsCount, 50);
}

TEST(QwestFileTest, AnUnreadableFileGivesNoMissions) {
    for (const char* text : {"", "{", "[]", R"({"Qwests": 3})", "{\"Qwests\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]}"}) {
        engine::LogCapture log;
        QwestFile file = QwestFile::Read(text, "Missions/Test");
        EXPECT_TRUE(file.all.empty()) << text;
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u) << text;
    }
}

}  // namespace
