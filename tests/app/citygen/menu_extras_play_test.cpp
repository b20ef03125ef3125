// The main menu's extras, by fingers: the follow-us bonus paid once, the rating stars and the
// rating dialog of a good rating, the sound toggles and the quality buttons of its settings.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/QualityManager.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Drives the main menu with simulated touches and checks the result in the shown objects, the
// player's money, the stored settings and the log. SetUp gives each test a temporary data folder,
// writes the first-run step before the Menu scene is loaded, and runs a few frames; TearDown takes
// the world down before it closes the store. The single test is one long session, so each section
// starts from the state that the one before it left.
class MenuExtrasPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Files::SetDataPath(CITY_CONTENT_DIR);
        // The persistent path has to be set before the store is opened, because the store's file
        // name is built from it.
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("menu-extras"));
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        Preferences().SetInt("FirstTimeCheck", 3);  // past the first run: the main menu
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Menu"), nullptr);
        Frames(4);
    }
    void TearDown() override {
        world.reset();
        Preferences().Close();
        // The configuration belongs to the class and not to the world, so changed values would
        // otherwise carry over into the next test.
        game::KelmRemoteConfig::ResetToDefaults();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.05f);
    }
    SceneObject& Object(const std::string& path) {
        SceneObject* o = world->Find(path);
        if (!o) {
            // When Find returns nothing, the path is searched again below the "Menu" root.
            // substr(5) cuts off "Menu/", so "Menu/Rating/Star3" is looked up as "Rating/Star3".
            for (SceneObject* root : world->ActiveScene().Roots())
                if (root && root->Name() == "Menu")
                    if (Transform* t = root->GetTransform().FindChild(path.substr(5))) o = &t->Owner();
        }
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Tap(const std::string& path) {
        const auto c = Object(path).GetComponent<RectLayout>()->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (0, 0) and
        // (200, 100) give (100, 50). Press and release each get a frame of their own.
        InputSystem::Of(*world).BeginTouch(0, {(c[0].x + c[2].x) / 2.f, (c[0].y + c[2].y) / 2.f});
        Frames(1);
        InputSystem::Of(*world).EndTouch(0);
        Frames(1);
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    std::unique_ptr<World> world;
};

TEST_F(MenuExtrasPlayTest, FollowingRatingAndTheSettingsOfTheMainMenu) {
    ASSERT_TRUE(Shown("Menu/Main"));
    // Kept as the base, so the bonus is checked as a difference and the starting money does not
    // matter.
    const int32_t money = game::PlayerInfoManager::Money();
    EXPECT_EQ(Object("Menu/Main/FollowText").GetComponent<Text>()->GetText(), "follow us to get bonuses 2000");
    LogCapture log;
    Tap("Menu/Main/FollowVk");
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 2000);
    EXPECT_EQ(Object("Menu/Main/FollowText").GetComponent<Text>()->GetText(), "follow us");
    // The other follow button is tapped here: the bonus is shared between the two, not paid once
    // for each.
    Tap("Menu/Main/FollowFb");
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 2000) << "paid once";

    // Three stars thank and keep the button; five open the review and take it away.
    ASSERT_TRUE(Shown("Menu/Main/RateStars"));
    Tap("Menu/Main/RateStars");
    ASSERT_TRUE(Shown("Menu/Rating"));
    Tap("Menu/Rating/Star3");
    EXPECT_TRUE(Shown("Menu/Rating/Thanks"));
    // Six frames are 0.3 s, enough for the thanks to close the rating panel without another tap.
    Frames(6);
    EXPECT_FALSE(Shown("Menu/Rating"));
    EXPECT_TRUE(Shown("Menu/Main/RateStars"));
    Tap("Menu/Main/RateStars");
    Tap("Menu/Rating/Star5");
    EXPECT_TRUE(log.Contains("Events: Rate_US_5_Star"));
    // The rating dialog over the menu holds it until answered: four stars, then RATE.
    const std::string dialog = "NativeAndroidRateDialogMenu(Clone)/Box/";
    ASSERT_TRUE(Shown(dialog + "Rate"));
    EXPECT_EQ(Object(dialog + "Title").GetComponent<Text>()->GetText(), "Enjoying City");
    // The game counts as paused while the dialog is open; the same call is checked again once the
    // dialog has gone.
    EXPECT_TRUE(game::GameplayUtils::OnPause());
    Tap(dialog + "Rate");
    EXPECT_TRUE(Shown(dialog + "Rate")) << "nothing to rate before a star is chosen";
    // The stars are named from zero, so "3" is the fourth one. Choosing it brings up Final, and
    // only then does RATE close the dialog.
    Tap(dialog + "3");
    EXPECT_TRUE(Shown(dialog + "Final"));
    Tap(dialog + "Rate");
    Frames(6);
    // Asked of the world directly, because Object throws when nothing is found and could not
    // confirm an absence.
    EXPECT_EQ(world->Find("NativeAndroidRateDialogMenu(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("Store review requested"));
    EXPECT_FALSE(Shown("Menu/Main/RateStars"));
    EXPECT_FALSE(Shown("Menu/Rating"));
    EXPECT_FALSE(game::GameplayUtils::OnPause());

    // The sound toggle mutes and stores it; MID is stored without a waiting panel here.
    Tap("Menu/Main/Settings/Sound/Toggle");
    EXPECT_EQ(game::SoundManager::instance().GetSoundValue(), 0.f);
    EXPECT_EQ(game::BaseProfile::SoundVolume(), 0.f);
    Tap("Menu/Main/Settings/Sound/Toggle");
    // Only a value above zero is required, so the test does not fix the volume that the second tap
    // brings back.
    EXPECT_GT(game::SoundManager::instance().GetSoundValue(), 0.f);
    Tap("Menu/Main/Settings/Mid");
    EXPECT_EQ(game::QualityManager::QualityLevel(), 7);
    // The On child marks the chosen quality, so it must show under Mid and not under Ultra.
    EXPECT_TRUE(Shown("Menu/Main/Settings/Mid/On"));
    EXPECT_FALSE(Shown("Menu/Main/Settings/Ultra/On"));
}

}  // namespace
