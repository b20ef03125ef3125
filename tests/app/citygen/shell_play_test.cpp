// The shell of the shipped game as a player meets it, by keys and fingers: Escape and the
// pause button pause play behind the pause panel (the player's values are saved as it opens)
// and resume brings the game back; a dialog is typed one character a frame and tapped
// through; home shows the loading screen and then the menu, whose play button leads back
// into the city through the outfit choice; a won level leads back to the level list; the splash opens the menu.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/dialogs/DialogManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UIGame.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "tests/game/shell/store/StoreDays.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shell/levels/LevelsProfile.h"
#include "game/shell/levels/MApplication.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Drives the shipped scenes through simulated keys and touches and reads the outcome from
// interface objects, the time scale, saved preferences and the game's singletons. Each test gets a
// new World and an empty preferences folder; anything that must be in place at the start, such as
// a settings file or the first-run mark, is written before Load. Input takes effect as frames run,
// so the helpers pair each press or release with a frame, and waits are counted in frames. The
// current level, the store's purchases and the loadout are static and outlive a World, so tests
// reset them by hand where they matter.
class ShellPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        saved = Device();
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("shell-play"));
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        // The current level is static, so it is set to the first one here and again in TearDown;
        // otherwise the level chosen in the won-level test would carry over.
        game::MApplication::SetCurrentLevel(1);
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        // The input system belongs to this world. Whoever builds a new world must fetch the
        // pointer again, as the restart in the store test does.
        input = &InputSystem::Of(*world);
    }
    void TearDown() override {
        world.reset();
        Preferences().Close();
        Device() = saved;
        game::MApplication::SetCurrentLevel(1);
    }

    void Load(const char* scene) {
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow(scene), nullptr);
        // A few frames let the new scene's objects start before a test looks at them or taps.
        Frames(5);
    }
    void Frames(int n) {
        // A frame here is 0.02 s, so Frames(150) is 3 s and Frames(5) a tenth of a second.
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    // Frames until `scene` is the active one, at most `seconds` of real time.
    bool RunUntilScene(const std::string& scene, double seconds) {
        // The limit is turned into frames of 0.05 s: 2.0 seconds gives 40 of them. The wait ends
        // as soon as the scene is active, and two more frames let its objects start before the
        // name is compared.
        for (int i = 0; i < int(seconds / 0.05) && world->ActiveScene().Name() != scene; ++i) world->Frame(0.05f);
        Frames(2);
        return world->ActiveScene().Name() == scene;
    }
    // An object by its path in the active scene, switched on or off.
    SceneObject& Object(const std::string& path) {
        // The part before the first slash names a root and the rest is looked up below it:
        // "UI/Canvas/Pause" becomes root "UI" and child path "Canvas/Pause". Without a slash the
        // whole path is the root's name, since substr takes npos as "to the end".
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (SceneObject* root : world->ActiveScene().Roots()) {
            if (!root || root->Name() != rootName) continue;
            if (slash == std::string::npos) return *root;
            // A root of the right name without that child does not end the search; a later root of
            // the same name still gets its turn.
            if (Transform* t = root->GetTransform().FindChild(path.substr(slash + 1))) return t->Owner();
        }
        // Throwing lets the helpers use the result without a null check, and a wrong path fails
        // the test with the path in its message.
        throw std::runtime_error("no object " + path);
    }
    // False means that the object exists but it or a parent is switched off; a path that does not
    // exist throws instead.
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    void Key(KeyCode key) {
        // Press and release fall in separate frames, so the game sees the key held for one frame
        // before it goes up.
        input->PressKey(key);
        Frames(1);
        input->ReleaseKey(key);
        Frames(1);
    }
    // A finger down and up on the middle of an interface element.
    void Tap(const std::string& path) {
        // Corners 0 and 2 are opposite, so their average is the middle: x values of 100 and 300
        // give 200. The element needs a RectLayout.
        const auto corners = Object(path).GetComponent<RectLayout>()->WorldCorners();
        const Vec2 centre{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
        // The touch begins in one frame and ends in the next, so a tap takes two frames, 0.04 s.
        // Tests that count frames after a tap have to allow for them.
        input->BeginTouch(0, centre);
        Frames(1);
        input->EndTouch(0);
        Frames(1);
    }
    // The component is written engine::Text because inside this class the plain name means this
    // method.
    std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->GetText(); }

    DeviceInfo saved;
    std::unique_ptr<World> world;
    InputSystem* input = nullptr;
};

