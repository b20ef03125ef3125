// The game scene's hub: the rewarded buttons' thresholds, the phone, the cheat lists and panel,
// and the ride switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Text.h"
#include "game/player/factions/FactionsManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "game/vehicles/train/TrainManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class GameManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The path is kept so that a test can close the store and open the same file again, as a
        // restart would.
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        // Records every call that shows or hides the map. The function is static and captures this
        // fixture, so TearDown must clear it before the fixture dies.
        GamePrefs::HandleMap = [this](bool show) { map.push_back(show); };
        // No frame has run yet, so tests can still fill the hub's fields before its start; those
        // that need the start call Frames(1) themselves.
        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
    }
    void TearDown() override {
        GamePrefs::HandleMap = nullptr;
        WorldTest::TearDown();
        // Closed last, so the store is still open while the world and its objects are taken down.
        engine::Preferences().Close();
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
        engine::SceneObject& o = world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
        o.SetActive(active);
        return o;
    }
    // The analytics events and prints among the captured lines.
    static std::vector<std::string> Events(const engine::LogCapture& log, const std::string& prefix) {
        // rfind with position 0 matches only at the beginning of a line, and substr(8) cuts off
        // "Events: ". The line "Events: Phone_feature_on" thus comes back as "Phone_feature_on".
        std::vector<std::string> events;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("Events: " + prefix, 0) == 0) events.push_back(line.text.substr(8));
        return events;
    }

    std::string storePath;
    GameManager* hub = nullptr;
    std::vector<bool> map;
};

TEST_F(GameManagerTest, TheHealthAndStaminaButtonsShowBelowAFifthAndHideAboveNineTenths) {
    hub->watchVideoHealthBtn.Reset(&Object("Health", nullptr, false));
    hub->watchVideoStaminaBtn.Reset(&Object("Stamina", nullptr, false));
    struct Step {
        float value;
        bool shown;
    };
    // What shows at 0.5 depends on what came before: hidden at first, still shown after 0.19,
    // hidden again after 0.96. The gap between the two limits keeps the button from flickering
    // when the value hovers near one of them. At 0.95 the button stays, at 0.96 it goes.
    const Step steps[] = {{0.5f, false}, {0.19f, true}, {0.5f, true}, {0.95f, true}, {0.96f, false}, {0.5f, false}};
    GameManager& manager = *hub;
    for (const bool health : {true, false}) {
        engine::SceneObject* button = health ? hub->watchVideoHealthBtn.Get() : hub->watchVideoStaminaBtn.Get();
        for (const Step& s : steps) {
            if (health) manager.ShowHealthBtnOnLowHealth(s.value);
            else manager.ShowStaminaBtnOnLowStamina(s.value);
            EXPECT_EQ(button->ActiveSelf(), s.shown) << (health ? "health " : "stamina ") << s.value;
        }
    }
}

TEST_F(GameManagerTest, ThePoliceButtonShowsFromTwoStarsAndGoesAtNone) {
    hub->watchVideoPoliceBtn.Reset(&Object("Police", nullptr, false));
    hub->ShowPoliceBtnOnTwoStars(1.f);
    EXPECT_FALSE(hub->watchVideoPoliceBtn->ActiveSelf());
    hub->ShowPoliceBtnOnTwoStars(2.f);
    EXPECT_TRUE(hub->watchVideoPoliceBtn->ActiveSelf());
    // One star changes nothing in either direction: the button stayed hidden before the second
    // star and stays shown after it. Only zero takes it away.
    hub->ShowPoliceBtnOnTwoStars(1.f);
    EXPECT_TRUE(hub->watchVideoPoliceBtn->ActiveSelf());
    hub->ShowPoliceBtnOnTwoStars(0.f);
    EXPECT_FALSE(hub->watchVideoPoliceBtn->ActiveSelf());
}

TEST_F(GameManagerTest, TheWatchedPoliceAdMakesThePoliceNeutralAgain) {
    engine::SceneObject& o = Object("Factions", nullptr, false);
    auto* factions = o.AddComponent<FactionsManager>();
    // This friendship is what carries the pardon on: making the police neutral must also reset the
    // civilians, who were made hostile separately below.
    factions->NpcRelationsList = {{Faction::Police, Faction::Civilian, Relations::Friendly}};
    // Switched on after the relations list is filled, so the manager starts with it.
    o.SetActive(true);
    factions->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    factions->ChangePlayerRelations(Faction::Civilian, Relations::Hostile);
    hub->watchVideoPoliceBtn.Reset(&Object("Police"));
    hub->PoliceRewardedBtnWatched();
    EXPECT_FALSE(hub->watchVideoPoliceBtn->ActiveSelf());
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Civilian), Relations::Neutral) << "the police's friends forget too";
}

