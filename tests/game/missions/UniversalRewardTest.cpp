// What a reward pays and the lines it logs, with and without a VIP level.

#include <gtest/gtest.h>

#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/ShopManager.h"
#include "QwestWorld.h"

using namespace game;

namespace {

// Adds nothing to the shared world fixture. It only gives these tests a suite name of their own,
// so info, panel, world and LogLines() come from the base.
class UniversalRewardTest : public qwest_test::QwestWorld {};

// With a VIP level of 2 the bonus on 100 money is 100 × 2 × 10 % = 20, and on 50 experience it is
// 50 × 2 × 20 % = 20, hence 120 and 70. The gem line carries the 20 as well, while the gem balance
// is expected to stay at 100, so the text and the balance are checked apart.
TEST_F(UniversalRewardTest, GemsAreExactAtAnyVipLevelMoneyAndExperienceGetTheVipBonus) {
    struct Case {
        bool inGems;
        int32_t vip;
        int32_t money, gems, experience;
        const char* line;
    };
    // The money multiplier is 10 % and experience's 20 % per VIP level.
    const Case cases[] = {
        {true, 0, 0, 100, 50, "+100 Gems"},
        {true, 2, 0, 100, 70, "+100 + 20 Gems"},
        {false, 0, 100, 0, 50, "100$"},
        {false, 2, 120, 0, 70, "100 + 20$"},
    };
    for (const Case& c : cases) {
        // The player's values carry over from case to case. Without zeroing them, the second gem
        // case would find 200 gems instead of 100.
        info->SetInfoValue(PlayerInfoType::VipLvL, c.vip);
        info->SetInfoValue(PlayerInfoType::Money, 0);
        info->SetInfoValue(PlayerInfoType::Gems, 0);
        info->SetInfoValue(PlayerInfoType::Experience, 0);
        UniversalReward reward;
        reward.MoneyReward = 100;
        reward.RewardInGems = c.inGems;
        reward.ExperienceReward = 50;
        reward.GiveReward();
        EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), c.money) << c.line;
        EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Gems), c.gems) << c.line;
        EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Experience), c.experience) << c.line;
        // Only the newest line is compared, so lines left by earlier cases do not matter.
        EXPECT_EQ(LogLines().back(), c.line);
    }
}

TEST_F(UniversalRewardTest, AWeaponAlreadyOwnedGivesAmmunitionAndAnUnknownItemNothing) {
    ShopManager::LoadBI();
    engine::SceneObject& items = world->CreateObject("Items");
    auto* catalogue = items.AddComponent<ItemsManager>();
    engine::SceneObject& gunObject = world->CreateObject("Gun");
    auto* gun = gunObject.AddComponent<RangedWeapon>();
    // The calibre is the link between the two items: the pistol points at this gun, and the rounds
    // below carry the same AmmoType.
    gun->AmmoType = AmmoTypes::mm9;
    gunObject.SetActive(false);
    engine::SceneObject& weaponObject = world->CreateObject("Pistol");
    weaponObject.GetTransform().SetParent(&items.GetTransform(), false);
    auto* pistol = weaponObject.AddComponent<GameItemWeapon>();
    pistol->ID = 30;
    pistol->Type = ItemsTypes::Weapon;
    pistol->ShopVariables.Name = "Pistol";
    pistol->Weapon.Reset(gun);
    engine::SceneObject& roundsObject = world->CreateObject("Rounds");
    roundsObject.GetTransform().SetParent(&items.GetTransform(), false);
    auto* rounds = roundsObject.AddComponent<GameItemAmmo>();
    rounds->ID = 60;
    rounds->Type = ItemsTypes::PatronContainer;
    rounds->AmmoType = AmmoTypes::mm9;
    rounds->ShopVariables.PerStackAmount = 30;
    // Init comes after both items hang under the catalogue's object with their IDs and types set.
    catalogue->Init();
    auto* ammo = world->CreateObject("Ammo").AddComponent<AmmoManager>();
    // The container has to exist before the rewards, because the checks below dereference what
    // GetContainer returns.
    ammo->CreateContainer(rounds);

    UniversalReward reward;
    reward.ItemRewardID = 30;
    ASSERT_TRUE(reward.IsHaveReward());
    reward.GiveReward();
    EXPECT_TRUE(ShopManager::BoughtAlredy(*pistol)) << "given through the store";
    EXPECT_EQ(LogLines().back(), "Pistol");
    // Read after the first reward, so any rounds that came with the pistol itself stay out of the
    // difference. The same reward given again meets an owned weapon and adds one PerStackAmount,
    // 30.
    const int32_t before = ammo->GetContainer(AmmoTypes::mm9)->AmmoCount();
    reward.GiveReward();
    EXPECT_EQ(ammo->GetContainer(AmmoTypes::mm9)->AmmoCount(), before + 30) << "owned: a stack of its rounds";

    UniversalReward unknown;
    unknown.ItemRewardID = 999;
    EXPECT_FALSE(unknown.IsHaveReward());
    // The number of lines is compared, not the last line, because the last one would still be
    // there from the earlier reward.
    const size_t lines = LogLines().size();
    unknown.GiveReward();
    EXPECT_EQ(LogLines().size(), lines) << "no item line";
}

TEST_F(UniversalRewardTest, ARewardWithNothingToGiveShowsNoPanelAndDoesNotPause) {
    UniversalReward nothing;
    nothing.ItemRewardID = 12345;
    panel->ShowCompletedQwestInfo("Mission complete", nothing);
    EXPECT_FALSE(panel->rewardShow);
    EXPECT_FALSE(GameplayUtils::AnyPause());

    UniversalReward respect;
    // Only the sign reaches the panel: 2 gives a plus line and -1 a minus line, without the
    // amounts.
    respect.RelationRewards = {{Faction::Police, 2.f}, {Faction::Gang, -1.f}};
    panel->ShowCompletedQwestInfo("Mission complete", respect);
    std::vector<std::string> lines;
    for (engine::Transform* line : panel->ContentContainer->GetTransform().Children())
        lines.push_back(line->Owner().GetComponent<engine::Text>()->GetText());
    // Comparing whole vectors also fixes the order and the number of the lines, so an extra money
    // or item line would fail here.
    EXPECT_EQ(lines, (std::vector<std::string>{"+Police respect", "-Gang respect"}));
    EXPECT_TRUE(GameplayUtils::IsPausedBy(QwestCompletePanel::PauseToken));
    // Another owner's resume does not free play while the panel shows.
    GameplayUtils::ResumeGame("Someone");
    Frames(1);
    EXPECT_TRUE(GameplayUtils::AnyPause());
    panel->HideQwestInfo();
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

}  // namespace
