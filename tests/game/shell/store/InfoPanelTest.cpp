// The store's fact panels: a weapon's bars against the catalogue's best and its ammunition,
// bars that have no best to measure against, the locked-item notice by level and VIP level,
// a power-up's time bar and a vehicle's stat rows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/ui/Slider.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/shell/store/ShopInfoPanelManager.h"
#include "tests/game/shell/store/StoreScreenFixture.h"

using namespace game;

namespace {

// Checks what the store's fact panels show for items of several kinds. The set-up builds a small
// catalogue of three weapons, one kind of rounds and a VIP item, then the panels and the
// locked-item notice, and runs a frame before any button is used. Most checks go through Select,
// which picks an item by its button so that the store and the panel manager choose and fill the
// panel. The bar, power-up and vehicle checks call the bars and panels directly. The best values
// that bars are measured against are static, so the set-up clears them first.
class InfoPanelTest : public store_test::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        // Cleared before any item is made, so that the bests the tests expect, 50 damage and a
        // delay of 0.05, can come only from this catalogue and not from a test run earlier.
        GameItemWeapon::maxDamage = GameItemWeapon::minAttackDelay = 0.f;
        GameItemVehicle::maxSpeed = GameItemVehicle::maxAcceleration = GameItemVehicle::maxHealth = 0.f;
        engine::SceneObject& stock = Child(*items, "Stock");
        auto gun = [&](const std::string& name, int32_t id, float damage, float delay, AmmoTypes ammo) -> GameItemWeapon& {
            // Ammunition of None makes a melee weapon, anything else a ranged one. The cast gives
            // both arms of the conditional the common type Weapon*, without which the expression
            // would not compile.
            Weapon* w = ammo == AmmoTypes::None ? static_cast<Weapon*>(Child(stock, name).AddComponent<MeleeWeapon>())
                                                : Child(stock, name).AddComponent<RangedWeapon>();
            w->Damage = damage;
            w->AttackDelay = delay;
            w->AmmoType = ammo;
            GameItemWeapon& item = Item<GameItemWeapon>(name, id, ItemsTypes::Weapon);
            item.Weapon.Reset(w);
            return item;
        };
        // A delay of 0.125 is 8 attacks a second and 25 is half the minigun's damage, so the
        // rifle's bars stand clearly between empty and full.
        rifle = &gun("Rifle", 1, 25, 0.125f, AmmoTypes::mm9);
        rifle->Weapon->DefenceIgnorence = 0.25f;
        bat = &gun("Bat", 2, 30, 0.5f, AmmoTypes::None);
        // The best of the three in both damage and delay, so it sets the full length of both bars.
        // The set-up adds no ammunition item for its Rocket type.
        minigun = &gun("Minigun", 3, 50, 0.05f, AmmoTypes::Rocket);
        rounds = &Item<GameItemAmmo>("Rounds", 10, ItemsTypes::PatronContainer);
        rounds->AmmoType = AmmoTypes::mm9;
        // The icon is set on the ammunition item alone, so finding it on the weapon panel proves
        // that the rounds were looked up by ammunition type.
        rounds->ShopVariables.ItemIcon = roundsIcon;
        vip = &Item<GameItemBonus>("VIP 2", 20, ItemsTypes::Bonus);
        vip->BonusType = BonusTypes::VIP;
        // BonusValue is the VIP level the item grants; the notice matches it against the VipLvl of
        // a locked item.
        vip->BonusValue = 2;
        Category("Weapons", ItemsTypes::Weapon, {rifle, bat, minigun});
        Category("Ammo", ItemsTypes::PatronContainer, {rounds});
        Category("Bonuses", ItemsTypes::Bonus, {vip});