// Goes through both ways into the pause and both ways out: Escape then the resume button, the
// pause button then Escape. The time scale is checked at each turn, since the panels could switch
// while play stayed stopped.
TEST_F(ShellPlayTest, EscapeAndThePauseButtonPauseBehindThePausePanelAndResumeGoesBack) {
    Load("Game");
    ASSERT_NE(game::PlayerInfoManager::Instance(), nullptr);
    // Gives the player some money, notes the sum and then removes its saved entry. The entry found
    // after Escape can therefore only have been written by the pause.
    game::PlayerInfoManager::Instance()->ChangeInfoValue(game::PlayerInfoType::Money, 1, false);
    const int32_t money = game::PlayerInfoManager::Money();
    Preferences().DeleteKey("MoneyPlayerInfo");

    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown("UI/Canvas/Pause"));
    EXPECT_FALSE(Shown("UI/Canvas/Game"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // A saved value is JSON text holding the content and its type name, so the comparison covers
    // the stored format as well as the number.
    EXPECT_EQ(Preferences().GetString("MoneyPlayerInfo"),
              R"({"$content":)" + std::to_string(money) + R"(,"$type":"System.Int32"})")
        << "every value is saved as the pause panel opens";
    Tap("UI/Canvas/Pause/Resume");
    EXPECT_TRUE(Shown("UI/Canvas/Game"));
    EXPECT_FALSE(Shown("UI/Canvas/Pause"));
    EXPECT_EQ(Time::TimeScale(), 1.f);

    Tap("UI/Canvas/Game/PauseButton");
    EXPECT_TRUE(Shown("UI/Canvas/Pause"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown("UI/Canvas/Game"));
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(ShellPlayTest, WithThePauseAdSwitchedOnThePauseButtonShowsItAndResumeLeavesPlayRunning) {
    // The file has to be there before Load, because the settings are read at the start of the
    // scene.
    testing_support::WriteFile(Files::PersistentDataPath(), LocalRemoteConfig::FileName, 
                               R"({"Inter_Pause": true, "adDelayTime_sdk": 2})");
    Load("Game");
    LocalAdNetwork& ads = *OutsideServices::Of(*world).LocalAds();
    // 150 frames are 3 s, more than the 2 given as adDelayTime_sdk in the file above.
    Frames(150);  // past the first seconds, in which no interstitial is shown
    // The capture starts after the load and the wait, so the messages looked for below come from
    // the taps.
    LogCapture log;
    Tap("UI/Canvas/Game/PauseButton");
    EXPECT_TRUE(Shown("UI/Canvas/Pause"));
    // Waits at most 200 frames, 4 s, for the ad to open. The loop further down allows 600 frames,
    // 12 s, for it to close, and both stop early once the state changes.
    for (int i = 0; i < 200 && !ads.Shown(); ++i) Frames(1);  // after a short lead-in
    ASSERT_TRUE(ads.Shown());
    EXPECT_EQ(ads.Shown()->placement, "Inter_Pause");
    EXPECT_TRUE(log.Contains("Pause_Btn_Pressed"));
    for (int i = 0; i < 600 && ads.Shown(); ++i) Frames(1);
    ASSERT_FALSE(ads.Shown()) << "the local ad closes by itself";
    // Resume is tapped after the ad has gone; the time scale must then be back at 1, so the ad
    // leaves no pause of its own behind.
    Tap("UI/Canvas/Pause/Resume");
    EXPECT_TRUE(Shown("UI/Canvas/Game"));
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(log.Contains("Pause_Resume_Btn"));
}

// The health button comes up beside the controls when the hero's bar runs low, and its video,
// once watched, fills the bar and takes the button away.
TEST_F(ShellPlayTest, TheHealthButtonComesUpOnLowHealthAndItsVideoRefillsTheHero) {
    Load("Game");
    LocalAdNetwork& ads = *OutsideServices::Of(*world).LocalAds();
    // The hero is found by tag and keeps its address through the test, as no other scene is
    // loaded.
    game::Player* hero = world->FindWithTag("Player")->GetComponent<game::Player>();
    ASSERT_NE(hero, nullptr);
    Frames(150);  // the ad network has its videos ready a moment after the start
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoHealth"));
    // From a full bar, half is taken and 0.5 is left, which is not low enough. A further 0.35
    // leaves 0.15, under the fifth at which the button comes up.
    hero->AddHealth(-0.5f * hero->Health.Max);
    Frames(2);
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoHealth")) << "at half health";
    hero->AddHealth(-0.35f * hero->Health.Max);
    Frames(2);
    ASSERT_TRUE(Shown("UI/Canvas/Game/WatchVideoHealth")) << "below a fifth";
    // Stamina was not touched, so its button must stay hidden: each bar calls up its own.
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoStamina"));

    LogCapture log;
    Tap("UI/Canvas/Game/WatchVideoHealth");
    for (int i = 0; i < 200 && !ads.Shown(); ++i) Frames(1);
    ASSERT_TRUE(ads.Shown());
    EXPECT_EQ(ads.Shown()->placement, "Health_btn");
    for (int i = 0; i < 600 && ads.Shown(); ++i) Frames(1);
    ASSERT_FALSE(ads.Shown()) << "the local video ends by itself";
    // The reward is checked a moment after the ad closes, giving the game time to pay it out and
    // to hide the button again.
    Frames(2);
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max);
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoHealth"));
    EXPECT_TRUE(log.Contains("Player_Health_Refill_Rewarded"));
}

// Raises the wanted level by reporting crimes, then watches the video and expects the level to
// drop to zero. The button depends on the level, so it must be hidden at one star, shown at two
// and hidden again after the reward.
TEST_F(ShellPlayTest, ThePoliceButtonComesUpAtTwoStarsAndItsVideoCallsThePoliceOff) {
    Load("Game");
    LocalAdNetwork& ads = *OutsideServices::Of(*world).LocalAds();
    game::FactionsManager* factions = game::FactionsManager::InstanceOrNull();
    ASSERT_NE(factions, nullptr);
    Frames(150);  // the ad network has its videos ready a moment after the start
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoPolice"));
    // Two crimes make one star here and four make two, so the crimes are reported in pairs with a
    // check between them.
    factions->CommitedACrime();
    factions->CommitedACrime();
    Frames(2);
    EXPECT_EQ(factions->GetWantedLevel(), 1);
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoPolice")) << "at one star";
    factions->CommitedACrime();
    factions->CommitedACrime();
    Frames(2);
    // Asserted, not just expected: without the second star there would be no button to tap below.
    ASSERT_EQ(factions->GetWantedLevel(), 2);
    ASSERT_TRUE(Shown("UI/Canvas/Game/WatchVideoPolice")) << "at two stars";

    LogCapture log;
    Tap("UI/Canvas/Game/WatchVideoPolice");
    for (int i = 0; i < 200 && !ads.Shown(); ++i) Frames(1);
    ASSERT_TRUE(ads.Shown());
    EXPECT_EQ(ads.Shown()->placement, "Remove_police");
    for (int i = 0; i < 600 && ads.Shown(); ++i) Frames(1);
    ASSERT_FALSE(ads.Shown()) << "the local video ends by itself";
    Frames(2);
    EXPECT_EQ(factions->GetWantedLevel(), 0);
    EXPECT_FALSE(Shown("UI/Canvas/Game/WatchVideoPolice"));
    EXPECT_TRUE(log.Contains("Police_Two_Stars_Rewarded_Video"));
}

TEST_F(ShellPlayTest, TheScenesDialogIsTypedACharacterAFrameAndTappedThrough) {
    Load("Game");
    game::DialogManager::Instance().StartDialog(int32_t(0));
    // Each frame types one character: one frame gives "W", two more give "Wel". Typing goes on
    // although the time scale is 0, so it does not run on game time.
    Frames(1);
    EXPECT_TRUE(Shown("UI/Canvas/Dialog"));
    EXPECT_FALSE(Shown("UI/Canvas/Game"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(Text("UI/Canvas/Dialog/Box/Actor"), "Chief");
    EXPECT_EQ(Text("UI/Canvas/Dialog/Box/Line"), "W");
    Frames(2);
    EXPECT_EQ(Text("UI/Canvas/Dialog/Box/Line"), "Wel");
    // A tap on a half-typed line completes it, and a tap on a complete line moves on. That is why
    // the text is whole after the first tap and the actor changes after the second.
    Tap("UI/Canvas/Dialog");
    EXPECT_EQ(Text("UI/Canvas/Dialog/Box/Line"), "Welcome to the city.");
    Tap("UI/Canvas/Dialog");
    EXPECT_EQ(Text("UI/Canvas/Dialog/Box/Actor"), "Hero");
    // Two lines are left, the hero's and one more, and each needs two taps: one to complete it and
    // one to go on. The last of the four taps closes the dialog.
    for (int line = 0; line < 2; ++line) {
        Tap("UI/Canvas/Dialog");
        Tap("UI/Canvas/Dialog");
    }
    EXPECT_FALSE(Shown("UI/Canvas/Dialog"));
    EXPECT_TRUE(Shown("UI/Canvas/Game"));
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(ShellPlayTest, HomeShowsTheLoadingScreenThenTheMenuWhosePlayLeadsBackIntoTheCity) {
    // Set before the load, so that the menu opens on its main page; a fresh start shows the
    // privacy page first, as the splash test checks.
    Preferences().SetInt("FirstTimeCheck", 3);  // past the first run
    Load("Game");
    Key(KeyCode::Escape);
    Tap("UI/Canvas/Pause/Home");
    EXPECT_TRUE(Shown("UI/Canvas/Loading"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    for (int i = 0; i < 80; ++i) world->Frame(0.05f);  // 4 of the 5 seconds
    EXPECT_EQ(world->ActiveScene().Name(), "Game");
    // Four of five seconds are 80 percent. The loading advances while the time scale is 0, so it
    // is measured in real time.
    EXPECT_EQ(Text("UI/Canvas/Loading/Percent"), "80%");
    // About one second of loading is left and two are allowed.
    ASSERT_TRUE(RunUntilScene("Menu", 2.0));
    EXPECT_TRUE(Shown("Menu/Main"));
    // The menu has to put the time scale back to 1, because the pause had left it at 0 and the
    // value outlives the scene.
    EXPECT_EQ(Time::TimeScale(), 1.f);
    Tap("Menu/Main/Play");
    // 102 frames of 0.05 s are 5.1 s, just over the loading time, so that the outfit page is open
    // when it is checked.
    for (int i = 0; i < 102; ++i) world->Frame(0.05f);  // the menu's five seconds of loading
    EXPECT_TRUE(Shown("Menu/Customization"));
    Tap("Menu/Customization/Next");
    ASSERT_TRUE(RunUntilScene("Game", 1.0));
    EXPECT_NE(world->FindWithTag("Player"), nullptr);
    EXPECT_TRUE(Shown("UI/Canvas/Game"));
}

TEST_F(ShellPlayTest, AWonLevelLeadsBackToTheLevelListWhereTheNextLevelIsOpen) {
    Preferences().SetInt("FirstTimeCheck", 3);  // past the first run
    Load("Game");
    // The win is called directly, so the test covers what follows a victory and not how one is
    // earned.
    game::UIGame::Instance()->Win();
    EXPECT_TRUE(Shown("UI/Canvas/Win"));
    Tap("UI/Canvas/Win/Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 1.0));
    // After a win the menu opens on the level list; coming from the home button it opens on the
    // main page.
    EXPECT_TRUE(Shown("Menu/Levels"));
    EXPECT_FALSE(Shown("Menu/Main"));
    SceneObject& list = Object("Menu/Levels/List");
    ASSERT_EQ(list.GetTransform().ChildCount(), 3);
    const std::string second = "Menu/Levels/List/" + list.GetTransform().Child(1)->Owner().Name();
    // Winning the first level opens the second and leaves the third locked.
    EXPECT_TRUE(list.GetTransform().Child(1)->Owner().GetComponent<Button>()->Interactable);
    EXPECT_FALSE(list.GetTransform().Child(2)->Owner().GetComponent<Button>()->Interactable);
    Transform& firstButton = *list.GetTransform().Child(0);
    // The second star is lit and the third is not, so this win was worth two stars.
    EXPECT_TRUE(firstButton.FindChild("Star2")->Owner().ActiveSelf());
    EXPECT_FALSE(firstButton.FindChild("Star3")->Owner().ActiveSelf());

    // The second entry is picked by its place in the list and not by a path, so the touch is sent
    // here step by step, in the same way as Tap does it.
    const auto corners = list.GetTransform().Child(1)->Owner().GetComponent<RectLayout>()->WorldCorners();
    input->BeginTouch(0, {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
    Frames(1);
    input->EndTouch(0);
    Frames(1);
    // Tapping an entry sets the current level before the city is loaded.
    EXPECT_EQ(game::MApplication::CurrentLevel(), 2);
    EXPECT_TRUE(Shown("Menu/Loading"));
    ASSERT_TRUE(RunUntilScene("Game", 1.0));
}

TEST_F(ShellPlayTest, TheSplashOpensTheMenu) {
    Load("Splash");
    // 3.5 s are 70 frames of 0.05 s. No first-run mark is set here and the preferences are empty,
    // which leads to the privacy page.
    ASSERT_TRUE(RunUntilScene("Menu", 3.5));
    EXPECT_TRUE(Shown("Menu/Privacy")) << "a fresh start begins the first run";
    EXPECT_FALSE(Shown("Menu/Main"));
}

// The store from the HUD, by fingers: the store button opens it on the weapons (play paused),
// a gem makes up the money a weapon costs, which is bought and put into the melee slot through
// the slot dialog, an outfit
// is bought for gems and worn at once; closed, play resumes; after a restart the purchases and
// the loadout are there and the hero holds and wears them again.
TEST_F(ShellPlayTest, TheStoreSellsAWeaponForMoneyAndASuitForGemsAndTheyStayAfterARestart) {
    // Comes before the load, so that no daily sale lowers the prices the sums below rely on: 100
    // money for the bat and 20 gems for the suit.
    store_test::NoSalesToday();
    Load("Game");
    // 50 money is half the bat's price, which forces the exchange, and the 50 gems cover both the
    // exchange and the suit.
    game::PlayerInfoManager::SetMoney(50);
    game::PlayerInfoManager::SetGems(50);
    Tap("UI/Canvas/Game/StoreButton");
    ASSERT_TRUE(Shown("UI/Canvas/Shop"));
    EXPECT_TRUE(game::ShopManager::IsOpen());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_TRUE(Shown("UI/Canvas/Shop/Elements/Weapons"));
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Name"), "Bat");
    EXPECT_EQ(Text("UI/Canvas/Shop/Price"), "100");

    // 50 money short: one gem makes it up.
    EXPECT_FALSE(Shown("UI/Canvas/Shop/BuyPanel/BuyButton"));
    Tap("UI/Canvas/Shop/BuyPanel/ExchangeButton");
    ASSERT_TRUE(Shown("UI/Canvas/Shop/ExchangePanel"));
    EXPECT_EQ(Text("UI/Canvas/Shop/ExchangePanel/NeedMoney"), "To buy this product you need 50 money more");
    Tap("UI/Canvas/Shop/ExchangePanel/Exchange");
    // One gem brings 100 money: 50 + 100 = 150. The bat then costs 100 and leaves 50.
    EXPECT_EQ(game::PlayerInfoManager::Gems(), 49);
    EXPECT_EQ(game::PlayerInfoManager::Money(), 150);
    Tap("UI/Canvas/Shop/ExchangePanel/Close");

    Tap("UI/Canvas/Shop/BuyPanel/BuyButton");
    EXPECT_EQ(game::PlayerInfoManager::Money(), 50);
    ASSERT_TRUE(Shown("UI/Canvas/Shop/Dialogs/WeaponSlots")) << "which slot the bat goes into";
    Tap("UI/Canvas/Shop/Dialogs/WeaponSlots/Slot5");
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Dialogs"));
    // Looks the controller up afresh at each call. The restart below destroys the world, and a
    // pointer kept from before it would be left dangling.
    auto heroWeapons = [&] { return game::PlayerManager::Instance()->DefaultWeaponController(); };
    ASSERT_NE(heroWeapons()->WeaponSet.WeaponInSlot(5), nullptr);
    EXPECT_EQ(heroWeapons()->WeaponSet.WeaponInSlot(5)->Owner().Name(), "Bat");
    EXPECT_FALSE(Shown("UI/Canvas/Shop/BuyPanel")) << "a single item is not sold twice";

    Tap("UI/Canvas/Shop/Categories/Outfits");
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Name"), "Suit");
    EXPECT_EQ(Text("UI/Canvas/Shop/Price"), "20");
    Tap("UI/Canvas/Shop/BuyPanel/BuyButton");
    // 49 gems less the suit's 20 leave 29, the sum that must also be there after the restart.
    EXPECT_EQ(game::PlayerInfoManager::Gems(), 29);
    EXPECT_EQ(game::PlayerStoreProfile::CurrentLoadout.Skin.at("BodyID"), 2002) << "worn at once";

    Tap("UI/Canvas/Shop/Close");
    EXPECT_FALSE(Shown("UI/Canvas/Shop"));
    EXPECT_FALSE(game::ShopManager::IsOpen());
    EXPECT_EQ(Time::TimeScale(), 1.f);

    // A new run: what reached the store's file only.
    world.reset();
    Preferences().Close();
    // The purchases and the loadout are static and would survive the new world. Emptied, they can
    // only be filled again from the file, and that is what the checks below are about.
    game::ShopManager::BoughtItemsCoins().Clear();
    game::ShopManager::BoughtItemsGems().Clear();
    game::PlayerStoreProfile::CurrentLoadout = game::Loadout();
    Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
    world = std::make_unique<World>();
    PhysicsWorld::Install(*world);
    // The old input system went with its world, so the pointer must be renewed before Load and any
    // further tap.
    input = &InputSystem::Of(*world);
    Load("Game");
    EXPECT_TRUE(game::ShopManager::BoughtItemsCoins().Contains(1001));
    EXPECT_TRUE(game::ShopManager::BoughtItemsGems().Contains(2002));
    EXPECT_EQ(game::PlayerInfoManager::Money(), 50);
    EXPECT_EQ(game::PlayerInfoManager::Gems(), 29);
    // 1001 is the bat's item and 2002 the suit's. The loadout records what is carried and worn,
    // apart from the lists of what was bought.
    EXPECT_EQ(game::PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot5"), 1001);
    EXPECT_EQ(game::PlayerStoreProfile::CurrentLoadout.Skin.at("BodyID"), 2002);
    // Beyond the saved data, the hero must really hold the bat again: loading has to put the
    // loadout onto the new hero.
    ASSERT_NE(heroWeapons()->WeaponSet.WeaponInSlot(5), nullptr);
    EXPECT_EQ(heroWeapons()->WeaponSet.WeaponInSlot(5)->Owner().Name(), "Bat");
}

}  // namespace