TEST_F(GameManagerTest, ThePhoneAfterSwimmingClosesFirstThenOpens) {
    engine::SceneObject& hud = Object("Main");
    // Three neighbours for the group, so that its place among them can be checked when it comes
    // back.
    for (const char* name : {"A", "B", "C"}) Object(name, &hud);
    engine::SceneObject& phone = Object("Mobile");
    engine::SceneObject& group = Object("TopRight", &hud);
    hub->main.Reset(&hud.GetTransform());
    hub->mobile.Reset(&phone.GetTransform());
    hub->topRight.Reset(&group.GetTransform());
    hub->phoneCallPanel.Reset(&Object("PhonePanel", nullptr, false));
    hub->phoneCallButtonOpen.Reset(&Object("PhoneButton"));

    engine::LogCapture log;
    hub->PhoneCallToggle();
    EXPECT_TRUE(hub->phoneCallState);
    EXPECT_TRUE(hub->phoneCallPanel->ActiveSelf());
    EXPECT_FALSE(hub->phoneCallButtonOpen->ActiveSelf());
    // Opening the phone moves the group from the HUD to the phone as its first child, and hides
    // the map.
    EXPECT_EQ(group.GetTransform().Parent(), &phone.GetTransform());
    EXPECT_EQ(group.GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(Events(log, "Phone"), std::vector<std::string>{"Phone_feature_on"});
    EXPECT_EQ(map, std::vector<bool>{false});

    // Into the water: the phone goes away, but the state stays open.
    hub->OffMobileWhileSwimming();
    EXPECT_FALSE(hub->phoneCallPanel->ActiveSelf());
    EXPECT_TRUE(hub->phoneCallButtonOpen->ActiveSelf());
    EXPECT_TRUE(hub->phoneCallState);
    EXPECT_EQ(group.GetTransform().Parent(), &phone.GetTransform());

    // So the next toggle closes: back under the main HUD, second to last of its four others.
    hub->PhoneCallToggle();
    EXPECT_FALSE(hub->phoneCallState);
    EXPECT_EQ(group.GetTransform().Parent(), &hud.GetTransform());
    // With A, B and C already under Main, index 2 gives the order A, B, TopRight, C.
    EXPECT_EQ(group.GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(Events(log, "Phone"), (std::vector<std::string>{"Phone_feature_on", "Phone_feature_off"}));
    hub->PhoneCallToggle();
    EXPECT_TRUE(hub->phoneCallState);
    // One entry per toggle: hidden on opening, shown on closing, hidden on opening again. Going
    // into the water added none.
    EXPECT_EQ(map, (std::vector<bool>{false, true, false}));
}

TEST_F(GameManagerTest, AtStartTheMediumRectangleIsHiddenAndTheBannerShown) {
    engine::LogCapture log;
    // The first frame runs the hub's start, which makes the ad calls.
    Frames(1);
    const std::vector<engine::LogLine> lines = log.Lines();
    // Gives the position of the first line that contains the text, or -1 if there is none.
    const auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return int(i);
        return -1;
    };
    ASSERT_GE(at("Show Admob Banner"), 0);
    // Needed besides the order check: a missing line gives -1, which would pass as "before the
    // banner".
    EXPECT_GE(at("Hide Max MRec"), 0);
    EXPECT_LT(at("Hide Max MRec"), at("Show Admob Banner"));
}

TEST_F(GameManagerTest, CheatRowsAreFilledOnlyForTheCheatsThereAre) {
    engine::SceneObject& list = Object("CheatCodes");
    std::vector<engine::Text*> texts;
    for (int row = 0; row < 3; ++row) {
        engine::SceneObject& r = Object("Row" + std::to_string(row), &list);
        for (const char* name : {"Name", "Code"}) {
            auto* text = Object(name, &r).AddComponent<engine::Text>();
            // A marker that shows which labels were left alone; an empty label could also mean
            // that the row had been cleared.
            text->SetText("unset");
            texts.push_back(text);
        }
    }
    hub->cheatCodes.Reset(&list);
    // Two cheats for three rows, set before the first frame because the rows are filled at start.
    // The third row must keep its marker.
    hub->cheatManager = {{"Tank", "8265", {}}, {"Jet", "538", {}}};
    Frames(1);
    std::vector<std::string> shown;
    for (const engine::Text* t : texts) shown.push_back(t->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"Tank", "8265", "Jet", "538", "unset", "unset"}));
}

TEST_F(GameManagerTest, TheCheatCodesUnlockOnceByAnAdAndTheUnlockIsStoredAtOnce) {
    hub->cheatCodeText.Reset(&Object("Hint"));
    engine::LogCapture log;
    hub->OpenCheatCode();
    EXPECT_TRUE(log.Contains("SHOW REWARDED AD: Cheatcode"));
    EXPECT_FALSE(hub->cheatCodeText->ActiveSelf());
    // The store's file has it, as a restart finds it.
    engine::Preferences().Close();
    // Opening the file again makes the next read come from disk and not from values still in
    // memory.
    ASSERT_TRUE(engine::Preferences().Open(storePath));
    EXPECT_EQ(engine::Preferences().GetInt("CheatAd", 0), 1);

    // From here the unlock is stored, so opening the list logs the button's event and asks for no
    // ad.
    log.Clear();
    hub->OpenCheatCode();
    EXPECT_FALSE(log.Contains("SHOW REWARDED AD"));
    EXPECT_EQ(Events(log, "Gameplay"), std::vector<std::string>{"Gameplay_Cheat_Btn_Clk"});
}

