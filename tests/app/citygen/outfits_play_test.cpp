// The hero's outfit in the shipped game scene, by fingers on the phone: the train screen's part
// buttons cycle a part on the hero at once (a cap takes the hair off), the outfit screen, open
// after a watched video, does the same and reports what was worn, and a restart dresses the
// hero in what was stored. And an older version's progress found at the scene's start is
// converted once, reported on a panel that hides itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/store/SyncStoredData.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class OutfitsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("outfits-play", 3u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
    }
    bool Shown(const std::string& path) const {
        const SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The items of a part worn by the hero, by index.
    std::vector<int> Worn(const std::string& part, int items) const {
        std::vector<int> worn;
        for (int i = 0; i < items; ++i)
            if (Shown("Hero/Wardrobe/" + part + "/" + part + " " + std::to_string(i))) worn.push_back(i);
        return worn;
    }
    static int Pref(const char* key) { return Preferences().GetInt(key, -1); }
};

TEST_F(OutfitsPlayTest, ThePhonesPartButtonsDressTheHeroAndTheLookStaysAfterARestart) {
    EXPECT_EQ(Worn("Shirt", 3), std::vector<int>{0}) << "the bare look at first";
    EXPECT_EQ(Worn("Hair", 3), std::vector<int>{0});
    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/PhoneButton"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Main/Train"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Train/Shirt"));
    EXPECT_EQ(Worn("Shirt", 3), std::vector<int>{1});
    EXPECT_EQ(Pref("Shirts"), 1);
    EXPECT_TRUE(Shown("Phone/Panel/Train/Shirt/Highlight"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Train/Hair"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Train/Hair"));
    EXPECT_EQ(Worn("Hair", 3), std::vector<int>{2});
    EXPECT_FALSE(Shown("Phone/Panel/Train/Shirt/Highlight"));
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Train/Cap"));
    EXPECT_EQ(Worn("Cap", 3), std::vector<int>{1});
    EXPECT_TRUE(Worn("Hair", 3).empty()) << "a cap takes every hair item off";
    EXPECT_EQ(Pref("Hair"), 0);

    // The outfit screen is behind a video; then it dresses the hero the same way and says so.
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Train/Back"));
    ASSERT_TRUE(FramesUntil(40, [&] {
        if (Shown("Phone/Panel/Outfits")) return true;
        Tap("Phone/Panel/Main/Outfits");
        FramesUntil(400, [&] { return Shown("Phone/Panel/Outfits"); });
        return Shown("Phone/Panel/Outfits");
    }));
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Tap("Phone/Panel/Outfits/Shirt"));
    EXPECT_EQ(Worn("Shirt", 3), std::vector<int>{2});
    EXPECT_TRUE(log.Contains("Events: Shirts_Wear"));

    ASSERT_NO_FATAL_FAILURE(Restart());
    Frames(5);
    EXPECT_EQ(Worn("Shirt", 3), std::vector<int>{2}) << "dressed from the store";
    EXPECT_EQ(Worn("Cap", 3), std::vector<int>{1});
    EXPECT_EQ(Worn("Hair", 3), std::vector<int>{0});
}

TEST_F(OutfitsPlayTest, AnOlderVersionsProgressIsConvertedOnceAtTheScenesStart) {
    EXPECT_EQ(Preferences().GetString("VersionKey"), "2.0") << "a fresh install is marked at once";
    // What an older version left: no mark, money, experience and two old weapons.
    Preferences().DeleteKey("VersionKey");
    Preferences().SetString("MoneyPlayerInfo", R"({"$content":1000,"$type":"System.Int32"})");
    Preferences().SetString("ExperiencePlayerInfo", R"({"$content":5000,"$type":"System.Int32"})");
    Preferences().SetString("Glock", R"({"$content":true,"$type":"System.Boolean"})");
    Preferences().SetString("Ak74", R"({"$content":true,"$type":"System.Boolean"})");
    Preferences().Flush();
    world.reset();  // the old version is gone before it could write anything back
    ASSERT_NO_FATAL_FAILURE(Restart());
    Frames(2);
    EXPECT_EQ(game::PlayerInfoManager::Money(), 3500);
    EXPECT_EQ(game::PlayerInfoManager::Experience(), 500);
    EXPECT_EQ(Preferences().GetString("VersionKey"), "2.0");
    EXPECT_FALSE(Preferences().HasKey("Glock"));
    EXPECT_TRUE(Shown("StoredDataSync/Panel"));
    EXPECT_EQ(world->Find("StoredDataSync/Panel/Report")->GetComponent<engine::Text>()->GetText(),
              "old money 7000, new money 3500 \n old exp 5000, new exp 500");
    Frames(int(game::SyncStoredData::PanelSeconds / 0.02f) + 5);
    EXPECT_FALSE(Shown("StoredDataSync/Panel"));

    ASSERT_NO_FATAL_FAILURE(Restart());
    Frames(2);
    EXPECT_EQ(game::PlayerInfoManager::Money(), 3500) << "converted once";
    EXPECT_EQ(world->Find("StoredDataSync/Panel/Report")->GetComponent<engine::Text>()->GetText(), game::SyncStoredData::ActualKeyMessage);
}

}  // namespace
