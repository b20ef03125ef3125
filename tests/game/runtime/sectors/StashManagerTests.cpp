/*
 * Checks a manager that sorts scene objects by sector and switches them on and off as the active
 * block moves. Objects are put into ObjectsToManage first; the first step moves them into
 * per-sector lists and sets each one's state, and from then on the sector events drive the
 * switching. The later tests leave the sectors aside and cover how that list is gathered from the
 * scene and how the instance is found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/combat/areas/EffectArea.h"
#include "game/population/TrafficLight.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/runtime/sectors/SectorFixture.h"
#include "game/runtime/sectors/StashHelper.h"
#include "game/runtime/sectors/StashManager.h"

using engine::LogCapture;
using engine::Ref;
using engine::SceneObject;
using game::StashManager;
using sector_test::SectorTest;

namespace {

// Destroys the stash's object, at once, when its own object is switched off.
struct DestroysStashWhenStashed : engine::Component {
    // Runs inside the stash's own walk over a sector's objects. DestroyImmediate does not wait for
    // the end of the frame, so the stash is gone before that walk can go on.
    void OnDisable() override {
        if (StashManager* stash = StashManager::Instance()) Owner().GetWorld().DestroyImmediate(&stash->Owner());
    }
};

class StashTest : public SectorTest {
protected:
    SceneObject& Thing(const std::string& name, const glm::vec3& position) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    StashManager& MakeStash(const std::vector<SceneObject*>& objects) {
        StashManager& stash = *world->CreateObject("City").AddComponent<StashManager>();
        // The list is filled after the component has been added, which works because the stash
        // reads it at the first step. A null pointer becomes an empty reference.
        for (SceneObject* o : objects) stash.ObjectsToManage.emplace_back(o);
        return stash;
    }
    static std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& objects) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& o : objects) names.push_back(o ? o->Name() : "<none>");
        return names;
    }
};

TEST_F(StashTest, TheStartStashesWhatLiesOutsideTheActiveSectors) {
    MakeManager();
    SceneObject& centre = Thing("centre", {0.f, 0.f, 0.f});      // 55, the camera's sector
    SceneObject& beside = Thing("beside", {150.f, 0.f, 150.f});  // 66, in the block
    SceneObject& far = Thing("far", {250.f, 0.f, 250.f});        // 77
    SceneObject& outside = Thing("outside", {900.f, 0.f, 0.f});  // off the grid
    SceneObject& gone = Thing("gone", {0.f, 0.f, 0.f});
    // Both start switched off, so the result shows the stash setting the state either way: beside
    // is turned on, far is left off.
    far.SetActive(false);
    beside.SetActive(false);
    StashManager& stash = MakeStash({&centre, &beside, &far, &outside, &gone, nullptr});
    // Destroyed while still listed, which leaves a dead reference next to the null one. Its place
    // was in sector 55, yet that list must hold just the centre.
    world->DestroyImmediate(&gone);

    Steps(1);
    EXPECT_TRUE(centre.ActiveSelf());
    EXPECT_TRUE(beside.ActiveSelf()) << "an object of an active sector is switched on";
    EXPECT_FALSE(far.ActiveSelf());
    EXPECT_FALSE(outside.ActiveSelf()) << "nothing outside the grid is active";
    EXPECT_TRUE(stash.ObjectsToManage.empty());
    EXPECT_EQ(Names(stash.ObjectsOfSector(55)), std::vector<std::string>{"centre"});
    // Objects off the grid are kept under sector -1, which is not active, so they stay off.
    EXPECT_EQ(Names(stash.ObjectsOfSector(-1)), std::vector<std::string>{"outside"});
}

TEST_F(StashTest, CrossingASectorSwitchesItsObjects) {
    PlaceCamera({99.f, 0.f, 50.f});
    MakeManager();
    SceneObject& behind = Thing("behind", {50.f, 0.f, -50.f});  // 45, stays in the block
    SceneObject& left = Thing("left", {-50.f, 0.f, 50.f});      // 54, leaves the block
    SceneObject& ahead = Thing("ahead", {250.f, 0.f, 50.f});    // 57, joins the block
    MakeStash({&behind, &left, &ahead});
    Steps(1);
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_FALSE(ahead.ActiveSelf());

    // The block moves from columns 4 to 6 to columns 5 to 7. Sector 45 is in both, so its object
    // must not be switched.
    Walk({2.f, 0.f, 0.f}, 2.1f);  // into 56
    EXPECT_TRUE(behind.ActiveSelf()) << "sector 45 stays in the block";
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_TRUE(ahead.ActiveSelf());
}

TEST_F(StashTest, AStashSwitchOffMayDestroyTheStash) {
    PlaceCamera({99.f, 0.f, 50.f});
    MakeManager();
    SceneObject& first = Thing("first", {-50.f, 0.f, 50.f});
    first.AddComponent<DestroysStashWhenStashed>();
    // Same sector as the first and listed after it, so its turn would come once the stash is
    // already destroyed.
    SceneObject& second = Thing("second", {-50.f, 0.f, 50.f});
    MakeStash({&first, &second});
    Steps(1);
    Walk({2.f, 0.f, 0.f}, 2.1f);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf()) << "the stash was gone before it reached the second";
    EXPECT_EQ(StashManager::Instance(), nullptr);
    // The sector manager lives on and keeps evaluating; these 2.4 s run it with no stash there.
    Steps(120);
}

TEST_F(StashTest, UpdateObjectsKeepsTheListedAndAppendsWhatItFinds) {
    SceneObject& root = world->CreateObject("RootCity");
    SceneObject& bench = Thing("bench", {});
    bench.GetTransform().SetParent(&root.GetTransform());
    bench.AddComponent<game::PseudoDynamicObject>();
    SceneObject& bin = Thing("bin", {});
    bin.GetTransform().SetParent(&root.GetTransform());
    bin.AddComponent<game::PseudoDynamicObject>();
    SceneObject& stashedBin = Thing("stashed bin", {});
    stashedBin.GetTransform().SetParent(&root.GetTransform());
    stashedBin.AddComponent<game::PseudoDynamicObject>();
    stashedBin.SetActive(false);
    Thing("loose prop", {}).AddComponent<game::PseudoDynamicObject>();  // not under the root
    // Created before the respawner but expected after it: the result is ordered by kind, not by
    // creation.
    Thing("light", {}).AddComponent<game::TrafficLight>();
    Thing("spot", {}).AddComponent<game::ObjectRespawner>();  // gathered before the lights
    Thing("acid pool", {}).AddComponent<game::EffectArea>();  // and the areas after them
    SceneObject& listed = Thing("listed", {});

    StashManager& stash = *world->CreateObject("City").AddComponent<StashManager>();
    stash.RootCity.Reset(&root);
    stash.ObjectsToManage = {Ref<SceneObject>(&listed), Ref<SceneObject>(&bin), Ref<SceneObject>()};
    LogCapture log;
    stash.UpdateObjects();
    // The empty reference is dropped, bin is not listed twice, and the switched-off bin and the
    // prop outside the root are passed over. Four objects are new, which makes six in all.
    EXPECT_EQ(Names(stash.ObjectsToManage),
              (std::vector<std::string>{"listed", "bin", "bench", "spot", "light", "acid pool"}));
    EXPECT_TRUE(log.Contains("Added 4/2 Managing objects found. \nManaging objects: 6"));
}

TEST_F(StashTest, TheHelperGathersWhenSwitchedOn) {
    Thing("light", {}).AddComponent<game::TrafficLight>();
    SceneObject& city = world->CreateObject("City");
    // Off while it is put together, so the helper is switched on with the stash already beside it.
    // No RootCity is set, and the light is found all the same.
    city.SetActive(false);
    StashManager& stash = *city.AddComponent<StashManager>();
    city.AddComponent<game::StashHelper>();
    city.SetActive(true);
    EXPECT_EQ(Names(stash.ObjectsToManage), std::vector<std::string>{"light"});
}

TEST_F(StashTest, InstanceIsTheRegisteredOneOrTheFirstInTheScene) {
    EXPECT_EQ(StashManager::Instance(), nullptr);
    StashManager& first = *world->CreateObject("City").AddComponent<StashManager>();
    world->CreateObject("Other City").AddComponent<StashManager>();
    // No step has run since the stash was added, so Instance has to work before the first frame.
    EXPECT_EQ(StashManager::Instance(), &first);
}

}  // namespace
