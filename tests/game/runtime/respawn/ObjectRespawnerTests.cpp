/*
 * Follows an object from its spot to the pool and back. A spot issues a copy of its prefab when it
 * is switched on, lets go of the copy once that returns to the pool, and decides at its next
 * switch-on whether a new one is due. Whether it must wait depends on why the copy was lost, so
 * the tests report a collection or a death to the matching manager before they return the copy.
 * Time moves by writing the world clock instead of running frames, which puts each wait at an
 * exact second.
 */
#include <gtest/gtest.h>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/EntityManager.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/population/pickups/PickUp.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/services/RewardedVideoCheck.h"
#include "support/TestWorld.h"

using namespace engine;
using game::ControlableObjectRespawner;
using game::ObjectRespawner;
using game::RespawnedObjectType;

namespace {

class RespawnerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The managers are created before any spot, because a spot issues its object as soon as it
        // is switched on and needs the pool by then.
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        pickups = world->CreateObject("PickUps").AddComponent<game::PickUpManager>();
        collections = world->CreateObject("Collections").AddComponent<game::CollectionPickUpsManager>();
        city = &world->CreateObject("City");
        coin = &TemplateLibrary::Of(*world).Create("Coin");
        coin->AddComponent<game::PickUp>();
    }

    // A spot at (5, 0, 7) under the city with the editor's placeholder model, switched on
    // after its fields are set.
    template <class R = ObjectRespawner>
    R& Spot(SceneObject* prefab, RespawnedObjectType type) {
        SceneObject& spot = world->CreateObject("Spot");
        // On an active object the component could start its first spawn before the prefab and type
        // below are set.
        spot.SetActive(false);
        spot.GetTransform().SetParent(&city->GetTransform());
        spot.GetTransform().SetPosition({5.f, 0.f, 7.f});
        world->CreateObject("Placeholder").GetTransform().SetParent(&spot.GetTransform());
        R* r = spot.AddComponent<R>();
        r->ObjectPrefab.object.Reset(prefab);
        r->ObjectType = type;
        // The first spawn happens inside this call, so callers can ask for the controlled object
        // without running a frame.
        spot.SetActive(true);
        return *r;
    }
    void At(double time) { world->GetClock().time = time; }
    // Switches the spot off and on again at `time`.
    void ReenableAt(ObjectRespawner& r, double time) {
        r.Owner().SetActive(false);
        // The clock moves while the spot is off, so the switch-on that follows is what sees the
        // new time.
        At(time);
        r.Owner().SetActive(true);
    }
    // Plays a player taking the object: it is marked as taken first and returned to the pool
    // second. In the other order the spot would lose an object nobody had taken yet, which counts
    // as uncollected and brings no wait.
    void Collect(ObjectRespawner& r) {
        SceneObject* out = r.GetControlledObject();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on with its own checks.
        ASSERT_NE(out, nullptr);
        pickups->OnTakedPickup(*out->GetComponent<game::PickUp>());
        pool->ReturnToPool(out);
    }

    // Plain pointers into the world that SetUp builds. Each test gets a fresh fixture, so none of
    // them carries over.
    game::PoolManager* pool = nullptr;
    game::PickUpManager* pickups = nullptr;
    game::CollectionPickUpsManager* collections = nullptr;
    SceneObject* city = nullptr;
    SceneObject* coin = nullptr;
};

TEST_F(RespawnerTest, FirstSwitchOnRemovesThePlaceholderAndSpawnsAtTheSpot) {
    ObjectRespawner& r = Spot(coin, RespawnedObjectType::Pickup);
    EXPECT_EQ(r.GetTransform().ChildCount(), 0);
    SceneObject* out = r.GetControlledObject();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(pool->PrefabOf(out), coin);
    // The copy hangs under the spot's parent and not under the spot itself. That is why the spot
    // has no children above even though its object is already out.
    EXPECT_EQ(out->GetTransform().Parent(), &city->GetTransform());
    EXPECT_EQ(out->GetTransform().Position(), glm::vec3(5.f, 0.f, 7.f));
    EXPECT_TRUE(out->ActiveInHierarchy());
}

TEST_F(RespawnerTest, SpotWithoutAPlaceholderRemovesNothing) {
    SceneObject& spot = world->CreateObject("Bare spot");
    spot.SetActive(false);
    spot.GetTransform().SetParent(&city->GetTransform());
    // A sibling that would be hit if the removal of a missing placeholder reached beyond the
    // spot's own children.
    SceneObject& neighbour = world->CreateObject("Neighbour");
    neighbour.GetTransform().SetParent(&city->GetTransform());
    auto* r = spot.AddComponent<ObjectRespawner>();
    r->ObjectPrefab.object.Reset(coin);
    r->ObjectType = RespawnedObjectType::Pickup;
    spot.SetActive(true);
    EXPECT_NE(r->GetControlledObject(), nullptr);
    EXPECT_FALSE(neighbour.IsDestroyPending());
    // The three are the spot, the neighbour and the new coin.
    EXPECT_EQ(city->GetTransform().ChildCount(), 3);
}

