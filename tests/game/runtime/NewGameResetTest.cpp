// The new-game reset: what it clears, what survives, and that it all reaches the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SaveStoreFixture.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// StoreAPlayedGame and ExpectANewGame belong together: the second expects exact values written by
// the first, so a change to a stored number has to be made in both. The expectations read through
// the current store, which lets them run straight after a reset and again after reopening the
// file.
class NewGameResetTest : public testing::SaveStoreTest {
protected:
    // A played game: progress of every kind, settings, and keys of other owners.
    void StoreAPlayedGame() {
        for (const char* stat : {"none", "Health", "Stamina", "CarHealth"}) BaseProfile::StoreValue(int32_t(3), stat);
        for (const char* weapon : {"SuperKick", "Fists", "Glock", "PlasmaBlades"}) BaseProfile::StoreValue(true, weapon);
        BaseProfile::StoreValue(int32_t(4), "QwestStatus");
        BaseProfile::StoreValue(int32_t(2), "QwestArrow");
        BaseProfile::SetSkipTraining(true);
        BaseProfile::StoreArray(std::vector<std::string>{"Jump", "Fire"}, "CompletedTrainingsArray");
        for (const char* key : {"BoughtItemsKeys", "BoughtItemsValues", "GemsBoughtItemsKeys", "GemsBoughtItemsValues"})
            BaseProfile::StoreArray(std::vector<int32_t>{7, 9}, key);
        // The loadout is a single JSON string and is written straight to the preferences, not
        // through BaseProfile.
        engine::Preferences().SetString("Loadout", R"({"Weapons":{"WeaponSlot0":7},"$type":"Loadout"})");
        BaseProfile::StoreArray(std::vector<int32_t>{3}, "PlayerRelationsFactions");
        BaseProfile::StoreArray(std::vector<float>{-4.f}, "PlayerRelationsValues");
        // Gems held (3) and gems ever received (40) differ on purpose of the check: after the
        // reset the player must hold 40, which can't be mistaken for the old amount.
        const std::pair<const char*, int32_t> info[] = {
            {"MoneyPlayerInfo", 5000}, {"GemsPlayerInfo", 3},  {"ExperiencePlayerInfo", 700},
            {"LvLPlayerInfo", 12},     {"VipLvLPlayerInfo", 2}, {"UpgradePointsPlayerInfo", 4},
            {"AllReceivedGemsPlayerInfo", 40}, {"TotalReceivedMoneyPlayerInfo", 9000},
            {"TotalSpentMoneyPlayerInfo", 4000}, {"TotalTimeInGamePlayerInfo", 77}};
        for (const auto& [key, value] : info) BaseProfile::StoreValue(value, key);

        // From here on come the values that must survive. The fractions and 300 are exact in a
        // float, so they can be compared with EXPECT_EQ after a round trip.
        BaseProfile::SetSoundVolume(0.25f);
        BaseProfile::SetMusicVolume(0.5f);
        BaseProfile::StoreValue(int32_t(8), "QualityLevel");
        BaseProfile::StoreValue(300.f, "FarClipPlane");
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(int32_t(6), "Collections");
        engine::Preferences().SetInt("FirstTimeCheck", 3);
        engine::Preferences().SetInt("Slot4", 1);
        // The played game is put in the file before the reset, so old values would show up after
        // reopening if the reset failed to reach the file.
        engine::Preferences().Flush();
    }

    void ExpectANewGame() {
        // Names with an index, such as BoughtItemsKeys0, must be absent too, besides the array
        // names checked further down.
        for (const char* gone : {"none", "Health", "Stamina", "CarHealth", "SuperKick", "Fists", "Glock", "PlasmaBlades",
                                 "QwestStatus", "QwestArrow", "Loadout", "CompletedTrainingsArray0", "BoughtItemsKeys0",
                                 "GemsBoughtItemsKeys1", "PlayerRelationsFactions0", "PlayerRelationsValues0"})
            EXPECT_FALSE(BaseProfile::HasKey(gone)) << gone;
        // The played game set this to true, so false shows that it was cleared.
        EXPECT_FALSE(BaseProfile::SkipTraining());
        for (const char* cleared : {"CompletedTrainingsArray", "BoughtItemsKeys", "GemsBoughtItemsKeys",
                                    "PlayerRelationsFactions", "PlayerRelationsValues"})
            EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(cleared), std::nullopt) << cleared;
        // The values arrays of the store stay; without keys they are never paired again.
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsValues"), (std::vector<int32_t>{7, 9}));