        engine::SceneObject& info = Child(*screen, "Info");
        manager = info.AddComponent<ShopInfoPanelManager>();
        // Type None makes this the fallback, used for an item whose type has no panel in
        // InfoPanelsPrefabs, such as the rounds.
        ShopInfoPanel& base = Panel<ShopInfoPanel>(info, "Default", ItemsTypes::None);
        weapons = &Panel<ShopInfoPanelWeapons>(info, "Weapons", ItemsTypes::Weapon);
        weapons->DamageSlider.Reset(Child(weapons->Owner(), "Damage").AddComponent<engine::Slider>());
        weapons->AttackSpeedSlider.Reset(Child(weapons->Owner(), "Speed").AddComponent<engine::Slider>());
        weapons->DefenceIgnorenceText.Reset(Child(weapons->Owner(), "Defence").AddComponent<engine::Text>());
        weapons->DamageTypeText.Reset(Child(weapons->Owner(), "DamageType").AddComponent<engine::Text>());
        engine::SceneObject& ammo = Child(weapons->Owner(), "Ammo");
        weapons->AmmoTypeContainer.Reset(&ammo);
        weapons->AmmoTypeText.Reset(Child(ammo, "Text").AddComponent<engine::Text>());
        weapons->AmmoTypeImage.Reset(Child(ammo, "Icon").AddComponent<engine::Image>());
        manager->DefaultInfoPanelPrefab.Reset(&base);
        manager->InfoPanelsPrefabs = {engine::Ref<ShopInfoPanel>(weapons)};
        engine::SceneObject& notice = Child(info, "Blocked");
        manager->BlockedItemPanel.Reset(&notice);
        manager->VIPImage.Reset(Child(notice, "VIP").AddComponent<engine::Image>());
        manager->LvlText.Reset(Child(notice, "Level").AddComponent<engine::Text>());
        store->Links.InfoPanelManager.Reset(manager);
        Frames(1);
        // The picture is put on the VIP item's button and not on the item, because the notice is
        // expected to show the icon of that button. The frame above has to run first so that the
        // button can be found.
        Button(20)->Icon->SetSprite(vipIcon);
    }
    // Makes a panel for one item type with the four texts the panels have in common, and leaves it
    // hidden so that a later check that it is shown means something. Controls special to a panel
    // type are linked by the caller.
    template <class T>
    T& Panel(engine::SceneObject& parent, const std::string& name, ItemsTypes type) {
        T& panel = *Child(parent, name).AddComponent<T>();
        panel.Type = type;
        // The type of `panel` depends on T, so `template` is needed for the compiler to read the
        // following < as the start of template arguments.
        panel.ItemName.Reset(Child(panel.Owner(), "Name").template AddComponent<engine::Text>());
        panel.LvlRequirement.Reset(Child(panel.Owner(), "Level").template AddComponent<engine::Text>());
        panel.VipRequirement.Reset(Child(panel.Owner(), "VIP").template AddComponent<engine::Text>());
        panel.Description.Reset(Child(panel.Owner(), "Description").template AddComponent<engine::Text>());
        panel.Owner().SetActive(false);
        return panel;
    }
    void Select(int32_t id) { store->SelectItem(Button(id)); }
    bool NoticeShown() const { return manager->BlockedItemPanel->ActiveSelf(); }

    engine::SpritePtr roundsIcon = std::make_shared<engine::Sprite>();
    engine::SpritePtr vipIcon = std::make_shared<engine::Sprite>();
    GameItemWeapon *rifle = nullptr, *bat = nullptr, *minigun = nullptr;
    GameItemAmmo* rounds = nullptr;
    GameItemBonus* vip = nullptr;
    ShopInfoPanelManager* manager = nullptr;
    ShopInfoPanelWeapons* weapons = nullptr;
};

TEST_F(InfoPanelTest, AWeaponShowsItsBarsAgainstTheCataloguesBestAndItsAmmunition) {
    // A bought item gets no locked notice, so this keeps the level and VIP rules out of this test.
    ShopManager::Give(*rifle, false);
    Select(1);
    EXPECT_TRUE(weapons->Owner().ActiveSelf());
    EXPECT_FALSE(manager->DefaultInfoPanelPrefab->Owner().ActiveSelf()) << "one panel at a time";
    EXPECT_FALSE(NoticeShown()) << "a bought weapon is not locked";
    EXPECT_EQ(weapons->ItemName->GetText(), "Rifle");
    EXPECT_FLOAT_EQ(weapons->DamageSlider->MaxValue, 50.f);
    EXPECT_FLOAT_EQ(weapons->DamageSlider->Value(), 25.f);
    // The minigun's 1 / 0.05 gives 20 and the rifle's 1 / 0.125 gives 8. The bar holds attacks a
    // second and not the delay, so a faster weapon fills more of it.
    EXPECT_FLOAT_EQ(weapons->AttackSpeedSlider->MaxValue, 20.f) << "attacks a second of the fastest weapon";
    EXPECT_FLOAT_EQ(weapons->AttackSpeedSlider->Value(), 8.f);
    EXPECT_EQ(weapons->DefenceIgnorenceText->GetText(), "Defence Ignorence: 25%");
    EXPECT_EQ(weapons->DamageTypeText->GetText(), "DamageType: Bullet");
    EXPECT_TRUE(weapons->AmmoTypeContainer->ActiveSelf());
    EXPECT_EQ(weapons->AmmoTypeText->GetText(), "mm9");
    EXPECT_EQ(weapons->AmmoTypeImage->GetSprite(), roundsIcon);

    weapons->JumpToAmmoBuying();
    // The rifle and the rounds share mm9, which is how the jump finds button 10.
    EXPECT_EQ(store->currentItem.Get(), Button(10));
    EXPECT_FALSE(weapons->Owner().ActiveSelf()) << "the ammunition has no panel of its own";
    EXPECT_EQ(manager->DefaultInfoPanelPrefab->ItemName->GetText(), "Rounds");

    Select(2);
    EXPECT_FALSE(weapons->AmmoTypeContainer->ActiveSelf()) << "a melee weapon has no ammunition";
    EXPECT_FLOAT_EQ(weapons->DamageSlider->Value(), 30.f);
}

