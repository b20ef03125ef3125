// The item catalogue: gathering items by identifier (with the repair of a repeated one), what
// each kind does when the catalogue is built, what bonuses can be bought and which item
// matches the store's parameters, and the abilities' switches on the hero.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/player/animation/AnimationController.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/debug/TestItemSystem.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/progress/ProgressTest.h"

using namespace game;

namespace {

class ItemCatalogueTest : public progress_test::ProgressTest {
protected:
    ItemsManager& Catalogue() {
        engine::SceneObject& object = world->CreateObject("Items");
        return *object.AddComponent<ItemsManager>();
    }
    template <class T = GameItem>
    T& Item(ItemsManager& catalogue, const std::string& name, int32_t id) {
        engine::SceneObject& object = world->CreateObject(name);
        object.GetTransform().SetParent(&catalogue.GetTransform(), false);
        T& item = *object.AddComponent<T>();
        item.ID = id;
        item.ShopVariables.Name = name;
        return item;
    }
    PlayerInfoManager& Info(int32_t money, int32_t vip) {
        PlayerInfoManager& info = MakeInfoManager();
        info.SetInfoValue(PlayerInfoType::Money, money);
        info.SetInfoValue(PlayerInfoType::VipLvL, vip);
        return info;
    }
};

// Items are gathered in child order under their identifiers. A repeated identifier is
// replaced by the item's object number; an item whose number is taken too stays out.
TEST_F(ItemCatalogueTest, ARepeatedIdentifierIsRepairedOrTheItemLeftOut) {
    GameManager::ShowDebugs = true;
    // Object numbers of a fresh world are small: these keep the items' numbers above 7.
    for (int i = 0; i < 10; ++i) world->CreateObject("Filler");
    ItemsManager& catalogue = Catalogue();
    catalogue.ShowDebug = true;
    GameItem& first = Item(catalogue, "First", 7);
    engine::SceneObject& thirdObject = world->CreateObject("Third");
    const int32_t thirdNumber = int32_t(thirdObject.Id().index);
    ASSERT_GT(thirdNumber, 7);
    GameItem& holder = Item(catalogue, "Holder", thirdNumber);
    GameItem& second = Item(catalogue, "Second", 7);
    thirdObject.GetTransform().SetParent(&catalogue.GetTransform(), false);
    GameItem& third = *thirdObject.AddComponent<GameItem>();
    third.ID = 7;
    third.ShopVariables.Name = "Third";
    Item(catalogue, "Switched off", 99).Owner().SetActive(false);

    engine::LogCapture log;
    catalogue.Init();
    EXPECT_EQ(ItemsManager::Instance(), &catalogue);
    EXPECT_EQ(catalogue.GetItem(7), &first);
    EXPECT_EQ(second.ID, int32_t(second.Owner().Id().index));
    EXPECT_EQ(catalogue.GetItem(second.ID), &second);
    EXPECT_EQ(catalogue.GetItem(thirdNumber), &holder);
    EXPECT_EQ(catalogue.Items.size(), 3u);
    EXPECT_EQ(catalogue.GetItem(99), nullptr) << "switched-off items are not gathered";
    EXPECT_TRUE(log.Contains("Second - предмет с таким ID уже сеществует. Пытаюсь переполучить ID."));
    EXPECT_TRUE(log.Contains("Third не добавлен. Предмет с таким ID уже сеществует."));
    EXPECT_TRUE(log.Contains("7 Added item name : First"));
    EXPECT_FALSE(catalogue.AddItem(third));

    // Init runs once per object.
    Item(catalogue, "Late", 50);
    catalogue.Init();
    EXPECT_EQ(catalogue.GetItem(50), nullptr);
}

// A destroyed catalogue is none: the next one in the scene is found.
TEST_F(ItemCatalogueTest, ADestroyedCatalogueIsNoneAndTheNextOneIsFound) {
    ItemsManager& old = Catalogue();
    EXPECT_EQ(ItemsManager::Instance(), &old);
    world->Destroy(&old.Owner());
    Frames(1);
    EXPECT_EQ(ItemsManager::Instance(), nullptr);
    ItemsManager& next = Catalogue();
    EXPECT_EQ(ItemsManager::Instance(), &next);
}

// The catalogue's best damage is capped at 300 and its shortest attack delay is the least
// one seen; the animals keep their own pair. The bests only grow.
TEST_F(ItemCatalogueTest, WeaponBestsAreCappedAndKeepTheShortestDelay) {
    GameItemWeapon::maxDamage = GameItemWeapon::minAttackDelay = 0.f;
    GameItemAnimal::maxDamage = GameItemAnimal::minAttackDelay = 0.f;
    ItemsManager& catalogue = Catalogue();
    auto weaponItem = [&](const char* name, int32_t id, float damage, float delay) -> GameItemWeapon& {
        GameItemWeapon& item = Item<GameItemWeapon>(catalogue, name, id);
        engine::SceneObject& weaponObject = world->CreateObject(std::string(name) + " weapon");
        auto* weapon = weaponObject.AddComponent<MeleeWeapon>();
        weapon->Damage = damage;
        weapon->AttackDelay = delay;
        item.Weapon.Reset(weapon);
        return item;
    };
    weaponItem("Axe", 1, 450.f, 0.5f);
    GameItemWeapon& bat = weaponItem("Bat", 2, 40.f, 0.3f);
    weaponItem("Club", 3, 60.f, 0.8f);
    Item<GameItemWeapon>(catalogue, "Empty", 4);
    catalogue.Init();
    EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage, 300.f);
    EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay, 0.3f);
    EXPECT_FLOAT_EQ(GameItemAnimal::maxDamage, 0.f);

    const std::any same[] = {bat.Weapon.Get()};
    const std::any other[] = {std::string("Bat")};
    EXPECT_TRUE(bat.SameParametrWithOther(same));
    EXPECT_FALSE(bat.SameParametrWithOther(other));
    EXPECT_FALSE(bat.SameParametrWithOther({}));
}

