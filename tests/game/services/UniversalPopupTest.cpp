/*
 * Tests the one panel that offers a reward for watching a video, opened and closed through the
 * hub's HandleUniversalPopup. Opening it for a kind of reward sets the texts, pauses play, hides
 * the map and asks for a medium rectangle; declining or taking the reward closes it and gives the
 * pause back. The fixture makes no ad services, so a reward is granted at once and the ad calls
 * are followed by the lines they log. The config switches and the map handler are static, so they
 * are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// The hub with the offer panel (three texts, the three buttons and the two ad hints) under
// the offer's own object.
class UniversalPopupTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GamePrefs::HandleMap = [this](bool show) { map.push_back(show); };
        engine::SceneObject& root = world->CreateObject("Popup");
        popup = root.AddComponent<UniversalPopup>();
        engine::SceneObject& panel = world->CreateObject("Offer");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        popup->panel.Reset(&panel);
        popup->title.Reset(Child<engine::Text>(panel, "Title"));
        popup->description.Reset(Child<engine::Text>(panel, "Question"));
        popup->mainBtnText.Reset(Child<engine::Text>(panel, "ButtonText"));
        popup->closeBtn.Reset(Child<engine::Button>(panel, "Close"));
        popup->rewardBtn.Reset(Child<engine::Button>(panel, "Watch"));
        popup->restart.Reset(Child<engine::Button>(panel, "Restart"));
        // The two hints are held as scene objects rather than texts, because the popup only
        // switches them on and off.
        popup->closeAdText.Reset(&Child<engine::Text>(panel, "CloseHint")->Owner());
        popup->fuelAdText.Reset(&Child<engine::Text>(panel, "FuelHint")->Owner());
        // Closed to begin with, so a panel found open later was opened by the hub.
        panel.SetActive(false);
        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        hub->universalPopup.Reset(popup);
        // One frame runs with the references in place before a test opens the offer or clicks a
        // button.
        Frames(1);
    }
    void TearDown() override {
        // Cleared before the world is taken down, since the handler captures this fixture.
        GamePrefs::HandleMap = nullptr;
        // The switches are static and outlive the world, so one left on would change the close
        // hint and the interstitial in a later test.
        KelmRemoteConfig::Inter_revive = false;
        KelmRemoteConfig::Inter_Home_Vehicles = false;
        WorldTest::TearDown();
    }
    // Makes a named child of the parent with one component and returns that component. The world
    // owns the object, so the pointer is good only while the world stands.
    template <class T>
    T* Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o.AddComponent<T>();
    }
    bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o.Get()->ActiveSelf(); }

    UniversalPopup* popup = nullptr;
    GameManager* hub = nullptr;
    // The map calls in order, false for hide and true for show.
    std::vector<bool> map;
};

TEST_F(UniversalPopupTest, TheReviveOfferPausesAndAsksWithItsOwnTexts) {
    // This one switch drives both the hint that closing costs an ad and the interstitial shown on
    // closing.
    KelmRemoteConfig::Inter_revive = true;
    engine::LogCapture log;
    hub->HandleUniversalPopup(true, nullptr, RewardType::Revive);
    EXPECT_TRUE(Shown(popup->panel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(map, std::vector<bool>{false}) << "the map hides";
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::Revive));
    EXPECT_EQ(popup->title->GetText(), "REVIVE HEALTH");
    EXPECT_EQ(popup->description->GetText(), "DO YOU WANT TO WATCH VIDEO AD TO REVIVE?");
    EXPECT_EQ(popup->mainBtnText->GetText(), "REVIVE");
    EXPECT_TRUE(log.Contains("======================= Show Max MREC: revive_mrec ======================="));
    EXPECT_TRUE(Shown(popup->closeAdText)) << "closing will show an ad";
    EXPECT_FALSE(popup->restart->Owner().ActiveSelf()) << "only for fuel";

    // Declining: the interstitial of the switch, then the panel closes and play resumes.
    popup->closeBtn->Click();
    EXPECT_TRUE(log.Contains("======================= Show Interstitial: Inter_revive ======================="));
    EXPECT_TRUE(log.Contains("Hide Max MRec"));
    EXPECT_FALSE(Shown(popup->panel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(map, (std::vector<bool>{false, true}));
    // Closing resets the kind, and with it the hub's answer to whether the revive offer is open.
    EXPECT_EQ(popup->rewardType, RewardType::None);
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::Revive));
}

TEST_F(UniversalPopupTest, TheCloseHintFollowsItsSwitchExceptForVehiclesAndCheats) {
    struct Case {
        RewardType kind;
        bool switchOn;
        bool hintBefore;
        bool hintAfter;
        const char* title;
    };
    // The hint is first set to the opposite of what the popup should write, so the true to false
    // of revive and fuel proves a write. For vehicles and cheats it is left as it was: it stays
    // off with the switches on, and stays on with the switches off.
    const Case cases[] = {
        {RewardType::Revive, false, true, false, "REVIVE HEALTH"},
        {RewardType::Vehicle, true, false, false, "PICK VEHICLE"},
        {RewardType::UnlockCheat, false, true, true, "UNLOCK CHEAT"},
        {RewardType::Fuel, false, true, false, "FUEL REFILL"},
    };
    for (const Case& c : cases) {
        // Both switches get the same value, so a case does not depend on which of them its kind
        // reads.
        KelmRemoteConfig::Inter_revive = c.switchOn;
        KelmRemoteConfig::Inter_Home_Vehicles = c.switchOn;
        popup->closeAdText->SetActive(c.hintBefore);
        hub->HandleUniversalPopup(true, nullptr, c.kind);
        EXPECT_EQ(popup->title->GetText(), c.title);
        EXPECT_EQ(Shown(popup->closeAdText), c.hintAfter) << c.title;
        EXPECT_EQ(popup->restart->Owner().ActiveSelf(), c.kind == RewardType::Fuel) << c.title;
        hub->HandleUniversalPopup(false, nullptr, RewardType::None);
        // Put back by hand, so that a restart button left on by one case cannot pass for the next
        // one's.
        popup->restart->Owner().SetActive(false);
    }
    // The texts are not cleared on closing; these are still those of fuel, the last case.
    EXPECT_EQ(popup->description->GetText(), "YOU ARE OUT OF FUEL.\nWATCH VIDEO TO REFILL FUEL.");
}

TEST_F(UniversalPopupTest, WithNoAdControllerTheRewardComesAtOnceThenTheLine) {
    engine::LogCapture log;
    AdsManager::ShowRewardedVideo("Revive", [] { engine::Log::Info("granted"); });
    const std::vector<engine::LogLine> lines = log.Lines();
    // Exactly two lines, with the grant before the ad's own line: without a controller the
    // callback runs inside the call.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "granted");
    EXPECT_EQ(lines[1].text, "======================= SHOW REWARDED AD: Revive =======================");
}

TEST_F(UniversalPopupTest, AnOfferOfNoKindGrantsNothingAndClosing) {
    hub->HandleUniversalPopup(true, nullptr, RewardType::None);
    EXPECT_EQ(popup->title->GetText(), "");
    engine::LogCapture log;
    // With no kind there is nothing to grant, yet the click still goes through the video call,
    // closes the panel and gives the pause back, so the player is not left stuck.
    popup->rewardBtn->Click();
    EXPECT_TRUE(log.Contains("No reward action defined"));
    EXPECT_TRUE(log.Contains("SHOW REWARDED AD:  ="));
    EXPECT_FALSE(Shown(popup->panel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(UniversalPopupTest, ClosingGivesBackOnlyTheOffersOwnPause) {
    // Closing an offer that was never opened must leave the running game as it is.
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

    GameplayUtils::PauseGame("PausePanel");
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "the offer never paused: the pause panel still holds play";
    // Now two pauses are held, the pause panel's and the offer's. Closing the offer releases its
    // own, so the scale stays at 0 until the pause panel resumes too.
    hub->HandleUniversalPopup(true, nullptr, RewardType::Revive);
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    GameplayUtils::ResumeGame("PausePanel");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

// Each kind's three texts, its medium rectangle and the placement of its rewarded video; the
// weapon grant without a hero says so rather than reading a weapon that is not there.
TEST_F(UniversalPopupTest, EachKindHasItsTextsAndPlacements) {
    struct Case {
        RewardType kind;
        // The three texts, then the names given to the medium rectangle and to the rewarded video.
        // These two are separate names and do not follow from each other: vehicles use
        // "Home_Vehicle_mrec" but "Env_vehicles".
        const char *title, *question, *button, *mrec, *placement;
    };
    const Case cases[] = {
        {RewardType::Health, "FILL HEALTH", "DO YOU WANT TO WATCH VIDEO AD TO FILL YOUR HEALTH?", "FILL", "Env_Health_mrec", "Env_health"},
        {RewardType::Stamina, "FILL STAMINA", "DO YOU WANT TO WATCH AD TO FILL YOUR STAMINA?", "FILL", "Stamina_Panel_mrec", "Stamina_Panel"},
        {RewardType::Weapon, "PICK WEAPON", "DO YOU WANT TO WATCH AD TO PICK UP THIS WEAPON?", "PICK", "Env_Weapons_mrec", "Env_Weapons"},
        {RewardType::Vehicle, "PICK VEHICLE", "DO YOU WANT TO WATCH AD TO RIDE THIS VEHICLE?", "GET IN", "Home_Vehicle_mrec", "Env_vehicles"},
        {RewardType::Revive, "REVIVE HEALTH", "DO YOU WANT TO WATCH VIDEO AD TO REVIVE?", "REVIVE", "revive_mrec", "Revive"},
        {RewardType::Fuel, "FUEL REFILL", "YOU ARE OUT OF FUEL.\nWATCH VIDEO TO REFILL FUEL.", "REFILL", "Fuel_Refilling_mrec", "Fuel_Refilling"},
        {RewardType::UnlockCheat, "UNLOCK CHEAT", "WATCH VIDEO TO UNLOCK CHEATS", "UNLOCK", "Cheatcode_mrec", "Mobile_Cheatcode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh capture for each case, so a line logged by an earlier kind cannot satisfy this
        // one.
        engine::LogCapture log;
        hub->HandleUniversalPopup(true, nullptr, c.kind);
        EXPECT_EQ(popup->title->GetText(), c.title);
        EXPECT_EQ(popup->description->GetText(), c.question);
        EXPECT_EQ(popup->mainBtnText->GetText(), c.button);
        EXPECT_TRUE(log.Contains(std::string("======================= Show Max MREC: ") + c.mrec + " ======================="));
        // The grant runs within the click, so its lines and the closed panel can be checked
        // without any frames in between.
        popup->rewardBtn->Click();
        EXPECT_TRUE(log.Contains(std::string("======================= SHOW REWARDED AD: ") + c.placement + " ======================="));
        EXPECT_FALSE(Shown(popup->panel));
        // Compared both ways: the other kinds must hide the rectangle, and the cheat must not.
        EXPECT_EQ(log.Contains("Hide Max MRec"), c.kind != RewardType::UnlockCheat) << "the cheat grant keeps it";
        if (c.kind == RewardType::Weapon) {
            // This world has no player, so the weapon grant reports the missing manager and the
            // empty slot and then ends normally.
            EXPECT_TRUE(log.Contains("no player manager; weapon slot 0 is not chosen"));
            EXPECT_TRUE(log.Contains("weapon slot 0 holds no weapon; no weapon is named"));
        }
    }
}

// Declining the fuel offer stops the prompt's countdown and restarts the scene; the medium
// rectangle stays over the loading screen.
TEST_F(UniversalPopupTest, DecliningFuelTellsThePromptAndKeepsTheMediumRectangle) {
    int declined = 0;
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before the test ends.
    const engine::EventHandle prompt = UniversalPopup::FuelOfferDeclined.Add([&] { ++declined; });
    hub->HandleUniversalPopup(true, nullptr, RewardType::Fuel);
    // The capture starts after the offer has opened, so it holds only what the decline logs.
    engine::LogCapture log;
    popup->restart->Click();
    UniversalPopup::FuelOfferDeclined.Remove(prompt);
    EXPECT_EQ(declined, 1);
    // Unlike the close button on the revive offer, the restart button closes the panel without
    // hiding the rectangle.
    EXPECT_FALSE(log.Contains("Hide Max MRec"));
    EXPECT_FALSE(Shown(popup->panel));
}

}  // namespace
