// The menu's operations that the demo menu binds to no button: the settings toggle, the
// outfit preview cameras and the avatar picture.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/runtime/GameplayUtils.h"
#include "engine/ui/Image.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/menu/UIMenu.h"
#include "game/progress/ProgressTest.h"

namespace {

class UIMenuTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        menu = world->CreateObject("Menu").AddComponent<game::UIMenu>();
    }
    // The remote settings are static and a test switches one of them on, so the defaults are
    // restored for the tests that follow.
    void TearDown() override {
        game::KelmRemoteConfig::ResetToDefaults();
        ProgressTest::TearDown();
    }
    game::UIMenu* menu = nullptr;
};

TEST_F(UIMenuTest, TheSettingsButtonShowsThePanelWithItsAdsAndHidesItAgain) {
    game::KelmRemoteConfig::Inter_setting = true;
    engine::SceneObject& settings = world->CreateObject("Settings");
    settings.SetActive(false);
    engine::LogCapture log;
    // The flag runs opposite to the settings panel: opening the settings clears it and closing
    // sets it again. The direction of the press comes from whether the panel is active, so one
    // method serves both.
    menu->isMenuPanelActivated = true;
    menu->settingsButton(&settings);
    EXPECT_TRUE(settings.ActiveSelf());
    EXPECT_FALSE(menu->isMenuPanelActivated);
    EXPECT_TRUE(log.Contains("Events: Settings_Panel_Opened"));
    EXPECT_TRUE(log.Contains("Show Interstitial: Inter_setting"));
    EXPECT_TRUE(log.Contains("Show Max MREC: setting_mrec"));
    menu->settingsButton(&settings);
    EXPECT_FALSE(settings.ActiveSelf());
    EXPECT_TRUE(menu->isMenuPanelActivated);
    EXPECT_TRUE(log.Contains("Events: Settings_Panel_Closed"));
    EXPECT_TRUE(log.Contains("Hide Max MRec"));
    // With no panel given the call has nothing to toggle and must simply return.
    menu->settingsButton(nullptr);
}

TEST_F(UIMenuTest, AnOutfitShowsOnlyItsCameraAndAnAvatarWithoutAPictureIsReported) {
    for (const char* name : {"Cam0", "Cam1", "Cam2"}) menu->cams.emplace_back(&world->CreateObject(name));
    // The index counts from 0 and selects directly: 2 leaves the third camera on and switches the
    // other two off.
    menu->SelectOutfit(2);
    EXPECT_FALSE(menu->cams[0]->ActiveSelf());
    EXPECT_FALSE(menu->cams[1]->ActiveSelf());
    EXPECT_TRUE(menu->cams[2]->ActiveSelf());
    engine::LogCapture log;
    // With three cameras the last valid index is 2, so 3 is the first one past the end and is
    // answered with a warning.
    menu->SelectOutfit(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no preview camera for outfit 3"));

    auto* picture = world->CreateObject("Avatar").AddComponent<engine::Image>();
    menu->playerAvatar.Reset(picture);
    menu->avatarSprites = {engine::Sprites().Get("Avatar0"), engine::Sprites().Get("Avatar1")};
    menu->CurrentAvatar(1);
    EXPECT_EQ(picture->GetSprite(), menu->avatarSprites[1]);
    // Only two pictures exist. An index past them logs a warning and leaves the picture already
    // shown in place.
    menu->CurrentAvatar(6);
    EXPECT_EQ(picture->GetSprite(), menu->avatarSprites[1]) << "kept";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no picture for avatar 6"));
}

// A starting menu sets the time scale to 1, but not while somebody holds a pause. Pauses are held
// by name, so the menu must leave this one for its holder to release.
TEST_F(UIMenuTest, TheMenuStartsPlayButLeavesAPauseThatIsAnothersToGiveBack) {
    // A half speed with no pause behind it is a mere leftover, which the menu's start may
    // overwrite.
    engine::Time::SetTimeScale(0.5f);
    world->CreateObject("Menu2").AddComponent<game::UIMenu>();
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    game::GameplayUtils::PauseGame("AdLeadIn");
    world->CreateObject("Menu3").AddComponent<game::UIMenu>();
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy("AdLeadIn"));
    // Once the last holder lets go, the scale returns to 1 without help from the menu.
    game::GameplayUtils::ResumeGame("AdLeadIn");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