        // Player values: cleared except the lifetime totals; the gems are every gem received.
        EXPECT_EQ(BaseProfile::GetValue<int32_t>("GemsPlayerInfo"), 40);
        // The keys themselves must be gone; a stored 0 would fail here.
        for (const char* gone : {"MoneyPlayerInfo", "ExperiencePlayerInfo", "LvLPlayerInfo", "VipLvLPlayerInfo",
                                 "UpgradePointsPlayerInfo"})
            EXPECT_FALSE(BaseProfile::HasKey(gone)) << gone;
        const std::pair<const char*, int32_t> kept[] = {{"AllReceivedGemsPlayerInfo", 40},
                                                        {"TotalReceivedMoneyPlayerInfo", 9000},
                                                        {"TotalSpentMoneyPlayerInfo", 4000},
                                                        {"TotalTimeInGamePlayerInfo", 77}};
        // The four lifetime totals keep the very numbers StoreAPlayedGame wrote.
        for (const auto& [key, value] : kept) EXPECT_EQ(BaseProfile::GetValue<int32_t>(key), value) << key;

        // Settings and keys of other owners survive.
        EXPECT_EQ(BaseProfile::SoundVolume(), 0.25f);
        EXPECT_EQ(BaseProfile::MusicVolume(), 0.5f);
        EXPECT_EQ(BaseProfile::GetValue<int32_t>("QualityLevel"), 8);
        EXPECT_EQ(BaseProfile::GetValue<float>("FarClipPlane"), 300.f);
        EXPECT_TRUE(BaseProfile::GetValue<bool>("PerformanceDetected"));
        EXPECT_EQ(BaseProfile::GetValue<int32_t>("Collections"), 6);
        EXPECT_EQ(engine::Preferences().GetInt("FirstTimeCheck"), 3);
        EXPECT_EQ(engine::Preferences().GetInt("Slot4"), 1);
    }
};

TEST_F(NewGameResetTest, ProgressIsClearedAndSettingsSurvive) {
    StoreAPlayedGame();
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    ExpectANewGame();
}

TEST_F(NewGameResetTest, TheWholeResetReachesTheFile) {
    StoreAPlayedGame();
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // Checked before Reopen, so that a write made while reopening can't hide changes the reset
    // left pending.
    EXPECT_EQ(engine::Preferences().PendingChanges(), 0u);
    Reopen();
    ExpectANewGame();
}

// The live values need a world to hold the component, so this fixture builds on WorldTest and the
// test opens its own preferences file.
class NewGameResetWorldTest : public testing_support::WorldTest {};

TEST_F(NewGameResetWorldTest, TheLivePlayerValuesStartOver) {
    const std::string path = dataDir + "/preferences.db";
    ASSERT_TRUE(engine::Preferences().Open(path));
    // The values are stored before the component is created, because the manager is expected to
    // start with them: 5000 money is read back before the reset.
    BaseProfile::StoreValue(int32_t(5000), "MoneyPlayerInfo");
    BaseProfile::StoreValue(int32_t(12), "LvLPlayerInfo");
    BaseProfile::StoreValue(int32_t(40), "AllReceivedGemsPlayerInfo");
    world->CreateObject("Player values").AddComponent<PlayerInfoManager>();
    ASSERT_NE(PlayerInfoManager::Instance(), nullptr);
    EXPECT_EQ(PlayerInfoManager::Instance()->GetInfoValue(PlayerInfoType::Money), 5000);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // The reset must reach the values held in memory, not just the stored ones. Money goes from
    // 5000 to 0, the level from 12 to its starting value 1, and gems are refilled from the 40 ever
    // received.
    PlayerInfoManager& values = *PlayerInfoManager::Instance();
    EXPECT_EQ(values.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(values.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(values.GetInfoValue(PlayerInfoType::Gems), 40);
    EXPECT_EQ(values.GetInfoValue(PlayerInfoType::AllReceivedGems), 40);
    // The preferences are global while the file lies in this test's data directory, so the store
    // is closed before the test ends.
    engine::Preferences().Close();
}

}  // namespace
}  // namespace game