TEST_F(RespawnerTest, CollectedPickUpComesBackOnlyAfterTheRespawnTime) {
    ObjectRespawner& r = Spot(coin, RespawnedObjectType::Pickup);
    At(100);
    Collect(r);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    EXPECT_FLOAT_EQ(r.lostControllTime, 100.f);
    // 50 s after the collection is too early. At 160 the wait has lasted exactly 60 s, and that is
    // enough, so the limit itself counts as over.
    ReenableAt(r, 150);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    ReenableAt(r, 160);
    EXPECT_NE(r.GetControlledObject(), nullptr);
}

TEST_F(RespawnerTest, PickUpReturnedUncollectedIsReplacedAtTheNextSwitchOn) {
    ObjectRespawner& r = Spot(coin, RespawnedObjectType::Pickup);
    At(100);
    pool->ReturnToPool(r.GetControlledObject());  // it left the active sectors
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    // Half a second is far below the 60 s wait, so a replacement here shows that no wait was
    // started.
    ReenableAt(r, 100.5);
    EXPECT_NE(r.GetControlledObject(), nullptr);
}

// The same pooled copy issued again after a collection starts uncollected: sent home
// uncollected later, it is replaced at the next switch-on.
TEST_F(RespawnerTest, APickUpIssuedAgainAfterACollectionStartsUncollected) {
    ObjectRespawner& r = Spot(coin, RespawnedObjectType::Pickup);
    At(100);
    Collect(r);
    ReenableAt(r, 160);
    SceneObject* again = r.GetControlledObject();
    ASSERT_NE(again, nullptr);
    // The mark from the first collection must not survive on the reused copy. If it did, the
    // return below would pass for a second collection, and the switch-on at 160.5 would leave the
    // spot empty.
    EXPECT_FALSE(pickups->PickupWasTaked(again->GetComponent<game::PickUp>()));
    pool->ReturnToPool(again);  // it left the active sectors
    ReenableAt(r, 160.5);
    EXPECT_NE(r.GetControlledObject(), nullptr);
}

TEST_F(RespawnerTest, KilledEntityStartsTheWait) {
    SceneObject& npc = TemplateLibrary::Of(*world).Create("Npc");
    npc.AddComponent<game::BaseNPC>();
    // The component that reports the death sits on a child, while the spot controls the root. The
    // death still has to be traced back to the controlled object.
    world->CreateObject("Body").GetTransform().SetParent(&npc.GetTransform());
    npc.GetTransform().Child(0)->Owner().AddComponent<game::HitEntity>();
    ObjectRespawner& r = Spot(&npc, RespawnedObjectType::Entity);
    SceneObject* out = r.GetControlledObject();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetComponent<game::BaseNPC>()->QuietControllerType, game::BaseNPC::NPCControllerType::Simple);
    At(200);
    game::EntityManager::Instance().OnDeath(*out->GetComponentInChildren<game::HitEntity>());
    pool->ReturnToPool(out);
    // Killed at 200, the entity is still missing after 30 s and back after 60 s, the same wait as
    // for a collected pick-up.
    ReenableAt(r, 230);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    ReenableAt(r, 260);
    EXPECT_NE(r.GetControlledObject(), nullptr);
}

TEST_F(RespawnerTest, CollectedCollectibleNeverComesBack) {
    SceneObject& badge = TemplateLibrary::Of(*world).Create("Badge");
    badge.AddComponent<game::CollectionPickup>();
    ObjectRespawner& r = Spot(&badge, RespawnedObjectType::Pickup);
    // The spot was set up as Pickup. The CollectionPickup on the prefab overrides that, and the
    // type is corrected during the first switch-on.
    EXPECT_EQ(r.ObjectType, RespawnedObjectType::CollectionItem);
    SceneObject* out = r.GetControlledObject();
    EXPECT_EQ(collections->PickupOf(&r), out);
    EXPECT_EQ(collections->RespawnerOf(out), &r);
    // This mark is what keeps the spot empty for good. The switch-on at 10000 lies far beyond the
    // 60 s after which an ordinary pick-up would return.
    r.SetIsTaken(true);
    Collect(r);
    ReenableAt(r, 10000);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
}

TEST_F(RespawnerTest, CollectionManagerKeepsOnePairingPerSpotAndPerItem) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    // These two spots have no prefab and serve as keys for the pairings. Each replacement has to
    // clear the lookup in the other direction too: after First moves from A to B, A must no longer
    // lead to First, and after B moves to Second, First must no longer lead to B.
    auto* first = world->CreateObject("First").AddComponent<ObjectRespawner>();
    auto* second = world->CreateObject("Second").AddComponent<ObjectRespawner>();
    collections->OnPickupCreate(first, &a);
    collections->OnPickupCreate(first, &b);  // the spot's new item replaces A
    EXPECT_EQ(collections->RespawnerOf(&a), nullptr);
    collections->OnPickupCreate(second, &b);  // the item's new spot replaces First
    EXPECT_EQ(collections->PickupOf(first), nullptr);
    EXPECT_EQ(collections->PickupOf(second), &b);
    EXPECT_EQ(collections->RespawnerOf(&b), second);
}