// Boarding and leaving each switch things after a delay. If an older switch were left running, it
// would act on a state the player has already left, so each new one has to cancel it.
TEST_F(GameManagerTest, ASecondTrainOrAnimalSwitchReplacesTheOneStillWaiting) {
    hub->trainComponent.getInBtn.Reset(&Object("GetIn", nullptr, false));
    auto* collider = Object("HeroCollider").AddComponent<engine::BoxCollider>();
    hub->playerCollider.Reset(collider);

    // Aboard, and off again before the get-in button came back: it stays hidden.
    hub->HandleTrain(true);
    Frames(30, 1.f / 60.f);
    hub->HandleTrain(false);
    Frames(70, 1.f / 60.f);  // 1.67 s after boarding: the first switch would have shown it
    EXPECT_FALSE(hub->trainComponent.getInBtn->ActiveSelf());
    EXPECT_TRUE(collider->Enabled());

    // On an animal and off again within its wait: the hero's parts are never switched off.
    hub->HandleAnimal(true);
    Frames(30, 1.f / 60.f);
    hub->HandleAnimal(false);
    // Checked on every frame for two seconds: a collider switched off for a moment and back on
    // would escape a single check at the end.
    for (int i = 0; i < 120; ++i) {
        Frames(1, 1.f / 60.f);
        ASSERT_TRUE(collider->Enabled()) << "frame " << i;
    }
}

TEST_F(GameManagerTest, BoardingReleasesTheTrainsBrakeAndLeavingStandsItBrakedBesideIt) {
    // A hub made on an object with the train's driving takes it.
    engine::SceneObject& other = Object("Other hub");
    auto* driving = other.AddComponent<TrainManager>();
    // Added after the train's driving, because a hub looks for it on its own object when it is
    // made.
    GameManager* second = other.AddComponent<GameManager>();
    EXPECT_EQ(second->trainManager.Get(), driving);
    // The fixture's hub has no driving on its object, so it is given this one by hand.
    hub->trainManager.Reset(driving);

    engine::SceneObject& train = Object("Train");
    auto* follower = train.AddComponent<engine::SplineFollower>();
    auto* specific = train.AddComponent<TrainSpecific>();
    // Makes a child of the train at a local position. The train stands at the origin, so these
    // numbers are also the world positions compared below.
    auto point = [&](const char* name, glm::vec3 at) {
        engine::SceneObject& o = Object(name, &train);
        o.GetTransform().SetLocalPosition(at);
        return &o.GetTransform();
    };
    specific->getInTrainPos.Reset(point("Get In", {0.f, 1.f, 4.f}));
    specific->getOutTrainPos.Reset(point("Get Out", {3.f, 1.f, 0.f}));
    specific->driver.Reset(point("Driver", {0.f, 1.f, 4.f}));
    hub->trainComponent.trainSpecific.Reset(specific);
    hub->trainComponent.trainSpline.Reset(follower);
    engine::SceneObject& hero = Object("Hero");
    hub->Characters.Reset(&hero.GetTransform());
    Frames(1);

    // Braked beforehand, so that the release on boarding can be seen.
    driving->TrainBrake();
    // The same call boards and leaves by turns, as getInTrain tells. Boarding puts the hero under
    // the driver's place at (0, 1, 4).
    hub->GetInTrain();
    EXPECT_TRUE(hub->trainComponent.getInTrain);
    EXPECT_FALSE(driving->trainBrake);
    EXPECT_EQ(hero.GetTransform().Parent(), specific->driver.Get());
    EXPECT_NEAR(glm::distance(hero.GetTransform().Position(), glm::vec3(0.f, 1.f, 4.f)), 0.f, 1e-4f);

    // The train is moving and accelerating when the hero leaves, so leaving has to stop it, brake
    // it and let go of the accelerator. The hero then has no parent and stands at the way out, (3,
    // 1, 0).
    follower->SetSpeed(12.f);
    driving->TrainAccelerator();
    hub->GetInTrain();
    EXPECT_FALSE(hub->trainComponent.getInTrain);
    EXPECT_FLOAT_EQ(follower->Speed(), 0.f);
    EXPECT_TRUE(driving->trainBrake);
    EXPECT_FALSE(driving->trainAccelerator);
    EXPECT_EQ(hero.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(hero.GetTransform().Position(), glm::vec3(3.f, 1.f, 0.f)), 0.f, 1e-4f);
}

TEST_F(GameManagerTest, TheHubReadsAsNoneOnceItsObjectIsGone) {
    EXPECT_EQ(GameManager::Instance(), hub);
    world->Destroy(&hub->Owner());
    // Destroy takes effect with the frame; after it the static access must give null and not the
    // old pointer.
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