// A money bonus must fit under the money maximum (the sum taken in 64 bits, so a huge bonus
// never wraps into a small one); a VIP bonus must lie above the VIP level.
TEST_F(ItemCatalogueTest, WhatBonusesCanBeBought) {
    ItemsManager& catalogue = Catalogue();
    GameItemBonus& money = Item<GameItemBonus>(catalogue, "Money", 1);
    money.BonusType = BonusTypes::Money;
    GameItemBonus& vip = Item<GameItemBonus>(catalogue, "VIP", 2);
    vip.BonusType = BonusTypes::VIP;
    vip.BonusValue = 3;
    GameItemBonus& slot = Item<GameItemBonus>(catalogue, "Slot", 3);
    slot.BonusType = BonusTypes::WeaponSlot;

    EXPECT_FALSE(money.CanBeBought()) << "without the player's values";
    PlayerInfoManager& info = Info(2146999000, 3);
    struct Case {
        int32_t money, bonus;
        bool buyable;
    };
    for (const Case& c : {Case{2146999000, 1000, true}, Case{2146999001, 1000, false},
                          Case{2147000000, 2147483647, false}, Case{0, 2147483647, false}}) {
        info.SetInfoValue(PlayerInfoType::Money, c.money);
        money.BonusValue = c.bonus;
        EXPECT_EQ(money.CanBeBought(), c.buyable) << c.money << " + " << c.bonus;
    }
    EXPECT_FALSE(vip.CanBeBought()) << "at VIP level 3";
    info.SetInfoValue(PlayerInfoType::VipLvL, 2);
    EXPECT_TRUE(vip.CanBeBought());
    EXPECT_TRUE(slot.CanBeBought());
}