TEST_F(RespawnerTest, NewObjectWithInstantReturnReplacesTheVehicleAtOnce) {
    SceneObject& sedan = TemplateLibrary::Of(*world).Create("Sedan");
    SceneObject& truck = TemplateLibrary::Of(*world).Create("Truck");
    auto& r = Spot<ControlableObjectRespawner>(&sedan, RespawnedObjectType::Entity);
    SceneObject* old = r.GetControlledObject();
    ASSERT_NE(old, nullptr);
    At(50);
    // None stands for leaving the type alone, so the spot is still an Entity spot afterwards. The
    // last argument sends the current vehicle back to the pool within the call.
    r.SetNewObject(&truck, RespawnedObjectType::None, true);
    EXPECT_FALSE(old->ActiveSelf()) << "the sedan went back to the pool";
    EXPECT_EQ(pool->PrefabOf(old), nullptr);
    ASSERT_NE(r.GetControlledObject(), nullptr);
    EXPECT_EQ(pool->PrefabOf(r.GetControlledObject()), &truck);
    EXPECT_EQ(r.ObjectType, RespawnedObjectType::Entity);
    // The time of loss is set 120 s into the past, to -70. That is longer than the 60 s wait, so
    // the truck is due at once.
    EXPECT_FLOAT_EQ(r.lostControllTime, 50.f - 120.f);

    // Without a prefab the call changes nothing: the truck stays out, although instant return was
    // asked for.
    r.SetNewObject(nullptr, RespawnedObjectType::Pickup, true);
    EXPECT_EQ(pool->PrefabOf(r.GetControlledObject()), &truck);
}

TEST_F(RespawnerTest, NewObjectOnASwitchedOffSpotWaitsForItsSwitchOn) {
    SceneObject& sedan = TemplateLibrary::Of(*world).Create("Sedan");
    auto& r = Spot<ControlableObjectRespawner>(coin, RespawnedObjectType::Pickup);
    // Returned without being collected, so no wait stands between the sedan and the next
    // switch-on. The clock does not move in this test.
    pool->ReturnToPool(r.GetControlledObject());
    r.Owner().SetActive(false);
    r.SetNewObject(&sedan, RespawnedObjectType::Entity, false);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    r.Owner().SetActive(true);
    EXPECT_EQ(pool->PrefabOf(r.GetControlledObject()), &sedan);
}

TEST_F(RespawnerTest, VehicleMarksUnlockAHomeVehicleAndLockARewardedOne) {
    struct Case {
        const char* name;
        bool home, rewarded;
        bool templateGranted;  // the template already carries a granted check
        bool hasCheck, videoBool, homeMark;
    };
    // Either mark is enough for the copy to carry a check. The home mark alone grants the video,
    // but the rewarded mark wins when both are set: videoBool is false while homeMark stays true.
    const Case cases[] = {
        {"unmarked", false, false, false, false, false, false},
        {"home", true, false, false, true, true, true},
        {"rewarded", false, true, false, true, false, false},
        {"rewarded over a granted template", false, true, true, true, false, false},
        {"both: the video is still owed", true, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A template for each case, so that a check added to one cannot show up in the next.
        SceneObject& car = TemplateLibrary::Of(*world).Create(std::string("Car ") + c.name);
        if (c.templateGranted) car.AddComponent<game::RewardedVideoCheck>()->rewardedVideoBool = true;
        // Built by hand because both vehicle marks must be set before the spot is switched on, and
        // Spot switches it on before it returns.
        SceneObject& spot = world->CreateObject("Parking");
        spot.SetActive(false);
        auto* r = spot.AddComponent<ObjectRespawner>();
        r->ObjectPrefab.object.Reset(&car);
        r->ObjectType = RespawnedObjectType::Entity;
        r->homeVehicle = c.home;
        r->rewardedVehicle = c.rewarded;
        spot.SetActive(true);
        SceneObject* out = r->GetControlledObject();
        ASSERT_NE(out, nullptr);
        const auto* check = out->GetComponent<game::RewardedVideoCheck>();
        // This stops the whole test on a mismatch. Past it, a null check means the case expects
        // none, and there is nothing more to compare.
        ASSERT_EQ(check != nullptr, c.hasCheck);
        if (!check) continue;
        EXPECT_EQ(check->rewardedVideoBool, c.videoBool);
        EXPECT_EQ(check->homeVehicle, c.homeMark);
    }
}

TEST_F(RespawnerTest, DebugLinesNameTheObjectAndTheSpot) {
    // The capture has to exist before the spot is switched on, since the lines are written during
    // that first spawn.
    LogCapture log;
    SceneObject& spot = world->CreateObject("Spot");
    spot.SetActive(false);
    auto* r = spot.AddComponent<ObjectRespawner>();
    r->ObjectPrefab.object.Reset(coin);
    r->ObjectType = RespawnedObjectType::Pickup;
    r->DebugVal = true;
    spot.SetActive(true);
    EXPECT_TRUE(log.Contains("controlledObject = Coin(Clone)"));
    EXPECT_TRUE(log.Contains("respawner = Spot"));
}

}  // namespace
