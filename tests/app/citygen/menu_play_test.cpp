// The shipped menu as a new player meets it, by fingers: the first run walks the privacy,
// avatar and profile panels (each answer stored at once, the next panel five seconds later)
// to the main menu, whose PLAY leads through the outfit choice into the city; a later start
// goes straight to the main menu. Avatars are unlocked by watched videos; NEW GAME and QUIT
// ask first.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/services/AdController.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/levels/MApplication.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Plays the menu with simulated touches over a data folder that outlives the world, so one test
// can cover several starts of the game. Open stands for a start: it drops the world, reopens the
// store and builds a new world, after which LoadMenu brings up the scene. The tests choose their
// starting point by writing FirstTimeCheck before LoadMenu, then tap, let time pass by frames and
// check panels, stored values, ads and the log. Most waits are loops with a frame limit, so
// something that never happens ends in a failed check and not in a hang.
class MenuPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("menu-play"));
        Open();
        // The menu state is set on the class and not on a world, so a value left by an earlier
        // test in the same process would still be there.
        game::MApplication::SetMenuState(game::Constants::MenuState::None);
    }
    void TearDown() override {
        world.reset();
        Preferences().Close();
        game::KelmRemoteConfig::ResetToDefaults();
    }
    // A new start of the game over the same data folder.
    void Open() {
        // The old world goes first, while the store it may still use is open. Closing and
        // reopening the file then means that later reads get what was really saved.
        world.reset();
        Preferences().Close();
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        // The input system belongs to the world, so the pointer must be fetched again after each
        // new one; the old pointer would dangle.
        input = &InputSystem::Of(*world);
    }
    void LoadMenu() {
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Menu"), nullptr);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.05f);
    }
    // Twenty frames make a second. The added 0.5 rounds to the nearest frame, so a product such as
    // 101.9999 for 5.1 s still gives 102 frames.
    void Seconds(float s) { Frames(int(s * 20.f + 0.5f)); }
    // An object by its path in the active scene, switched on or off.
    SceneObject& Object(const std::string& path) {
        const size_t slash = path.find('/');
        // The search walks down from the scene's roots and so reaches switched-off objects too,
        // which Shown needs in order to answer false for them. A root with the right name but
        // without the child does not end the search.
        for (SceneObject* root : world->ActiveScene().Roots()) {
            if (!root || root->Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *root;
            if (Transform* t = root->GetTransform().FindChild(path.substr(slash + 1))) return t->Owner();
        }
        throw std::runtime_error("no object " + path);
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    void Tap(const std::string& path) {
        const auto corners = Object(path).GetComponent<RectLayout>()->WorldCorners();
        // A tap costs two frames, 0.1 s of game time, which counts towards any delay being
        // measured.
        input->BeginTouch(0, {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
        Frames(1);
        input->EndTouch(0);
        Frames(1);
    }
    std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->GetText(); }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Pref(const char* key) { return Preferences().GetInt(key, -1); }
    // The one of the first-run panels and the main menu that is shown ("" for none, "many").
    std::string Panel() {
        std::string shown;
        for (const char* panel : {"Privacy", "Avatar", "Profile", "Main"}) {
            if (!Shown(std::string("Menu/") + panel)) continue;
            // The first shown panel gives its name and a second turns it into "many", so comparing
            // with one name also proves that no other panel of the four is open.
            shown = shown.empty() ? panel : "many";
        }
        return shown;
    }
    // Looked up at each call, because Open replaces the world that the services are fetched from.
    LocalAdNetwork& Ads() { return *OutsideServices::Of(*world).LocalAds(); }
    // Taps a button that asks for a video once the next one has loaded, and watches it.
    void TapForVideo(const std::string& path) {
        // Waits up to 200 frames, 10 s, for a video. The instance is tested first because it may
        // not be there yet. If no video comes, the tap still happens and WatchAd reports the
        // failure.
        for (int i = 0; i < 200 && !(game::AdController::instance && game::AdController::instance->IsRewardedAdAvailable()); ++i)
            Frames(1);
        Tap(path);
        WatchAd();
    }
    // Waits for the next full-screen ad and for it to close by itself (headless).
    void WatchAd() {
        // Up to 3 s for the ad to appear and then up to 20 s for it to close. The assertions
        // return only from this helper, so the calling test runs on after a failure.
        for (int i = 0; i < 60 && !Ads().Shown(); ++i) Frames(1);
        ASSERT_TRUE(Ads().Shown()) << "an ad is shown";
        for (int i = 0; i < 400 && Ads().Shown(); ++i) Frames(1);
        ASSERT_FALSE(Ads().Shown());
        // Two more frames let the game react to the closed ad before the caller checks the reward.
        Frames(2);
    }
    // Waits out the app-open ad that greets a start once the ads are up.
    void PastTheAppOpenAd() {
        // Unlike WatchAd, this accepts that no ad comes within 4 s. It has to run before a test
        // waits for a video, because WatchAd cannot tell one ad from another and would take the
        // greeting for the video.
        for (int i = 0; i < 80 && !Ads().Shown(); ++i) Frames(1);
        if (Ads().Shown()) WatchAd();
    }

    std::unique_ptr<World> world;
    InputSystem* input = nullptr;
};

TEST_F(MenuPlayTest, TheStoredFirstRunStepChoosesThePanelAndItsMediumRectangle) {
    struct Case {
        int step;
        const char* panel;
        const char* mrec;
    };
    const Case cases[] = {{0, "Privacy", "Show Max MREC: Privacy_mrec"},
                          {1, "Avatar", "Show Max MREC: Avatar_mrec"},
                          {2, "Profile", "Show Max MREC: Profile_mrec"},
                          {3, "Main", "Hide Max MRec"},
                          {7, "Main", "Hide Max MRec"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The same world serves all the cases, so the store is emptied each time; the slots
        // checked below must then have been written by this load.
        Preferences().DeleteAll();
        Preferences().SetInt("FirstTimeCheck", c.step);
        // Made anew for each case, so a line logged for step 3 cannot satisfy the same expectation
        // for step 7.
        LogCapture log;
        LoadMenu();
        EXPECT_EQ(Panel(), c.panel);
        EXPECT_TRUE(log.Contains(c.mrec));
        EXPECT_TRUE(log.Contains("Events: MainMenu"));
        EXPECT_EQ(Pref("Slot0"), 1);
        EXPECT_EQ(Pref("Slot10"), 1);
        EXPECT_EQ(Pref("FirstTimeCheck"), c.step) << "showing a panel moves nothing";
    }
}

TEST_F(MenuPlayTest, AButtonsAdHintShowsExactlyWhenItsInterstitialIsSwitchedOn) {
    Preferences().SetInt("FirstTimeCheck", 3);
    LoadMenu();
    EXPECT_FALSE(Object("Menu/Main/Play/AdText").ActiveSelf());
    EXPECT_FALSE(Object("Menu/Customization/Next/AdText").ActiveSelf());
    // The switches are turned on before the menu is loaded again, since the hints are checked
    // right after loading. They live in the class and so survive the new world.
    game::KelmRemoteConfig::Inter_ply_btn = true;
    game::KelmRemoteConfig::Inter_Char_Customization = true;
    Open();
    LoadMenu();
    EXPECT_TRUE(Object("Menu/Main/Play/AdText").ActiveSelf());
    EXPECT_TRUE(Object("Menu/Customization/Next/AdText").ActiveSelf());
    // No switch was turned on for this button, so its hint stays hidden while the other two
    // appear.
    EXPECT_FALSE(Object("Menu/Privacy/Agree/AdText").ActiveSelf());
    LogCapture log;
    Tap("Menu/Main/Play");
    EXPECT_TRUE(log.Contains("Show Interstitial: Inter_ply_btn"));
}

// A fresh install played by fingers into the city; the next start goes to the main menu.
TEST_F(MenuPlayTest, AFirstRunWalksPrivacyAvatarAndProfileToTheMainMenuAndPlayLeadsIntoTheCity) {
    // Nothing is stored yet, and a missing step must act like step 0.
    LoadMenu();
    EXPECT_EQ(Panel(), "Privacy");
    EXPECT_FALSE(Ads().Consent()) << "no consent before the player gives it";
    PastTheAppOpenAd();

    struct Step {
        const char* button;
        int stored;
        const char* next;
    };
    const Step steps[] = {{"Menu/Privacy/Agree", 1, "Avatar"}, {"Menu/Avatar/Ok", 2, "Profile"}, {"Menu/Profile/Ok", 3, "Main"}};
    std::string defaultName;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        // The step that leads to Main is the one tapped on the profile panel, so the suggested
        // name can be read here, just before OK stores it.
        if (std::string(s.next) == "Main") {
            defaultName = Object("Menu/Profile/Name").GetComponent<InputField>()->GetText();
            // rfind with position 0 finds the text only at the very start, which makes it a prefix
            // test. substr(5) then drops "User_", so "User_1400" gives 1400.
            ASSERT_EQ(defaultName.rfind("User_", 0), 0u) << defaultName;
            const int n = std::stoi(defaultName.substr(5));
            EXPECT_GE(n, 1352);
            EXPECT_LE(n, 1853);
            EXPECT_FALSE(Preferences().HasKey("PlayerName")) << "the default is stored only on OK";
        }
        Tap(s.button);
        EXPECT_EQ(Pref("FirstTimeCheck"), s.stored) << "stored at once";
        // The answered panel closes at once and the loading screen, which Panel does not count,
        // fills the gap.
        EXPECT_EQ(Panel(), "");
        EXPECT_TRUE(Shown("Menu/FakeLoading"));
        // With the frame that Tap runs after the release, at most 4.85 s have passed here. The 0.3
        // s that follow bring it to at least 5.1 s, so the two checks enclose the five-second
        // delay.
        Seconds(4.8f);
        EXPECT_EQ(Panel(), "") << "not before five seconds";
        Seconds(0.3f);
        EXPECT_EQ(Panel(), s.next);
        EXPECT_FALSE(Shown("Menu/FakeLoading"));
    }
    EXPECT_EQ(Pref("Avatar_0"), 1) << "the first avatar is owned once the avatars are shown";
    EXPECT_TRUE(Ads().Consent()) << "the privacy panel's answer reached the ad service";
    EXPECT_TRUE(OutsideServices::Of(*world).LocalAnalyticsFile()->Consent());
    EXPECT_EQ(Preferences().GetString("PlayerName"), defaultName);
    // Age and gender were never touched, so OK must have stored their defaults along with the
    // name.
    EXPECT_EQ(Preferences().GetString("PlayerAge"), "Player_Age");
    EXPECT_EQ(Pref("PlayerGender"), 0);
    EXPECT_EQ(Text("Menu/Main/PlayerName"), defaultName);

    Tap("Menu/Main/Play");
    EXPECT_TRUE(Shown("Menu/FakeLoading"));
    Seconds(5.1f);
    EXPECT_TRUE(Shown("Menu/Customization"));
    EXPECT_FALSE(Shown("Menu/Main"));
    Tap("Menu/Customization/Next");
    // Up to 100 frames, 5 s, for the change of scene; the assertion afterwards names the scene if
    // it did not come.
    for (int i = 0; i < 100 && world->ActiveScene().Name() != "Game"; ++i) Frames(1);
    ASSERT_EQ(world->ActiveScene().Name(), "Game") << "the outfit choice leads into the city";
    Frames(5);
    EXPECT_NE(world->FindWithTag("Player"), nullptr);

    // The new world has new services, so the consent and the name checked below can only have come
    // from the data folder.
    Open();
    LoadMenu();
    EXPECT_EQ(Panel(), "Main") << "a later start goes straight to the main menu";
    EXPECT_EQ(Text("Menu/Main/PlayerName"), defaultName) << "the name read back from the store";
    EXPECT_TRUE(Ads().Consent()) << "agreed in an earlier run";
}

TEST_F(MenuPlayTest, AFirstRunPanelOpenedAgainFromTheMenuMovesNothing) {
    Preferences().SetInt("FirstTimeCheck", 3);
    LoadMenu();
    PastTheAppOpenAd();
    Tap("Menu/Main/Privacy");
    EXPECT_TRUE(Shown("Menu/Privacy"));
    // Agree stores step 1 during a first run. Here the step must stay at 3, or the next start
    // would send the player back to the avatars.
    Tap("Menu/Privacy/Agree");
    EXPECT_EQ(Pref("FirstTimeCheck"), 3);
    EXPECT_FALSE(Shown("Menu/FakeLoading"));
    // Longer than the five-second delay, so a next panel wrongly scheduled by Agree would have
    // shown up by now.
    Seconds(6.f);
    EXPECT_FALSE(Shown("Menu/Avatar"));
    Tap("Menu/Main/Profile");
    EXPECT_TRUE(Shown("Menu/Profile"));
    Tap("Menu/Profile/Close");
    EXPECT_FALSE(Shown("Menu/Profile"));
    EXPECT_EQ(Pref("FirstTimeCheck"), 3);
    EXPECT_TRUE(Shown("Menu/Main"));
}

TEST_F(MenuPlayTest, ClosingAFirstRunPanelShowsItAgainAtTheNextStart) {
    Preferences().SetInt("FirstTimeCheck", 2);
    LoadMenu();
    // Close leaves the stored step at 2, which is why the next start brings the same panel back.
    // No other panel takes its place until then.
    Tap("Menu/Profile/Close");
    EXPECT_EQ(Panel(), "");
    Open();
    LoadMenu();
    EXPECT_EQ(Panel(), "Profile");
}

// Six avatars: a locked one costs a watched video each, and owning all six one by one counts as
// everything unlocked; or two videos on UNLOCK ALL unlock them all.
TEST_F(MenuPlayTest, AvatarsAreUnlockedOneByOneOrAllAtOnceByWatchedVideos) {
    Preferences().SetInt("FirstTimeCheck", 1);
    LoadMenu();
    PastTheAppOpenAd();
    auto locked = [&](int i) { return Shown("Menu/Avatar/Avatar" + std::to_string(i) + "/Lock"); };
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(3));
    // The video closed before its end: nothing is unlocked or chosen.
    for (int i = 0; i < 200 && !game::AdController::instance->IsRewardedAdAvailable(); ++i) Frames(1);
    Tap("Menu/Avatar/Avatar3");
    for (int i = 0; i < 60 && !Ads().Shown(); ++i) Frames(1);
    ASSERT_TRUE(Ads().Shown());
    // Closed by hand instead of being left to run out. The values below must stay as they were,
    // with -1 showing that the avatar's key was never written.
    Ads().Close();
    Frames(5);
    EXPECT_EQ(Pref("Avatar_3"), -1);
    EXPECT_TRUE(locked(3));
    EXPECT_EQ(Pref("PlayerAvatar"), 0);
    EXPECT_EQ(Pref("avatarCounter"), -1);
    TapForVideo("Menu/Avatar/Avatar3");
    EXPECT_EQ(Pref("Avatar_3"), 1);
    EXPECT_FALSE(locked(3));
    EXPECT_TRUE(locked(2)) << "only that one";
    EXPECT_EQ(Pref("PlayerAvatar"), 3);
    // The counter includes the avatar owned from the start: one free and one unlocked make 2. The
    // next three bring it to 5 and the last one to 6.
    EXPECT_EQ(Pref("avatarCounter"), 2);
    for (int i : {1, 2, 4}) TapForVideo("Menu/Avatar/Avatar" + std::to_string(i));
    // With five owned there is still one to unlock, so the button has to stay until the sixth.
    EXPECT_TRUE(Shown("Menu/Avatar/UnlockAll"));
    TapForVideo("Menu/Avatar/Avatar5");
    EXPECT_EQ(Pref("avatarCounter"), 6);
    // The same value that two UNLOCK ALL videos reach further down, so both ways end in the same
    // stored state.
    EXPECT_EQ(Pref("AvatarReward"), 2);
    EXPECT_FALSE(Shown("Menu/Avatar/UnlockAll"));
    Tap("Menu/Avatar/Avatar1");
    EXPECT_EQ(Pref("PlayerAvatar"), 1) << "an owned avatar is chosen at once";
    EXPECT_FALSE(Ads().Shown());

    Preferences().DeleteAll();
    Preferences().SetInt("FirstTimeCheck", 1);
    // Flushed before Open reads the file again, so the second half starts from the cleared store
    // and not from the avatars unlocked above.
    Preferences().Flush();
    Open();
    LoadMenu();
    PastTheAppOpenAd();
    TapForVideo("Menu/Avatar/UnlockAll/Caption");
    // One video of the two only moves the counter; no avatar may open before the second.
    EXPECT_EQ(Text("Menu/Avatar/UnlockAll/Counter"), "1/2");
    EXPECT_TRUE(locked(4));
    TapForVideo("Menu/Avatar/UnlockAll/Caption");
    EXPECT_EQ(Pref("AvatarReward"), 2);
    EXPECT_FALSE(Shown("Menu/Avatar/UnlockAll"));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(locked(i)) << i;
}

TEST_F(MenuPlayTest, NewGameAsksThenClearsTheProgressAndStartsTheCityKeepingTheFirstRun) {
    Preferences().SetInt("FirstTimeCheck", 3);
    // Written in the form in which the game stores the value, with its type beside it, so that
    // there is progress to lose.
    Preferences().SetString("MoneyPlayerInfo", R"({"$content":5000,"$type":"System.Int32"})");
    LoadMenu();
    PastTheAppOpenAd();
    Tap("Menu/Main/NewGame");
    EXPECT_TRUE(Shown("Menu/Question"));
    EXPECT_EQ(Text("Menu/Question/Header/Text"), "New Game");
    EXPECT_EQ(Text("Menu/Question/Message"), "Start a new game? All progress will be lost.");
    // Game time stands still while the question is open, yet the taps on No and Yes must still
    // work.
    EXPECT_EQ(Time::TimeScale(), 0.f) << "asked with play paused";
    Tap("Menu/Question/No");
    EXPECT_FALSE(Shown("Menu/Question"));
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(Preferences().HasKey("MoneyPlayerInfo"));

    Tap("Menu/Main/NewGame");
    Tap("Menu/Question/Yes");
    EXPECT_FALSE(Shown("Menu/Question")) << "the answer closes the question";
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(Shown("Menu/NewGame"));
    EXPECT_FALSE(Shown("Menu/Background"));
    // Checked as different and not as missing, because the new game may already have stored a
    // fresh amount under the same key.
    EXPECT_NE(Preferences().GetString("MoneyPlayerInfo"), R"({"$content":5000,"$type":"System.Int32"})");
    EXPECT_EQ(Pref("FirstTimeCheck"), 3) << "settings and the first run stay";
    for (int i = 0; i < 100 && world->ActiveScene().Name() != "Game"; ++i) Frames(1);
    EXPECT_EQ(world->ActiveScene().Name(), "Game");
}

TEST_F(MenuPlayTest, QuitAsksFirstAndTheLinksOpenTheirAddresses) {
    Preferences().SetInt("FirstTimeCheck", 3);
    LoadMenu();
    PastTheAppOpenAd();
    Tap("Menu/Main/MoreApps");
    // Only the last address is kept, so each link is checked before the next one is tapped.
    EXPECT_EQ(OutsideServices::Of(*world).LastOpenedURL(), "https://localhost/more-games");
    Tap("Menu/Main/RateUs");
    // A prefix test: the store page is required, but the app's id is left open.
    EXPECT_EQ(OutsideServices::Of(*world).LastOpenedURL().rfind("market://details?id=", 0), 0u);
    Tap("Menu/Main/Privacy");
    Tap("Menu/Privacy/Policy");
    EXPECT_EQ(OutsideServices::Of(*world).LastOpenedURL(), "https://localhost/privacy-policy");
    Tap("Menu/Privacy/Close");

    LogCapture log;
    Tap("Menu/Main/Quit");
    EXPECT_TRUE(Shown("Menu/Question"));
    EXPECT_FALSE(Shown("Menu/Question/Header")) << "no header";
    EXPECT_EQ(Text("Menu/Question/Message"), "Are you sure you want to quit?");
    EXPECT_TRUE(log.Contains("Show Max MREC: Quit_mrec"));
    // Asking alone must not end the game. Yes then only raises a request on the world, which is
    // why the test can go on and read the log.
    EXPECT_FALSE(world->QuitRequested());
    Tap("Menu/Question/Yes");
    EXPECT_TRUE(world->QuitRequested());
    EXPECT_TRUE(log.Contains("Events: Quit_Yes_Pressed"));
}

// The outfit choice after PLAY, by fingers: a part button picks the part (highlighted, its
// camera shown), the arrows step the preview model through its items, SELECT stores the look
// and DONE leaves the part; a preview left without SELECT is put back.
TEST_F(MenuPlayTest, TheOutfitChoiceStepsThePreviewAndStoresOnlyWhatIsSelected) {
    Preferences().SetInt("FirstTimeCheck", 3);
    LoadMenu();
    PastTheAppOpenAd();
    Tap("Menu/Main/Play");
    Seconds(5.1f);
    ASSERT_TRUE(Shown("Menu/Customization"));
    // Each item is an object named after its part and number, so worn("Shirt", 0) looks at
    // "Preview/Model/Shirt/Shirt 0".
    const auto worn = [&](const char* part, int i) { return Shown(std::string("Preview/Model/") + part + "/" + part + " " + std::to_string(i)); };
    EXPECT_TRUE(worn("Shirt", 0));

    Tap("Menu/Customization/Shirt");
    EXPECT_TRUE(Shown("Menu/Customization/LeftRight"));
    EXPECT_TRUE(Shown("Menu/Customization/Shirt/Highlight"));
    EXPECT_TRUE(Shown("Preview/Cameras/Shirt"));
    // Next is hidden while a part is being edited and returns after Done, so the city cannot be
    // entered in the middle of a choice.
    EXPECT_FALSE(Shown("Menu/Customization/Next"));
    Tap("Menu/Customization/LeftRight/Left");
    // Stepping left from 0 wraps to 2, so there are three shirts. The two steps right that follow
    // go from 2 to 0 and on to 1.
    EXPECT_TRUE(worn("Shirt", 2)) << "left of the first is the last";
    Tap("Menu/Customization/LeftRight/Right");
    Tap("Menu/Customization/LeftRight/Right");
    EXPECT_TRUE(worn("Shirt", 1));
    EXPECT_FALSE(worn("Shirt", 0));
    Tap("Menu/Customization/Select");
    EXPECT_EQ(Pref("Shirts"), 1);

    Tap("Menu/Customization/Cap");
    EXPECT_FALSE(Shown("Menu/Customization/Shirt/Highlight"));
    Tap("Menu/Customization/LeftRight/Right");
    EXPECT_TRUE(worn("Cap", 1));
    EXPECT_FALSE(worn("Hair", 0)) << "a cap takes the hair off";
    // Only the preview loses its hair; the stored choice remains 0.
    EXPECT_EQ(Pref("Hair"), 0);
    Tap("Menu/Customization/Done");
    EXPECT_FALSE(Shown("Menu/Customization/LeftRight"));
    EXPECT_TRUE(Shown("Menu/Customization/Next"));
    EXPECT_TRUE(worn("Cap", 0)) << "the cap was not selected: the stored look is back";
    // The shirt was selected before the cap was tried, so putting the stored look back keeps shirt
    // 1 and drops only the cap.
    EXPECT_TRUE(worn("Shirt", 1));
    EXPECT_EQ(Pref("Cap"), 0);
}

}  // namespace