// The store finds a bonus by its kind, or by its kind and value; other counts never match.
TEST_F(ItemCatalogueTest, ABonusMatchesByOneOrTwoParameters) {
    ItemsManager& catalogue = Catalogue();
    GameItemBonus& bonus = Item<GameItemBonus>(catalogue, "Money", 1);
    bonus.BonusType = BonusTypes::Money;
    bonus.BonusValue = 500;
    struct Case {
        std::vector<std::any> parametrs;
        bool matches;
    };
    const Case cases[] = {
        {{BonusTypes::Money}, true},
        {{BonusTypes::VIP}, false},
        {{int32_t(1)}, true},
        {{BonusTypes::Money, int32_t(500)}, true},
        {{BonusTypes::Money, int32_t(100)}, false},
        {{BonusTypes::VIP, int32_t(500)}, false},
        {{BonusTypes::Money, int32_t(500), int32_t(500)}, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(bonus.SameParametrWithOther(cases[i].parametrs), cases[i].matches) << "case " << i;
}

// A vehicle item shows its template's own speed, health and acceleration whatever was
// authored for them; other stats keep their value.
TEST_F(ItemCatalogueTest, AVehicleItemShowsItsTemplatesStats) {
    GameItemVehicle::maxSpeed = GameItemVehicle::maxAcceleration = GameItemVehicle::maxHealth = 0.f;
    engine::SceneObject& car = world->CreateObject("Car");
    auto* vehicle = car.AddComponent<DrivableVehicle>();
    vehicle->MaxSpeed = 140.f;
    vehicle->Acceleration = 7.f;
    engine::SceneObject& body = world->CreateObject("Status");
    body.GetTransform().SetParent(&car.GetTransform(), false);
    body.AddComponent<VehicleStatus>()->Health.Max = 900.f;

    ItemsManager& catalogue = Catalogue();
    GameItemVehicle& item = Item<GameItemVehicle>(catalogue, "Sedan", 1);
    item.VehiclePrefab.object.Reset(&car);
    item.StatAttributes = {{StatsList::DrivingMaxSpeed, 1.f},
                           {StatsList::CarHealth, 2.f},
                           {StatsList::CarAcceleration, 3.f},
                           {StatsList::MeleeWeaponDamage, 4.f}};
    catalogue.Init();
    EXPECT_FLOAT_EQ(item.StatAttributes[0].GetStatValue(), 140.f);
    EXPECT_FLOAT_EQ(item.StatAttributes[1].GetStatValue(), 900.f);
    EXPECT_FLOAT_EQ(item.StatAttributes[2].GetStatValue(), 7.f);
    EXPECT_FLOAT_EQ(item.StatAttributes[3].GetStatValue(), 4.f);
    EXPECT_FLOAT_EQ(GameItemVehicle::maxSpeed, 140.f);
    EXPECT_FLOAT_EQ(GameItemVehicle::maxHealth, 900.f);
    const std::any same[] = {&car};
    EXPECT_TRUE(item.SameParametrWithOther(same));
}

// The test tool lists the catalogue and empties it.
TEST_F(ItemCatalogueTest, TheTestToolListsAndEmptiesTheCatalogue) {
    ItemsManager& catalogue = Catalogue();
    Item(catalogue, "Pistol", 5);
    Item(catalogue, "Hat", 6);
    catalogue.Init();
    TestItemSystem& tool = *world->CreateObject("Tool").AddComponent<TestItemSystem>();
    engine::LogCapture log;
    tool.ShowAllItems();
    EXPECT_TRUE(log.Contains("name Pistol ID 5"));
    EXPECT_TRUE(log.Contains("name Hat ID 6"));
    EXPECT_TRUE(log.Contains("2"));
    tool.ClearAllItems();
    EXPECT_TRUE(catalogue.Items.empty());
    EXPECT_TRUE(log.Contains("0"));
}

// --- the abilities on the hero ---------------------------------------------------------------

class AbilityItemTest : public hero_testing::PlayerTest {};

// Flight switches exactly one thing: the explosion immunity before the collision immunity
// before super-flight with its button; switching off resets the locomotion.
TEST_F(AbilityItemTest, FlightSwitchesExactlyOneOfItsThree) {
    Ground();
    PlayerHero();
    engine::SceneObject& button = world->CreateObject("FlyButton");
    button.SetActive(false);
    GameItemFly& fly = *world->CreateObject("Fly").AddComponent<GameItemFly>();
    fly.FlyButton.Reset(&button);
    EXPECT_TRUE(fly.CanBeEquiped());

    fly.ExplosionInvulnerInFly = fly.CollisionInvulnerInFly = true;
    fly.Enable();
    EXPECT_TRUE(controller->RDExpInvulOnFly);
    EXPECT_FALSE(controller->RDCollInvulOnFly);
    EXPECT_FALSE(controller->UseSuperFly);
    fly.Disable();
    EXPECT_FALSE(controller->RDExpInvulOnFly);

    fly.ExplosionInvulnerInFly = false;
    fly.Enable();
    EXPECT_TRUE(controller->RDCollInvulOnFly);
    EXPECT_FALSE(controller->UseSuperFly);
    fly.Disable();

    fly.CollisionInvulnerInFly = false;
    fly.Enable();
    EXPECT_TRUE(controller->UseSuperFly);
    EXPECT_TRUE(button.ActiveSelf());
    fly.Disable();
    EXPECT_FALSE(controller->UseSuperFly);
    EXPECT_FALSE(button.ActiveSelf());
}

// The rope, landings and wall climbing switch their own flags.
TEST_F(AbilityItemTest, RopeLandingAndClimbingSwitchTheirFlags) {
    Ground();
    Player& hero = PlayerHero();
    controller->useRope = controller->UseRopeWhileFlying = false;
    GameItemRope& rope = *world->CreateObject("Rope").AddComponent<GameItemRope>();
    rope.UseInFly = true;
    rope.Enable();
    EXPECT_TRUE(controller->UseRopeWhileFlying);
    EXPECT_FALSE(controller->useRope);
    rope.UseInFly = false;
    rope.Enable();
    EXPECT_TRUE(controller->useRope);
    rope.Disable();
    EXPECT_FALSE(controller->useRope);

    GameItemSuperLanding& landing = *world->CreateObject("Landing").AddComponent<GameItemSuperLanding>();
    controller->useSuperheroLandings = false;
    landing.Enable();
    EXPECT_TRUE(controller->useSuperheroLandings);
    landing.SuperLandingExplosion = true;
    landing.Enable();
    EXPECT_TRUE(hero.UseSuperLandingExplosion);
    landing.Disable();
    EXPECT_FALSE(hero.UseSuperLandingExplosion);
    EXPECT_TRUE(controller->useSuperheroLandings);

    GameItemWallClimb& climb = *world->CreateObject("Climb").AddComponent<GameItemWallClimb>();
    climb.Enable();
    EXPECT_TRUE(controller->EnableClimbWalls);
    climb.Disable();
    EXPECT_FALSE(controller->EnableClimbWalls);
}

// Without the hero's own form (here: no hero at all) an ability cannot be equipped, and its
// switches touch nothing.
TEST_F(AbilityItemTest, AnAbilityNeedsTheHerosOwnForm) {
    GameItemFly& fly = *world->CreateObject("Fly").AddComponent<GameItemFly>();
    EXPECT_FALSE(fly.CanBeEquiped());
    world->CreateObject("PlayerManager").AddComponent<PlayerManager>();
    EXPECT_FALSE(fly.CanBeEquiped());
    fly.Enable();
    fly.Disable();
}

}  // namespace