// A best of 0 (an empty catalogue, a weapon without a delay) gives an empty or a full bar.
TEST_F(InfoPanelTest, BarsWithoutABestAreEmptyOrFullNeverUndefined) {
    struct Case {
        const char* what;
        float max, value, expected;
    };
    // Dividing by a delay of 0 gives infinity. Against an infinite best, the 2 attacks a second of
    // a 0.5 delay read as 0, while infinity against infinity, which has no defined quotient, reads
    // as 1. An infinite value on a bar of 20 stops at 20, and a value that is not a number becomes
    // 0.
    for (Case c : {Case{"no best damage", 0.f, 0.f, 0.f}, Case{"no fastest weapon", 1.f / 0.f, 1.f / 0.5f, 0.f},
                   Case{"neither has a delay", 1.f / 0.f, 1.f / 0.f, 1.f}, Case{"a weapon without delay", 20.f, 1.f / 0.f, 20.f},
                   Case{"undefined value", 10.f, std::nanf(""), 0.f}}) {
        engine::Slider& bar = *Child(*screen, c.what).AddComponent<engine::Slider>();
        SetBar(&bar, c.max, c.value);
        EXPECT_FLOAT_EQ(bar.Value(), c.expected) << c.what;
        // Checked apart from the value, because a bar whose value is a plain 0 can still divide 0
        // by 0 when its best is 0.
        EXPECT_FALSE(std::isnan(bar.NormalizedValue())) << c.what;
    }
    StatViewVehicles& row = *Child(*screen, "Row").AddComponent<StatViewVehicles>();
    row.fillImage.Reset(row.Owner().AddComponent<engine::Image>());
    row.value.Reset(Child(row.Owner(), "Value").AddComponent<engine::Text>());
    row.SetMaxAmount(0.f);
    // With a full amount of 0 there is nothing to divide by, so the sign decides: 5 fills the row,
    // 0 and -1 leave it empty. Naming std::pair on the first entry fixes the type for the whole
    // list.
    for (auto [value, fill] : {std::pair{5.f, 1.f}, {0.f, 0.f}, {-1.f, 0.f}}) {
        row.SetValue(value);
        EXPECT_FLOAT_EQ(row.fillImage->FillAmount(), fill) << value;
    }
    row.SetMaxAmount(200.f);
    row.SetValue(50.f);
    // 50 of 200 is a quarter, the ordinary case after the full amount has been changed on the same
    // row.
    EXPECT_FLOAT_EQ(row.fillImage->FillAmount(), 0.25f);
    EXPECT_EQ(row.value->GetText(), "50");
}

