/*
 * Checks how the player's loadout is built, keyed, saved under the "Loadout" preference and read
 * back. The tests work on one shared static record, PlayerStoreProfile::CurrentLoadout: they
 * change it, save it, and load it again, then compare both the record and what was logged. Tests
 * that must prove a value came from the store put a new Loadout into the record between the save
 * and the load. Loading never leaves the game without a usable record here: missing, damaged,
 * partial and oddly sized data each end in a full set of slots. The last test stands apart and
 * covers the analytics log line and the starting remote values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/Loadout.h"
#include "game/shell/PlayerStoreProfile.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class LoadoutTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // store that did not open.
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        // The record is static and outlives each test's world. Without this reset, a weapon or hat
        // set by one test would still be there in the next.
        PlayerStoreProfile::CurrentLoadout = Loadout();
    }
    void TearDown() override {
        // The world goes down while the store is still open, so anything its teardown may read or
        // write there still finds it.
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
};

TEST_F(LoadoutTest, ANewRecordHasEveryBodySlotEmptyAndNoWeapons) {
    const Loadout fresh;
    EXPECT_TRUE(fresh.Weapons.empty());
    EXPECT_EQ(fresh.Skin.size(), 23u);
    EXPECT_EQ(fresh.Skin.at("UpperLegsID"), 0);
    EXPECT_EQ(fresh.Skin.at("ExternalFootsID"), 0);
    EXPECT_EQ(fresh.ActiveSuperpowers.size(), 3u);
    EXPECT_EQ(fresh.PasiveSuperpowers.size(), 5u);
}

TEST_F(LoadoutTest, WeaponSlotKeysGoBothWays) {
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(0), "WeaponSlot0");
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(12), "WeaponSlot12");
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlot12"), 12);
    // The number must fill the whole rest of the key. "WeaponSlot3a" gives -1 and not 3, which a
    // plain std::stoi on the tail would return because it stops at the first character that is no
    // digit.
    for (const char* bad : {"WeaponSlot", "WeaponSlotX", "Weapon3", "WeaponSlot3a", ""})
        EXPECT_EQ(Loadout::WeaponSlotFromKey(bad), -1) << bad;
}

// A first start finds nothing stored: the warning alone (no load error), a new record, and
// nothing stored until the first change.
TEST_F(LoadoutTest, AFirstStartMakesANewRecordAndStoresNothing) {
    // A hat is put on first so that the 0 checked below proves loading replaced the record in
    // memory, instead of leaving it as it was.
    PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = 3;
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cant find saved loadout. Creating new one."));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 0);
    EXPECT_FALSE(engine::Preferences().HasKey("Loadout"));
}

TEST_F(LoadoutTest, TheLoadoutIsSavedWholeAndADamagedOneStartsAfresh) {
    PlayerStoreProfile::CurrentLoadout.Weapons["WeaponSlot1"] = 42;
    PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = 7;
    // Index 4 is the last of the five passive slots, so a list cut short on the way through the
    // store would be noticed.
    PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers[4] = 9;
    PlayerStoreProfile::SaveLoadout();
    const std::string stored = engine::Preferences().GetString("Loadout");
    // With the record wiped, the 42, 7 and 9 expected below can only come from the stored text.
    PlayerStoreProfile::CurrentLoadout = Loadout();
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 42);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 7);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers[4], 9);

    // The first value is the real saved text cut in half, the second an array that never closes.
    // Damage is handled like a missing record: the same warning, then a new loadout. The first
    // round still has weapon 42 in memory from the load above, so it is the one that proves the
    // old record is dropped.
    for (const std::string& damaged : {stored.substr(0, stored.size() / 2), std::string("[1,2"), std::string("")}) {
        engine::Preferences().SetString("Loadout", damaged);
        engine::LogCapture log;
        PlayerStoreProfile::LoadLoadout();
        EXPECT_TRUE(log.Contains("Cant find saved loadout. Creating new one.")) << damaged;
        EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.empty());
        // The unreadable value stays until the next save.
        EXPECT_EQ(engine::Preferences().GetString("Loadout"), damaged);
    }
}

// A stored record without some body slots has them back, empty, with a warning; the new-game
// clear empties the record in memory as well, so the next change saves nothing of the old game.
TEST_F(LoadoutTest, MissingBodySlotsAreFilledAndAClearEmptiesTheRecordInMemory) {
    PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = 7;
    // Two of the 23 slots are removed before the save, so 21 are stored and the warning must name
    // 2. Filling the gaps must leave the stored slots alone, which is why the hat's 7 is checked
    // as well.
    PlayerStoreProfile::CurrentLoadout.Skin.erase("BodyID");
    PlayerStoreProfile::CurrentLoadout.Skin.erase("RightToeID");
    PlayerStoreProfile::SaveLoadout();
    PlayerStoreProfile::CurrentLoadout = Loadout();
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the stored loadout lacks 2 body slots; they start empty"));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.size(), 23u);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("BodyID"), 0);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 7);

    // Gives the record a weapon beside the hat that was just loaded, so the clear has something to
    // empty in memory and not only in the store.
    PlayerStoreProfile::CurrentLoadout.Weapons["WeaponSlot1"] = 42;
    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(engine::Preferences().HasKey("Loadout"));
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.empty());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 0);
}

// Every body slot has its key (two named apart from their slot), and the keys lead back; a new
// record's values are its 23 empty body slots.
TEST_F(LoadoutTest, BodySlotKeysGoBothWaysAndANewRecordHoldsTwentyThreeZeros) {
    EXPECT_EQ(Loadout::KeyFromSkinSlot.size(), 23u);
    EXPECT_EQ(Loadout::KeyFromSkinSlot.at(SkinSlot::Thighs), "UpperLegsID");
    EXPECT_EQ(Loadout::KeyFromSkinSlot.at(SkinSlot::Shins), "LowerLegsID");
    EXPECT_EQ(Loadout::KeyFromSkinSlot.at(SkinSlot::Hat), "HatID");
    const Loadout fresh;
    // Walks the slot-to-key table and looks each key up in the opposite table, so a key added to
    // one but not the other, or paired with a different slot, fails here with its name.
    for (const auto& [slot, key] : Loadout::KeyFromSkinSlot) {
        EXPECT_EQ(Loadout::SkinSlotFromKey.at(key), slot) << key;
        EXPECT_EQ(fresh.Skin.count(key), 1u) << key;
    }
    // The ability slots are not part of AllValues: with the 3 active and 5 passive ones a new
    // record would give 31 zeros, not 23.
    EXPECT_EQ(fresh.AllValues(), std::vector<int32_t>(23, 0));

    Loadout worn;
    // The values are set out of slot order, with the weapon in the middle, so the positions below
    // must come from the record's order and not from the order of assignment. One weapon after 23
    // body slots makes 24 values.
    worn.Skin["HatID"] = 5;
    worn.Weapons["WeaponSlot2"] = 9;
    worn.Skin["ExternalFootsID"] = 7;
    worn.Skin["FaceID"] = 3;
    const std::vector<int32_t> values = worn.AllValues();
    // This has to be an ASSERT: the lines below index up to 22, which would read past the end of a
    // shorter vector.
    ASSERT_EQ(values.size(), 24u);
    EXPECT_EQ(values[1], 3) << "FaceID is the second body slot";
    EXPECT_EQ(values[9], 5) << "HatID is the tenth body slot";
    EXPECT_EQ(values[22], 7) << "ExternalFootsID is the last body slot";
    EXPECT_EQ(values.back(), 9) << "weapons come after the body slots";
}

// The body slots are kept, stored and read back in the record's own order, not by name.
TEST_F(LoadoutTest, BodySlotsKeepTheRecordsOrderThroughASave) {
    const std::vector<std::string> order = {
        "HeadID",         "FaceID",          "BodyID",       "ArmsID",        "ForearmsID",     "HandsID",
        "UpperLegsID",    "LowerLegsID",     "FootsID",      "HatID",         "GlassID",        "MaskID",
        "LeftBraceletID", "RightBraceletID", "LeftHuckleID", "RightHuckleID", "LeftPalmID",     "RightPalmID",
        "LeftToeID",      "RightToeID",      "ExternalBodyID", "ExternalForearmsID", "ExternalFootsID"};
    // Lists the keys in the order the container yields them, which is the very thing under test;
    // looking slots up by key would not show a changed order.
    auto keys = [](const Loadout& l) {
        std::vector<std::string> k;
        for (const auto& entry : l.Skin) k.push_back(entry.first);
        return k;
    };
    EXPECT_EQ(keys(Loadout()), order);

    PlayerStoreProfile::CurrentLoadout.Skin["MaskID"] = 4;
    PlayerStoreProfile::SaveLoadout();
    const std::string stored = engine::Preferences().GetString("Loadout", "");
    // Both pairs are chosen to be the reverse of alphabetical order: by name, "ArmsID" would come
    // before "HeadID" and "ExternalBodyID" before "HatID". A writer that sorts its keys fails both
    // checks.
    EXPECT_LT(stored.find("\"HeadID\""), stored.find("\"ArmsID\"")) << stored;
    EXPECT_LT(stored.find("\"HatID\""), stored.find("\"ExternalBodyID\"")) << stored;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(keys(PlayerStoreProfile::CurrentLoadout), order);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("MaskID"), 4);
}

// Stored ability arrays of another length are read up to the slots there are (logged); the
// missing slots are empty.
TEST_F(LoadoutTest, AbilityArraysOfOtherLengthsAreFittedToTheSlots) {
    // The save writes the lists at the length they have; fitting happens on load. Five active
    // entries are cut to the first three, giving 1, 2, 3, and the single passive entry is followed
    // by four zeros, giving 6, 0, 0, 0, 0.
    Loadout odd;
    odd.ActiveSuperpowers = {1, 2, 3, 4, 5};
    odd.PasiveSuperpowers = {6};
    PlayerStoreProfile::CurrentLoadout = odd;
    PlayerStoreProfile::SaveLoadout();
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers, (std::vector<int32_t>{6, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("ActiveSuperpowers hold 5 entries instead of 3"));
    EXPECT_TRUE(log.Contains("PasiveSuperpowers hold 1 entries instead of 5"));
}

TEST_F(LoadoutTest, AnalyticsEventsAreLoggedAndRemoteValuesHaveTheirDefaults) {
    engine::LogCapture log;
    // An event shows up in the log as its name after "Events: ". Other tests rely on this form to
    // see that an event was sent.
    MyAdsScript::LogEvent("Choose_Weapon_Wheel_Close");
    EXPECT_TRUE(log.Contains("Events: Choose_Weapon_Wheel_Close"));
    // Nothing in this test sets these statics first, so the figures checked are those the game
    // runs on until something changes them.
    EXPECT_EQ(KelmRemoteConfig::player_max_health, 400);
    EXPECT_EQ(KelmRemoteConfig::adDelayTime_sdk, 10);
    EXPECT_FALSE(KelmRemoteConfig::Inter_weapons_Leave);
    EXPECT_TRUE(KelmRemoteConfig::Use_AppOpen_Ad);
}

}  // namespace
