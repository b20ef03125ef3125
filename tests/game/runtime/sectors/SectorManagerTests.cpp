/*
 * Checks a square grid of sectors laid around a manager object, and the block of active sectors
 * that follows the main camera. The first tests call the position arithmetic directly; the later
 * ones move the camera and step time, because the manager looks at the camera only at timed
 * evaluations. The first evaluation falls on the first step, so most of these tests call Steps(1)
 * before they walk, and the walk of 2.1 s then just covers the 2 s wait that follows an evaluation
 * at rest. Listeners are added after creation and therefore hear changes, not the initial block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/runtime/sectors/SectorFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using game::SectorManager;
using sector_test::SectorJournal;
using sector_test::SectorTest;
using Ints = std::vector<int32_t>;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST_F(SectorTest, PositionsFallIntoSectorsOfTheGridAroundTheManager) {
    SectorManager& manager = MakeManager();
    struct Case {
        glm::vec3 position;
        int32_t sector;
        bool logged;
    };
    // The default grid has 10 × 10 sectors of 100 units, so around the origin it runs from -500 to
    // 500. The origin lies in column 5 and row 5, which gives 5 + 5 × 10 = 55.
    const Case cases[] = {
        {{-499.f, 0.f, -499.f}, 0, false},
        {{499.f, 0.f, 499.f}, 99, false},
        {{0.f, 0.f, 0.f}, 55, false},
        {{0.f, 800.f, 0.f}, 55, false},       // height plays no part
        {{-500.f, 0.f, -500.f}, 0, false},    // the start corner belongs to the grid
        {{-450.f, 0.f, -350.f}, 10, false},   // x + z·N
        {{600.f, 0.f, 0.f}, -1, true},
        {{0.f, 0.f, -500.5f}, -1, true},
        {{500.f, 0.f, 0.f}, -1, false},       // exactly on the far edge
        {{0.f, 0.f, 500.f}, -1, false},
        {{kNaN, 0.f, 0.f}, -1, true},
        {{0.f, 0.f, kInfinity}, -1, true},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that an error logged by an earlier position is not
        // counted for this one.
        LogCapture log;
        EXPECT_EQ(manager.GetSector(c.position), c.sector) << c.position.x << ", " << c.position.z;
        EXPECT_EQ(log.Contains(LogLevel::Error, "Out of sector net"), c.logged) << c.position.x << ", " << c.position.z;
    }
}

TEST_F(SectorTest, TheGridFollowsTheManagersPositionAndSize) {
    SectorManager& manager = MakeManager({1000.f, 5.f, -200.f});
    EXPECT_EQ(manager.GetSector({1000.f, 0.f, -200.f}), 55);
    // Half the side, 500, is taken off x and z: 1000 - 500 and -200 - 500. The height is the
    // manager's own. Centres lie half a sector further in, so sector 0 is at 550 and -650.
    EXPECT_EQ(manager.StartPoint(), glm::vec3(500.f, 5.f, -700.f));
    EXPECT_EQ(manager.EndPoint(), glm::vec3(1500.f, 5.f, 300.f));
    EXPECT_EQ(manager.GetSectorCenter(0), glm::vec3(550.f, 5.f, -650.f));
    EXPECT_EQ(manager.GetSectorCenter(55), glm::vec3(1050.f, 5.f, -150.f));
    EXPECT_EQ(manager.SectorCount(), 100.f);

    manager.SectorSize = 10.f;
    manager.SectorLineCount = 4;
    EXPECT_EQ(manager.SectorCount(), 16.f);
    // The new fields count at once, with no rebuild call. The side is now 40, so the grid starts
    // at 980 and -220; both coordinates lie 39 units in, which is index 3 on each axis.
    EXPECT_EQ(manager.GetSector({1019.f, 0.f, -181.f}), 3 + 3 * 4);
}

TEST_F(SectorTest, TheBlockAroundASectorListsItsNeighboursThenItself) {
    SectorManager& manager = MakeManager();
    struct Case {
        int32_t sector;
        Ints around;
    };
    // The order is fixed: columns from low to high, rows from low to high within a column, the
    // sector itself last. Neighbours beyond an edge are left out, and a number outside the grid
    // gives an empty list.
    const Case cases[] = {
        {0, {10, 1, 11, 0}},
        {9, {8, 18, 19, 9}},
        {90, {80, 81, 91, 90}},
        {99, {88, 98, 89, 99}},
        {5, {4, 14, 15, 6, 16, 5}},
        {50, {40, 60, 41, 51, 61, 50}},
        {55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
        {100, {}},
        {-1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.GetAroundSectors(c.sector), c.around) << c.sector;
}

TEST_F(SectorTest, CoordinatesAndDistancesOfSectors) {
    SectorManager& manager = MakeManager();
    // Start values that no sector has, so an output left unwritten would show.
    int32_t x = -7, z = -7;
    manager.GetSectorCoords(43, x, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 4);
    EXPECT_EQ(manager.SectorByCoords(3, 4), 43);
    // Each axis is checked by itself. Column 10 of row 0 would otherwise compute to 10, which is a
    // real sector in the next row.
    for (auto [cx, cz] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{10, 0}, std::pair{0, 10}})
        EXPECT_EQ(manager.SectorByCoords(cx, cz), -1) << cx << ", " << cz;
    EXPECT_FLOAT_EQ(manager.DistanceInSectors(0, 11), std::sqrt(2.f));
    EXPECT_FLOAT_EQ(manager.DistanceInSectors(99, 0), 9.f * std::sqrt(2.f));
    EXPECT_EQ(manager.DistanceInSectors(42, 42), 0.f);
}

TEST_F(SectorTest, InstanceIsTheFirstManagerAndThrowsWithoutOne) {
    try {
        SectorManager::Instance();
        FAIL() << "no manager yet";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
    }
    SectorManager& first = MakeManager();
    SectorManager& second = MakeManager({5000.f, 0.f, 0.f});
    EXPECT_EQ(&SectorManager::Instance(), &first);
    // The second does nothing of its own: no block, no timer.
    EXPECT_EQ(second.ViewerSector(), -1);
    EXPECT_TRUE(second.ActiveSectors().empty());
    EXPECT_EQ(second.UpdatePeriod(), 0.f);

    // The second manager still exists but does not move up into the place of the first.
    world->DestroyImmediate(&first.Owner());
    EXPECT_THROW(SectorManager::Instance(), std::runtime_error);
}

TEST_F(SectorTest, CreationTakesTheCamerasSectorAndBlock) {
    PlaceCamera({20.f, 3.f, 40.f});
    SectorManager& manager = MakeManager();
    EXPECT_EQ(manager.ViewerSector(), 55);
    EXPECT_EQ(manager.ActiveSectors(), (Ints{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    EXPECT_EQ(manager.DynamicWorldCenter(), glm::vec3(20.f, 3.f, 40.f));
    EXPECT_EQ(manager.UpdatePeriod(), 1.f);

    // The centre's sector comes twice: once in the block and once at the end.
    EXPECT_EQ(manager.GetAllActiveSectors(), (Ints{44, 54, 64, 45, 65, 46, 56, 66, 55, 55}));
    Ints list{7};
    // The list is added to and not cleared, so the 7 already in it stays in front.
    manager.GetAllActiveSectorsNonAlloc(list);
    EXPECT_EQ(list, (Ints{7, 44, 54, 64, 45, 65, 46, 56, 66, 55, 55}));

    // Columns and rows 4 to 6 are active, which is the square from -100 up to, but not including,
    // 200. These two points sit at its opposite corners.
    for (glm::vec3 p : {glm::vec3(-100.f, 0.f, -100.f), glm::vec3(199.f, 0.f, 199.f)})
        EXPECT_TRUE(manager.IsInActiveSector(p)) << p.x << ", " << p.z;
    for (glm::vec3 p : {glm::vec3(-250.f, 0.f, 0.f), glm::vec3(0.f, 0.f, 200.f), glm::vec3(700.f, 0.f, 0.f)})
        EXPECT_FALSE(manager.IsInActiveSector(p)) << p.x << ", " << p.z;
}

TEST_F(SectorTest, TheFirstEvaluationRunsAtTheFirstStepOverTheFirstSecond) {
    SectorManager& manager = MakeManager();
    // Moved 3 units between creation and the first step: the speed spans the 1 s first period.
    PlaceCamera({3.f, 7.f, 0.f});
    Steps(1);
    EXPECT_NEAR(manager.DynamicCenterVelocity().x, 3.f, 1e-5f);
    EXPECT_EQ(manager.DynamicCenterVelocity().y, 0.f) << "height is not part of the speed";
    // The period is 2 / (0.2 · speed + 1), so a speed of 3 gives 2 / 1.6 = 1.25 s.
    EXPECT_NEAR(manager.UpdatePeriod(), 2.f / (0.2f * 3.f + 1.f), 1e-5f);
}

TEST_F(SectorTest, TheNextEvaluationComesSoonerTheFasterTheCameraMoves) {
    struct Case {
        float speed;
        float period;
        bool extra;
    };
    // By the same formula 5 gives 2 / 2 = 1 s, 15 gives 2 / 4 = 0.5 s and 20 gives 2 / 5 = 0.4 s.
    // The extra sectors are off at 15 and on at 20.
    const Case cases[] = {
        {0.f, 2.f, false}, {0.05f, 2.f, false},  // below 0.1 counts as standing still
        {5.f, 1.f, false}, {15.f, 0.5f, false}, {20.f, 0.4f, true},
    };
    for (const Case& c : cases) {
        // A new world for each speed, since the block, the measured velocity and the running wait
        // would carry over from the case before.
        Restart();
        SectorManager& manager = MakeManager();
        Steps(1);  // the first evaluation, at rest
        Walk({c.speed, 0.f, 0.f}, 2.1f);
        EXPECT_NEAR(manager.DynamicCenterVelocity().x, c.speed < 0.1f ? 0.f : c.speed, 1e-3f) << c.speed;
        EXPECT_NEAR(manager.UpdatePeriod(), c.period, 1e-4f) << c.speed;
        EXPECT_EQ(manager.IsExtraSectors(), c.extra) << c.speed;
        EXPECT_EQ(manager.DynamicSectorSize(), c.extra ? 200.f : 100.f) << c.speed;
    }
}

TEST_F(SectorTest, CrossingIntoTheNextSectorSwitchesTheBlockActivationFirst) {
    PlaceCamera({99.f, 0.f, 50.f});
    SectorManager& manager = MakeManager();
    SectorJournal journal;
    journal.Listen(manager);
    Steps(1);
    EXPECT_TRUE(journal.entries.empty()) << "still in sector 55";

    // The camera passes x = 100 on the way to about 103, so the evaluation after 2 s finds column
    // 6. The old block has columns 4 to 6 and the new one 5 to 7: column 7 is activated and column
    // 4 deactivated.
    Walk({2.f, 0.f, 0.f}, 2.1f);
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].kind, "activate");
    EXPECT_EQ(journal.entries[0].sectors, (Ints{47, 57, 67}));
    EXPECT_EQ(journal.entries[1].kind, "deactivate");
    EXPECT_EQ(journal.entries[1].sectors, (Ints{44, 54, 64}));
    EXPECT_EQ(manager.ViewerSector(), 56);
    EXPECT_EQ(manager.ActiveSectors(), (Ints{45, 55, 65, 46, 66, 47, 57, 67, 56}));
}

TEST_F(SectorTest, ListenersDuringTheEventsStillSeeTheOldBlock) {
    PlaceCamera({99.f, 0.f, 50.f});
    SectorManager& manager = MakeManager();
    std::vector<bool> sawOld;
    // Both events are sent before the manager stores the new sector. A listener that needs the new
    // block has to take it from the event's list, not from the manager.
    auto probe = [&](const Ints&) { sawOld.push_back(manager.ViewerSector() == 55); };
    manager.AddOnActivateListener(probe);
    manager.AddOnDeactivateListener(probe);
    Steps(1);
    Walk({2.f, 0.f, 0.f}, 2.1f);
    EXPECT_EQ(sawOld, (std::vector<bool>{true, true}));
}

TEST_F(SectorTest, AtSpeedTheBlockAheadJoinsTheActiveSectors) {
    PlaceCamera({70.f, 0.f, 50.f});
    SectorManager& manager = MakeManager();
    SectorJournal journal;
    journal.Listen(manager);
    Steps(1);
    // At 20 units per second the block one sector ahead is added too. Around 57 that is columns 6
    // to 8, of which only column 8 is new next to the block around 56.
    Walk({20.f, 0.f, 0.f}, 2.1f);  // reaches sector 56 at the second evaluation

    EXPECT_EQ(manager.ViewerSector(), 56);
    // The block around 56, then what the block around 57 adds, in that order.
    EXPECT_EQ(manager.ActiveSectors(), (Ints{45, 55, 65, 46, 66, 47, 57, 67, 56, 48, 58, 68}));
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].sectors, (Ints{47, 57, 67, 48, 58, 68}));
    EXPECT_EQ(journal.entries[1].sectors, (Ints{44, 54, 64}));
    EXPECT_NEAR(manager.UpdatePeriod(), 0.4f, 1e-4f);
}

TEST_F(SectorTest, NoBlockAheadBeyondTheGridsEdge) {
    PlaceCamera({370.f, 0.f, 50.f});  // sector 58
    SectorManager& manager = MakeManager();
    Steps(1);
    // Counting on from 59 would give 60, the first sector of the next row at the far side of the
    // grid, so the last column must have nothing ahead of it.
    Walk({20.f, 0.f, 0.f}, 2.1f);  // into sector 59, the last column
    EXPECT_EQ(manager.ViewerSector(), 59);
    EXPECT_EQ(manager.ActiveSectors(), (Ints{48, 58, 68, 49, 69, 59}));
}

TEST_F(SectorTest, ACentreOutsideTheGridLeavesNoSectorActiveUntilItComesBack) {
    SectorManager& manager = MakeManager();
    SectorJournal journal;
    journal.Listen(manager);
    Steps(1);
    PlaceCamera({2000.f, 0.f, 0.f});
    // 110 steps are 2.2 s, enough to pass the 2 s wait after the evaluation at rest.
    Steps(110);
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].sectors, Ints{}) << "nothing to activate; the event still comes";
    EXPECT_EQ(journal.entries[1].sectors, (Ints{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    EXPECT_EQ(manager.ViewerSector(), -1);
    EXPECT_TRUE(manager.ActiveSectors().empty());
    EXPECT_FALSE(manager.IsInActiveSector({0.f, 0.f, 0.f}));
    EXPECT_FALSE(manager.IsInActiveSector({2000.f, 0.f, 0.f})) << "outside the grid is never active";

    journal.entries.clear();
    PlaceCamera({0.f, 0.f, 0.f});
    Steps(150);
    // The jump back counts as a very high speed, so the number of events is left open and the end
    // state is what matters.
    ASSERT_FALSE(journal.entries.empty());
    EXPECT_EQ(manager.ViewerSector(), 55);
    EXPECT_TRUE(manager.IsInActiveSector({0.f, 0.f, 0.f}));
}

TEST_F(SectorTest, ANonFiniteCentreGivesNoSectorAndASoundPeriod) {
    SectorManager& manager = MakeManager();
    Steps(1);
    LogCapture log;
    PlaceCamera({kNaN, 0.f, 0.f});
    Steps(110);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Out of sector net"));
    EXPECT_EQ(manager.ViewerSector(), -1);
    // A speed taken from NaN would make the period NaN as well, and the next evaluation could not
    // be timed. It is taken as 0, which gives the resting period of 2 s, both here and on the way
    // back to a finite position.
    EXPECT_EQ(manager.DynamicCenterVelocity(), glm::vec3(0.f));
    EXPECT_EQ(manager.UpdatePeriod(), 2.f);

    PlaceCamera({0.f, 0.f, 0.f});
    Steps(110);
    EXPECT_EQ(manager.ViewerSector(), 55);
    EXPECT_EQ(manager.UpdatePeriod(), 2.f);
}

TEST_F(SectorTest, WithoutAMainCameraNothingIsEvaluatedUntilOneAppears) {
    world->DestroyImmediate(camera);
    LogCapture log;
    SectorManager& manager = MakeManager();
    SectorJournal journal;
    journal.Listen(manager);
    Steps(60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no main camera"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once, not at every evaluation";
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(manager.ViewerSector(), -1);

    engine::SceneObject& late = world->CreateObject("Late Camera");
    late.SetTag("MainCamera");
    late.AddComponent<engine::Camera>();
    late.GetTransform().SetPosition({-450.f, 0.f, -450.f});
    Steps(60);
    EXPECT_EQ(manager.ViewerSector(), 0);
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].sectors, (Ints{10, 1, 11, 0}));
    // There is no earlier position to measure from, so the distance to the new camera must not be
    // read as movement.
    EXPECT_EQ(manager.DynamicCenterVelocity(), glm::vec3(0.f)) << "a camera found anew starts at rest";
}

TEST_F(SectorTest, WithIsDebugTheLastChangeIsKept) {
    PlaceCamera({99.f, 0.f, 50.f});
    engine::SceneObject& o = world->CreateObject("Sectors");
    // The object stays off until IsDebug is set, so the manager starts with the flag already in
    // place.
    o.SetActive(false);
    SectorManager& manager = *o.AddComponent<SectorManager>();
    manager.IsDebug = true;
    o.SetActive(true);
    Steps(1);
    Walk({2.f, 0.f, 0.f}, 2.1f);
    EXPECT_EQ(manager.LastActivated(), (Ints{47, 57, 67}));
    EXPECT_EQ(manager.LastDeactivated(), (Ints{44, 54, 64}));
}

TEST_F(SectorTest, AListenerMayDestroyTheManager) {
    PlaceCamera({99.f, 0.f, 50.f});
    SectorManager& manager = MakeManager();
    bool deactivationHeard = false;
    manager.AddOnActivateListener([&](const Ints&) { world->Destroy(&manager.Owner()); });
    manager.AddOnDeactivateListener([&](const Ints&) { deactivationHeard = true; });
    Steps(1);
    Walk({2.f, 0.f, 0.f}, 2.1f);
    EXPECT_TRUE(deactivationHeard) << "destruction waits for the end of the frame";
    EXPECT_THROW(SectorManager::Instance(), std::runtime_error);
    // Four more seconds without a check: a timer still running for the destroyed manager would
    // fire in this time.
    Steps(200);
}

}  // namespace
