// Bringing an older version's progress over: the old weapons valued as money, the old
// progress wiped, money and experience given back at the rates with the upgrade points kept,
// once per version mark, and nothing of the old store or loadout written back afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SyncStoredData.h"
#include "tests/game/progress/ProgressTest.h"

using namespace game;

namespace {

class SyncStoredDataTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        PlayerStoreProfile::CurrentLoadout = Loadout();
    }
    void TearDown() override {
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        PlayerStoreProfile::CurrentLoadout = Loadout();
        ProgressTest::TearDown();
    }

    // What an older version left: money 1000, experience 5000, 7 upgrade points, two weapons
    // held and one not, a bought item and a weapon in the loadout.
    static void WriteOldSave() {
        Put(Key(PlayerInfoType::Money), StoredInt(1000));
        Put(Key(PlayerInfoType::Experience), StoredInt(5000));
        Put(Key(PlayerInfoType::UpgradePoints), StoredInt(7));
        Put("Glock", Bool(true));
        Put("Ak74", Bool(true));
        Put("Uzi", Bool(false));
        BaseProfile::StoreArray<int32_t>({41}, ShopManager::BoughtItemsKeys);
        BaseProfile::StoreArray<int32_t>({1}, ShopManager::BoughtItemsValues);
        Loadout old;
        old.Weapons["WeaponSlot0"] = 41;
        BaseProfile::StoreValue<Loadout>(old, PlayerStoreProfile::LoadoutKey);
    }
    static std::string Bool(bool value) {
        return std::string("{\"$content\":") + (value ? "true" : "false") + ",\"$type\":\"System.Boolean\"}";
    }

    // The game scene coming up: the player's values, the store's tables and the loadout read,
    // then the sync.
    SyncStoredData& StartGame(bool work = true, const char* version = "v2") {
        MakeInfoManager();
        ShopManager::LoadBI();
        PlayerStoreProfile::LoadLoadout();
        engine::SceneObject& o = world->CreateObject("Sync");
        o.SetActive(false);
        SyncStoredData& sync = *o.AddComponent<SyncStoredData>();
        sync.work = work;
        sync.VersionKey = version;
        sync.MoneyExchangeRate = 0.5f;
        sync.ExpExchangeRate = 0.1f;
        engine::SceneObject& panel = world->CreateObject("Panel");
        sync.Panel.Reset(&panel);
        sync.debug.Reset(panel.AddComponent<engine::Text>());
        o.SetActive(true);
        Frames(1);
        return sync;
    }
    static std::string Report(const SyncStoredData& sync) { return sync.debug.Get()->GetText(); }
    static std::string Mark() { return engine::Preferences().GetString(SyncStoredData::VersionPreference, "<none>"); }
};

TEST_F(SyncStoredDataTest, AnOldSaveIsConvertedOnceAndTheMarkStored) {
    WriteOldSave();
    SyncStoredData& sync = StartGame();
    EXPECT_EQ(sync.WeaponsNames.size(), 30u);
    EXPECT_EQ(sync.currentMoney, 7000) << "1000 and two weapons at 3000";
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
    EXPECT_EQ(PlayerInfoManager::Experience(), 500);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 7);
    EXPECT_EQ(Mark(), "v2");
    EXPECT_EQ(Report(sync), "old money 7000, new money 3500 \n old exp 5000, new exp 500");
    EXPECT_FALSE(BaseProfile::HasKey("Glock")) << "the old weapons go with the reset";

    // The store and the loadout in memory agree with the store: a later save writes no old item.
    EXPECT_TRUE(ShopManager::BoughtItemsCoins().Entries().empty());
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.empty());
    ShopManager::SaveBI();
    PlayerStoreProfile::SaveLoadout();
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(ShopManager::BoughtItemsKeys), std::nullopt);
    EXPECT_FALSE(ShopManager::BoughtAlredy(41));

    EXPECT_TRUE(sync.Panel->ActiveSelf());
    Frames(int(SyncStoredData::PanelSeconds * 60) + 5);
    EXPECT_FALSE(sync.Panel->ActiveSelf()) << "the report hides itself";

    // What reached the file, and a second start that converts nothing.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ShopManager::BoughtItemsCoins().Clear();
    SyncStoredData& again = StartGame();
    EXPECT_EQ(Report(again), SyncStoredData::ActualKeyMessage);
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
    EXPECT_EQ(PlayerInfoManager::Experience(), 500);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 7);
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.empty());
    EXPECT_FALSE(ShopManager::BoughtAlredy(41));
}

TEST_F(SyncStoredDataTest, AFreshInstallIsMarkedAtOnceSoLaterProgressIsNeverConverted) {
    SyncStoredData& sync = StartGame();
    EXPECT_EQ(Mark(), "v2");
    EXPECT_EQ(Report(sync), "");
    EXPECT_FALSE(BaseProfile::HasKey("Glock")) << "reading an absent old weapon writes nothing";
    EXPECT_FALSE(BaseProfile::HasKey("Fists"));

    PlayerInfoManager::SetMoney(2000);
    PlayerInfoManager::Checked().SaveAllInfoValues();
    ASSERT_NO_FATAL_FAILURE(Restart());
    StartGame();
    EXPECT_EQ(PlayerInfoManager::Money(), 2000);

    // A new version's mark arms the conversion again.
    ASSERT_NO_FATAL_FAILURE(Restart());
    StartGame(true, "v3");
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_EQ(Mark(), "v3");
}

TEST_F(SyncStoredDataTest, WithoutWorkNothingHappensAtAll) {
    WriteOldSave();
    SyncStoredData& sync = StartGame(false);
    Frames(int(SyncStoredData::PanelSeconds * 60) + 5);
    EXPECT_EQ(Mark(), "<none>");
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_TRUE(BaseProfile::HasKey("Glock"));
    EXPECT_TRUE(sync.Panel->ActiveSelf()) << "the panel is not the component's to hide";
}

TEST(SyncStoredDataExchange, TruncatesTowardZeroWithinThirtyTwoBits) {
    struct Case {
        int32_t old;
        float rate;
        int32_t expected;
    };
    const Case cases[] = {{1001, 0.5f, 500},
                          {5000, 0.1f, 500},
                          {7000, 0.5f, 3500},
                          {-3, 0.5f, -1},
                          {2000000000, 4.f, std::numeric_limits<int32_t>::max()},
                          {-2000000000, 4.f, std::numeric_limits<int32_t>::min()},
                          {10, std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(SyncStoredData::Exchange(c.old, c.rate), c.expected) << c.old << " x " << c.rate;
}

}  // namespace
