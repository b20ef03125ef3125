/*
 * Runs metro rides through MetroManager, MetroPanel and the marks of three bare stations, with
 * cutscenes that last until the test ends them. Control goes from GetInMetro to the entry
 * cutscene, from its end to the panel and its pause, from taps on the marks to TerminusMetro, and
 * from there to an exit cutscene whose end clears InMetro. GetIn plays the first half of that
 * path, and a ride has to be over before GetIn can work again. Pauses are reached by static calls
 * rather than through the world, so the fixture clears them before and after a test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/missions/cutscenes/CutsceneManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroManager.h"
#include "game/population/metro/MetroMarkForMiniMap.h"
#include "game/population/metro/MetroPanel.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/MenuPanelManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// A step that plays until the test ends it: the stations' cutscenes wait on it.
struct HeldStep : Cutscene {
    // The step has no end of its own here. Ending it completes the station's sequence, which the
    // manager takes as the cue to open the panel or to end the ride.
    void Finish() { EndScene(true); }
};

// Three stations without a map, each with an entry and an exit cutscene of one held step,
// the manager and the station panel under a panel manager whose game panel is shown.
class MetroTest : public testing_support::WorldTest {
protected:
    // The stations come last, after the manager they register with, and the two frames let the
    // components start: the first test expects three registered stations with their marks linked.
    void SetUp() override {
        WorldTest::SetUp();
        // A fatal failure in SetUp leaves it at once and gtest then skips the test body, so no
        // test runs on a half-built world.
        ASSERT_TRUE(Preferences().Open(dataDir + "/preferences.db"));
        GameplayUtils::ClearPauses();
        SceneObject& ui = world->CreateObject("Interface");
        panels = ui.AddComponent<MenuPanelManager>();
        gamePanel = Panel(ui, "Game");
        metroPanel = Panel(ui, "Metro");
        // This is the panel the ride test expects back once the station panel has closed.
        panels->FirstOpen = gamePanel;
        SceneObject& root = world->CreateObject("Metro");
        manager = root.AddComponent<MetroManager>();
        panel = root.AddComponent<MetroPanel>();
        panel->MetroPaneleAnimator = metroPanel;
        panel->MenuManager = panels;
        manager->MetroPanel = panel;
        for (int i = 0; i < 3; ++i) stations[i] = &Station("Station " + std::to_string(i), i);
        Frames(2);
    }
    // The store closes last, so a component that goes away with the world still finds it open.
    void TearDown() override {
        GameplayUtils::ClearPauses();
        WorldTest::TearDown();
        Preferences().Close();
    }
    // The object is switched off before its animator is added, so a panel starts hidden and
    // showing it is left to the panel manager.
    Animator* Panel(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        o.SetActive(false);
        return o.AddComponent<Animator>();
    }
    SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // One frame with one scene: ending that scene ends the whole sequence. `step` refers to a slot
    // of the fixture's arrays, which is how a test reaches the scene later.
    CutsceneManager* Sequence(SceneObject& station, const char* name, HeldStep*& step) {
        SceneObject& o = Child(station, name);
        auto* sequence = o.AddComponent<CutsceneManager>();
        step = Child(o, "Step").AddComponent<HeldStep>();
        CutsceneManager::Frame frame;
        // The frame has to be filled before push_back copies it; a scene added to the local
        // afterwards would not reach the sequence.
        frame.Scenes.emplace_back(step);
        sequence->Scenes.push_back(frame);
        return sequence;
    }
    // Stations stand 100 apart along x, so station 2 is at x = 200. The mark is made before the
    // Metro component and nothing here links the two: the station has to find the mark among its
    // children.
    Metro& Station(const std::string& name, int i) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition({100.f * float(i), 0.f, 0.f});
        Child(o, "Map Mark").AddComponent<MetroMarkForMiniMap>();
        auto* metro = o.AddComponent<Metro>();
        SceneObject& point = Child(o, "Enter Point");
        point.GetTransform().SetLocalPosition({0.f, 0.f, 3.f});
        metro->EnterPoint = &point.GetTransform();
        metro->MainEnterCutsceneManager = Sequence(o, "Enter", enterSteps[i]);
        metro->MainExitCutsceneManager = Sequence(o, "Exit", exitSteps[i]);
        return *metro;
    }
    // Follows the link that the station filled in itself, so it holds only after SetUp's frames
    // have run.
    MetroMarkForMiniMap& Mark(int i) { return *stations[i]->MetroMark.Get(); }
    // At station 0, through its entry cutscene to the open panel.
    void GetIn() {
        // Set by hand in place of walking up to the station. With no current station GetInMetro
        // does nothing, as the ride test checks first.
        manager->CurrentMetro = stations[0];
        manager->GetInMetro();
        // A failed ASSERT leaves only this helper; the calling test goes on, so look at the first
        // failure reported.
        ASSERT_TRUE(manager->InMetro);
        ASSERT_TRUE(stations[0]->MainEnterCutsceneManager->Inited());
        enterSteps[0]->Finish();
        ASSERT_TRUE(panel->IsShown());
    }

    MenuPanelManager* panels = nullptr;
    Animator* gamePanel = nullptr;
    Animator* metroPanel = nullptr;
    MetroManager* manager = nullptr;
    MetroPanel* panel = nullptr;
    Metro* stations[3] = {};
    HeldStep* enterSteps[3] = {};
    HeldStep* exitSteps[3] = {};
};

TEST_F(MetroTest, TheManagerIsFoundOnlyWhileOneLivesAndStationsRegisterOnce) {
    EXPECT_TRUE(MetroManager::InstanceExists());
    EXPECT_EQ(&MetroManager::Instance(), manager);
    ASSERT_EQ(manager->Metros.size(), 3u);
    manager->RegisterMetro(stations[1]);
    EXPECT_EQ(manager->Metros.size(), 3u);
    EXPECT_EQ(Mark(2).MainMetro.Get(), stations[2]) << "the mark below the station is found and knows it";
    // The panel sits on the same object as the manager and goes with it.
    world->DestroyImmediate(&manager->Owner());
    EXPECT_FALSE(MetroManager::InstanceExists());
    try {
        MetroManager::Instance();
        // FAIL returns from the test, so a missing exception cannot pass unnoticed.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Metro Manager not find");
    }
}

TEST_F(MetroTest, ARideGoesInByTheEntryPausesOnThePanelAndComesOutAtTheChosenStation) {
    manager->GetInMetro();
    EXPECT_FALSE(manager->InMetro) << "at no station";
    GetIn();
    EXPECT_EQ(panels->GetCurrentPanel(), metroPanel);
    EXPECT_TRUE(GameplayUtils::IsPausedBy(MetroPanel::PauseToken));
    EXPECT_EQ(Mark(0).IconColor(), MetroMarkForMiniMap::CurrentColor);
    EXPECT_EQ(Mark(1).IconColor(), Color::white);

    manager->GetInMetro();
    // The entry sequence ended in GetIn, so finding it running again would mean that the second
    // call had restarted it.
    EXPECT_FALSE(stations[0]->MainEnterCutsceneManager->Inited()) << "getting in again during a ride does nothing";

    // A tap chooses, a tap on another moves the choice, a second tap on it rides.
    Mark(1).MarckOnClick();
    EXPECT_EQ(manager->TerminusMetro.Get(), stations[1]);
    EXPECT_EQ(Mark(1).IconColor(), MetroMarkForMiniMap::SelectedColor);
    // The chosen mark pulses (by physics steps: play is paused) and settles when left.
    Frames(25);
    EXPECT_GT(Mark(1).IconScale, panel->NormalScale * 1.5f);
    EXPECT_EQ(Mark(2).IconScale, panel->NormalScale);
    Mark(2).MarckOnClick();
    EXPECT_EQ(manager->TerminusMetro.Get(), stations[2]);
    EXPECT_EQ(Mark(1).IconColor(), Color::white);
    Frames(1);
    // One frame is enough and the match is exact: a mark that is left drops to the normal scale at
    // once instead of easing back.
    EXPECT_EQ(Mark(1).IconScale, panel->NormalScale);
    EXPECT_FALSE(stations[1]->MainExitCutsceneManager->Inited());
    Mark(2).MarckOnClick();
    // What follows is checked without a frame in between, so the second tap itself closes the
    // panel, lifts the pause and starts the exit.
    EXPECT_TRUE(stations[2]->MainExitCutsceneManager->Inited());
    EXPECT_FALSE(GameplayUtils::AnyPause()) << "play runs again for the exit";
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
    EXPECT_EQ(manager->CurrentMetro.Get(), stations[2]);
    EXPECT_EQ(manager->TerminusMetro.Get(), nullptr);
    EXPECT_TRUE(manager->InMetro) << "until the exit cutscene is over";
    exitSteps[2]->Finish();
    EXPECT_FALSE(manager->InMetro);

    // Outside a ride a tap does nothing.
    Mark(1).MarckOnClick();
    EXPECT_EQ(manager->TerminusMetro.Get(), nullptr);
}

TEST_F(MetroTest, ClosingThePanelWithoutARideLeavesByTheSameStationAndClearsTheRide) {
    // A pause under another token, taken before the ride, shows that closing the panel lifts the
    // panel's pause alone.
    GameplayUtils::PauseGame("Menu");
    GetIn();
    // Station 1 is chosen but not ridden to, so closing must drop the choice and still let him out
    // at station 0.
    Mark(1).MarckOnClick();
    panel->Close();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(GameplayUtils::IsPausedBy(MetroPanel::PauseToken));
    EXPECT_TRUE(GameplayUtils::IsPausedBy("Menu")) << "another owner's pause stays";
    EXPECT_TRUE(stations[0]->MainExitCutsceneManager->Inited()) << "out where he came in";
    EXPECT_EQ(manager->TerminusMetro.Get(), nullptr);
    exitSteps[0]->Finish();
    EXPECT_FALSE(manager->InMetro);
    EXPECT_EQ(manager->CurrentMetro.Get(), stations[0]);

    // Entry and exit stopped mid-way call the ride off too.
    GetIn();
    panel->Close();
    // Stopping is not finishing, yet InMetro has to clear in both cases: while it is set,
    // GetInMetro refuses a new ride. The direct call below relies on that, and on CurrentMetro
    // still being station 0.
    stations[0]->MainExitCutsceneManager->StopAllFrame();
    EXPECT_FALSE(manager->InMetro);
    manager->GetInMetro();
    stations[0]->MainEnterCutsceneManager->StopAllFrame();
    EXPECT_FALSE(manager->InMetro);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(MetroTest, TheEntryEasesOnlyOneOrTwoStars) {
    SceneObject& o = world->CreateObject("Factions");
    auto* factions = o.AddComponent<FactionsManager>();
    struct Case {
        float relation, after;
    };
    // Stars are half the relation's size: 1 and 2 stars rise by 4, 0, 3 and 4 stay.
    for (const Case c : {Case{-2.f, 2.f}, Case{-4.f, 0.f}, Case{-6.f, -6.f}, Case{-8.f, -8.f}, Case{0.f, 0.f}, Case{-1.f, -1.f}}) {
        // Traced: -2 is one star and becomes 2, -4 is two stars and becomes 0, -6 is three and
        // stays. -1 makes half a star, which counts as none, so it stays too.
        SCOPED_TRACE(c.relation);
        factions->FindPlayerRelations(Faction::Police).RelationValue = c.relation;
        GetIn();
        EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), c.after);
        panel->Close();
        // The exit has to finish in each round, or InMetro would stay set and the next GetIn would
        // fail.
        exitSteps[0]->Finish();
    }
}

}  // namespace
