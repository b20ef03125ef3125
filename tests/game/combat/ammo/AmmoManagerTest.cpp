/*
 * Checks how the ammunition reserve is shared between guns, saved and read back. An item gives a
 * kind its table key and stack size, the AmmoManager keeps one container per kind, and the hero's
 * guns of that kind load from it and unload into it. ShopManager's tables hold the reserve under
 * the item's ID, and LoadBI reads them again from the profile, so a test calls it before a check
 * to prove that a value was really stored. The second fixture tests those tables alone, with no
 * guns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/ammo/JointAmmoContainer.h"
#include "game/combat/WeaponWorld.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/ShopManager.h"

using namespace game;

namespace {

class AmmoManagerTest : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        ShopManager::LoadBI();  // the tables of this test's fresh store
        store = world->CreateObject("AmmoManager").AddComponent<AmmoManager>();
    }

    // The ID is the key of the reserve in the ShopManager tables. The stack size serves twice: as
    // the first reserve when nothing is stored under that key, and as the amount one pick-up adds.
    GameItemAmmo& Item(int32_t id, AmmoTypes type, int32_t perStack) {
        engine::SceneObject& o = world->CreateObject("Item" + std::to_string(id));
        auto& item = *o.AddComponent<GameItemAmmo>();
        item.ID = id;
        item.Type = ItemsTypes::PatronContainer;
        item.AmmoType = type;
        item.ShopVariables.PerStackAmount = perStack;
        return item;
    }

    // The hero with a controller, a read-out and a gun of the kind in hand (magazine 12 of 12).
    RangedWeapon& HeroGun(AmmoTypes type) {
        Human& hero = Hero();
        controller = &Controller(hero);
        controller->AmmoText.Reset(world->CreateObject("AmmoText").AddComponent<engine::Text>());
        controller->Initialization();
        RangedWeapon& gun = Gun(&hero.Owner());
        gun.AmmoType = type;
        // A full magazine leaves nothing to refill when the gun is taken in hand, so the reserve
        // still has its starting count when a test begins.
        gun.ammoInCartridgeCount = 12;
        controller->AddWeaponInList(&gun);
        // Index 0 is the gun just added, not the fists that Controller puts in the first slot. The
        // kind must be set by now, as the gun is tied to the container of its kind.
        controller->InitWeapon(0);
        return gun;
    }
    std::string ShownText() const { return controller->AmmoText->GetText(); }

    AmmoManager* store = nullptr;
    WeaponController* controller = nullptr;
};

// Two guns read one container, so a reload of the first shows in the second's count: 30 in reserve
// less a magazine of 12 leaves 18, while the second keeps its own 5 loaded rounds.
TEST_F(AmmoManagerTest, GunsOfOneKindShareTheReserveAndAReloadSavesIt) {
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 30);
    store->CreateContainer(&mm9);
    RangedWeapon& first = HeroGun(AmmoTypes::mm9);
    RangedWeapon& second = Gun(&first.Owner().GetTransform().Parent()->Owner());
    second.AmmoType = AmmoTypes::mm9;
    second.ammoInCartridgeCount = 5;
    // The second gun hangs under the same hero but is never given to the controller, so it is
    // initialised by hand to find its container.
    second.Init();
    ASSERT_NE(first.AmmoContainer.Get(), nullptr);
    EXPECT_EQ(first.AmmoContainer.Get(), second.AmmoContainer.Get());
    EXPECT_EQ(second.AmmoCountText(), "5 / 30");
    first.ammoInCartridgeCount = 0;
    // Finishes the reload directly, with no reload time to wait for; the empty magazine takes its
    // full 12 from the reserve.
    first.RechargeFinish();
    EXPECT_EQ(first.ammoInCartridgeCount, 12);
    EXPECT_EQ(second.AmmoCountText(), "5 / 18");
    EXPECT_EQ(ShownText(), "12 / 18");
    EXPECT_EQ(ShopManager::GetBIValue(7, false), 18);
    // The store holds it: the tables read back from it.
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(7, false), 18);
    // The gun's own counter is not the hero's reserve.
    EXPECT_EQ(first.AmmoOutOfCartridgeCount, 100);
}

TEST_F(AmmoManagerTest, PuttingAGunAwaySavesItsMagazineIntoTheReserveAndTakingItOutRefills) {
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 10);
    store->CreateContainer(&mm9);
    RangedWeapon& gun = HeroGun(AmmoTypes::mm9);
    gun.ammoInCartridgeCount = 7;
    // The 7 loaded rounds go back to the reserve, 10 + 7 = 17, and the magazine is left at 0, so
    // no round is counted twice. Taking the gun out again loads 12 and leaves 5.
    controller->DeInitWeapon(&gun);
    EXPECT_EQ(gun.ammoInCartridgeCount, 0);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), 17);
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(7, false), 17);
    controller->InitWeapon(0);
    EXPECT_EQ(gun.AmmoCountText(), "12 / 5");
}

TEST_F(AmmoManagerTest, AContainerStartsFromTheStoredReserveAndIsMadeOncePerKind) {
    // Stored before the container exists, so the container starts at 40 and not at the item's
    // stack of 30.
    ShopManager::SetBIValue(7, 40);
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 30);
    store->CreateContainer(&mm9);
    JointAmmoContainer* container = store->GetContainer(AmmoTypes::mm9);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->AmmoCount(), 40);
    EXPECT_EQ(container->Owner().Name(), "mm9");
    EXPECT_EQ(container->GetTransform().Parent(), &store->GetTransform());
    // A second item of the kind, or the same one again, keeps the container and its count.
    container->SetAmmoCount(25);
    // Making the container again must neither reset the 25 to the stored 40 nor add the second
    // item's 50.
    store->CreateContainer(&mm9);
    store->CreateContainer(&Item(8, AmmoTypes::mm9, 50));
    EXPECT_EQ(store->ammoContainers.size(), 1u);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), 25);
    // Nothing stored: one purchase's worth.
    store->CreateContainer(&Item(9, AmmoTypes::Rocket, 3));
    EXPECT_EQ(store->GetContainer(AmmoTypes::Rocket)->AmmoCount(), 3);
}

// Each pick-up adds the stack of the item that brings it: 30 + 30 = 60, then 5 from the second
// item makes 65. The sum is saved under ID 7, the item the container was made from, and not under
// 8.
TEST_F(AmmoManagerTest, PickUpsAddOneStackAndAreSavedAtOnce) {
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 30);
    store->CreateContainer(&mm9);
    store->AddAmmo(AmmoTypes::mm9);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), 60);
    // The kind None matches no container, so the call must leave the other reserves as they are.
    store->AddAmmo(AmmoTypes::None);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), 60);
    // Another item of a kind that has a container adds to that container.
    store->AddContainer(&Item(8, AmmoTypes::mm9, 5));
    EXPECT_EQ(store->ammoContainers.size(), 1u);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), 65);
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(7, false), 65);
}

// A stored reserve at the 32-bit top stays there whatever comes in: a pick-up, a bought
// container, a magazine put away; another shooter's own counter likewise.
TEST_F(AmmoManagerTest, AReserveAtTheTopStaysThereWhenMoreComesIn) {
    // The largest int32_t. Adding to it in plain signed arithmetic would overflow, which is
    // undefined in C++, so each way in has to stop at this value.
    constexpr int32_t top = 2147483647;
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 30);
    ShopManager::SetBIValue(7, top);
    store->CreateContainer(&mm9);
    store->AddAmmo(AmmoTypes::mm9);
    store->AddContainer(&mm9);
    RangedWeapon& gun = HeroGun(AmmoTypes::mm9);
    gun.ammoInCartridgeCount = 12;
    EXPECT_EQ(gun.AmmoCount(), top);
    controller->DeInitWeapon(&gun);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9)->AmmoCount(), top);
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(7, false), top);

    // A gun whose holder is not the hero keeps its reserve in its own counter, which needs the
    // same upper stop as the shared container.
    RangedWeapon& own = Gun(&world->CreateObject("Shooter"));
    own.AmmoOutOfCartridgeCount = top;
    own.ChangeAmmo(5);
    EXPECT_EQ(own.AmmoOutOfCartridgeCount, top);
}

TEST_F(AmmoManagerTest, APickUpOfAKindWithoutAContainerAddsNothingButRefreshesTheReadOut) {
    RangedWeapon& launcher = HeroGun(AmmoTypes::Rocket);
    // A text the gun could never produce, so the last check fails unless AddAmmo rewrites the
    // read-out even though it found no container.
    controller->AmmoText->SetText("stale");
    store->AddAmmo(AmmoTypes::Rocket);
    EXPECT_EQ(store->GetContainer(AmmoTypes::Rocket), nullptr);
    EXPECT_EQ(ShownText(), launcher.AmmoCountText());
}

TEST_F(AmmoManagerTest, TheStoresOwnContainersReadTheirCountsOnFirstUse) {
    ShopManager::SetBIValue(7, 9);
    GameItemAmmo& mm9 = Item(7, AmmoTypes::mm9, 30);
    engine::SceneObject& child = world->CreateObject("mm9");
    // The container is placed under the store by hand, not through CreateContainer. The first
    // GetContainer call has to collect such children and give them their stored counts, here 9 and
    // not the stack of 30.
    child.GetTransform().SetParent(&store->GetTransform(), false);
    auto* container = child.AddComponent<JointAmmoContainer>();
    container->GameItemAmmo.Reset(&mm9);
    EXPECT_FALSE(store->inited);
    EXPECT_EQ(store->GetContainer(AmmoTypes::mm9), container);
    EXPECT_TRUE(store->inited);
    EXPECT_EQ(container->AmmoCount(), 9);
    // The catalogue's ammunition item asks for its container when it is built.
    GameItemAmmo& rockets = Item(11, AmmoTypes::Rocket, 2);
    rockets.Init();
    EXPECT_EQ(store->GetContainer(AmmoTypes::Rocket)->GameItemAmmo.Get(), &rockets);
}

}  // namespace

namespace {

// Needs neither guns nor aiming, only the profile store. The tables are static and outlive a test,
// so they are loaded afresh from this test's store.
class BoughtItemsTest : public testing_support::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        ShopManager::LoadBI();
    }
};

TEST_F(BoughtItemsTest, TheTablesAreStoredAsFourArraysInTheOrderItemsCameIn) {
    ShopManager::SetBIValue(30, 1);
    ShopManager::SetBIValue(4, 12);
    // Setting a key again replaces its value in place: 30 stays first with the value 2, and no
    // second entry appears.
    ShopManager::SetBIValue(30, 2);
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsKeys"), (std::vector<int32_t>{30, 4}));
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsValues"), (std::vector<int32_t>{2, 12}));
    GameItemAmmo& item = *world->CreateObject("Item").AddComponent<GameItemAmmo>();
    item.ID = 4;
    EXPECT_TRUE(ShopManager::BoughtAlredy(item));
    // The price kind picks the table to look in. ID 4 was stored among the money purchases only,
    // so the same item counts as not bought once it is priced in gems.
    item.ShopVariables.gemPrice = true;
    EXPECT_FALSE(ShopManager::BoughtAlredy(item));
    // The deletion has to reach the store as well, or the reload would bring 30 back; a missing
    // key reads as 0.
    ShopManager::DeleteFromBI(30, false);
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(30, false), 0);
    EXPECT_EQ(ShopManager::GetBIValue(4, false), 12);
}

TEST_F(BoughtItemsTest, DamagedArraysKeepThePairsBeforeTheFault) {
    struct Case {
        const char* what;
        std::vector<int32_t> keys, values;
        std::vector<std::pair<int32_t, int32_t>> read;
    };
    // Reading stops at the first pair that cannot be right. In the first case key 3 has no value,
    // so two pairs remain; in the second the third key repeats 1, so the pair is dropped and 1
    // keeps its value of 10.
    const Case cases[] = {
        {"values shorter than keys", {1, 2, 3}, {10, 20}, {{1, 10}, {2, 20}}},
        {"a repeated key", {1, 2, 1}, {10, 20, 30}, {{1, 10}, {2, 20}}},
        {"sound", {5}, {50}, {{5, 50}}},
    };
    for (const Case& c : cases) {
        BaseProfile::StoreArray(c.keys, "BoughtItemsKeys");
        BaseProfile::StoreArray(c.values, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int32_t>{9}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int32_t>{90}, "GemsBoughtItemsValues");
        ShopManager::LoadBI();
        EXPECT_EQ(ShopManager::BoughtItemsCoins().Entries(), c.read) << c.what;
        // The gem pairs are read on their own, whatever the money pairs hold.
        EXPECT_EQ(ShopManager::GetBIValue(9, true), 90) << c.what;
    }
}

}  // namespace