TEST_F(InfoPanelTest, ALockedItemShowsTheLevelItNeedsAndTheVipItemThatUnlocksIt) {
    PlayerInfoManager::SetLevel(7);
    // The player is at level 7, three short, while the VIP side stays satisfied, so the two
    // colours must be decided separately.
    rifle->ShopVariables.playerLvl = 10;
    Select(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(manager->LvlText->GetText(), "10");
    EXPECT_EQ(weapons->LvlRequirement->GetColor(), manager->ReqNotSatisfiedColor);
    EXPECT_EQ(weapons->VipRequirement->GetColor(), manager->ReqSatisfiedColor);
    EXPECT_FALSE(manager->VIPImage->Owner().ActiveSelf());

    rifle->ShopVariables.playerLvl = 1;
    // Level 2 matches the BonusValue of the "VIP 2" item, so the notice has a button to take its
    // picture from and to jump to.
    bat->ShopVariables.VipLvl = 2;
    Select(2);
    EXPECT_TRUE(NoticeShown());
    ASSERT_TRUE(manager->VIPImage->Owner().ActiveSelf());
    EXPECT_EQ(manager->VIPImage->GetSprite(), vipIcon);
    EXPECT_EQ(weapons->VipRequirement->GetColor(), manager->ReqNotSatisfiedColor);
    manager->JumpToVIP();
    EXPECT_EQ(store->currentItem.Get(), Button(20));

    // No VIP item of the level in the store: logged, and nothing to point to.
    minigun->ShopVariables.VipLvl = 3;
    engine::LogCapture log;
    // The only VIP item grants level 2, so the search for level 3 finds nothing.
    Select(3);
    EXPECT_TRUE(log.Contains("no VIP item of level 3"));
    EXPECT_FALSE(NoticeShown());
    manager->JumpToVIP();
    // The notice before this one pointed to button 20; staying on 3 shows that the earlier VIP
    // item is not kept as the place to jump to.
    EXPECT_EQ(store->currentItem.Get(), Button(3)) << "the jump goes nowhere";
}

TEST_F(InfoPanelTest, APowerUpsTimeBarHoldsEveryBoughtUnitAndAVehicleListsItsRows) {
    engine::SceneObject& info = manager->Owner();
    // This panel is not in the manager's list, so the test fills it by calling ShowInfo itself.
    auto& powerUps = Panel<ShopInfoPanelPowerUp>(info, "PowerUps", ItemsTypes::PowerUp);
    powerUps.RemainingTimeSlider.Reset(Child(powerUps.Owner(), "Time").AddComponent<engine::Slider>());
    powerUps.RemainingCooldownSlider.Reset(Child(powerUps.Owner(), "Cooldown").AddComponent<engine::Slider>());
    auto& powerUp = Item<GameItemPowerUp>("Double damage", 30, ItemsTypes::PowerUp);
    powerUp.ShopVariables.MaxAmount = 0;
    // One purchase gives two units of 60 each, so the full bar is 2 × 60 = 120.
    powerUp.ShopVariables.PerStackAmount = 2;
    powerUp.Duration = 60;
    ShopManager::Give(powerUp, false);
    // More than the 60 of a single unit, so a bar sized for one unit could not show it.
    powerUp.RemainingDuration = 90;
    powerUps.ShowInfo(&powerUp);
    EXPECT_FLOAT_EQ(powerUps.RemainingTimeSlider->MaxValue, 120.f);
    EXPECT_FLOAT_EQ(powerUps.RemainingTimeSlider->Value(), 90.f);
    EXPECT_FLOAT_EQ(powerUps.RemainingCooldownSlider->MaxValue, 600.f);

    auto& vehicles = Panel<ShopInfoPanelVehicles>(info, "Vehicles", ItemsTypes::Vehicle);
    engine::SceneObject& holder = Child(vehicles.Owner(), "Rows");
    vehicles.statViewHolder.Reset(&holder);
    // The row template sits beside the holder and not inside it, so the count of children below
    // covers only the rows made for the vehicle.
    StatViewVehicles& rowTemplate = *Child(vehicles.Owner(), "RowTemplate").AddComponent<StatViewVehicles>();
    rowTemplate.fillImage.Reset(rowTemplate.Owner().AddComponent<engine::Image>());
    // The full amount for a stat without a best value in the catalogue: the stamina of 4 fills 4 /
    // 10 = 0.4 of its row.
    rowTemplate.fillImageMaxValue = 10.f;
    rowTemplate.nameStat.Reset(rowTemplate.Owner().AddComponent<engine::Text>());
    rowTemplate.Owner().SetActive(false);
    vehicles.statViewPrefab.Reset(&rowTemplate);
    auto& names = *Child(vehicles.Owner(), "Names").AddComponent<StatIconList>();
    // Only the top speed has a display name here, and the row shows it in capitals. Stamina has no
    // entry, yet its row must still appear.
    names.m_Details = {{nullptr, StatsList::DrivingMaxSpeed, "Top speed"}};
    vehicles.statDefinitions.Reset(&names);
    auto& sedan = Item<GameItemVehicle>("Sedan", 40, ItemsTypes::Vehicle);
    sedan.StatAttributes = {{StatsList::DrivingMaxSpeed, 90.f}, {StatsList::Stamina, 4.f}};
    // The best speed is set by hand, since the sedan is put into no category. Its 90 of 180 fills
    // half the row.
    GameItemVehicle::maxSpeed = 180.f;
    // Shown twice with no frame in between, so the first two rows must leave the holder at once;
    // otherwise four would be counted.
    for (int twice = 0; twice < 2; ++twice) vehicles.ShowInfo(&sedan);
    ASSERT_EQ(holder.GetTransform().ChildCount(), 2) << "the rows of the vehicle shown before are gone";
    // The rows follow the order of StatAttributes, so child 0 is the speed and child 1 the
    // stamina.
    auto* speed = holder.GetTransform().Child(0)->Owner().GetComponent<StatViewVehicles>();
    auto* other = holder.GetTransform().Child(1)->Owner().GetComponent<StatViewVehicles>();
    EXPECT_FLOAT_EQ(speed->fillImage->FillAmount(), 0.5f);
    EXPECT_EQ(speed->nameStat->GetText(), "TOP SPEED");
    EXPECT_FLOAT_EQ(other->fillImage->FillAmount(), 0.4f) << "scaled by the template's full bar";
}

}  // namespace
