/*
 * Drives the menu's panel manager through its start, opening, switching and quitting. The tests
 * watch which panel object is active, the state of its animator's "Open" switch, and whether the
 * sound on the manager's object plays. OpenPanel leaves the switch set on the panel it shows,
 * while SwitchPanel leaves it cleared and falls back to the first panel when asked for the one
 * already shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/shell/MenuPanelManager.h"
#include "support/TestWorld.h"

using namespace engine;
using game::MenuPanelManager;

namespace {

// Destroys its own object the moment it is enabled, so a panel carrying it vanishes in the middle
// of the manager's call to show it.
struct SelfDestroying : Component {
    void OnEnable() override { Owner().GetWorld().DestroyImmediate(&Owner()); }
};

// A manager with a sound and three panels whose animators carry the "Open" switch; the first
// panel is shown once the manager has started.
class MenuPanelManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        testing_support::WriteFile(contentDir, "Animation/Panel.json", R"({
            "parameters": [ { "name": "Open", "type": "Bool" } ],
            "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle" } ] } ] })");
        SceneObject& root = world->CreateObject("Interface");
        manager = root.AddComponent<MenuPanelManager>();
        sound = root.AddComponent<AudioSource>();
        sound->SetClip(std::make_shared<AudioClip>(AudioClip{"Click", 0.2f}));
        for (Animator*& panel : panels) {
            SceneObject& o = world->CreateObject("Panel");
            o.GetTransform().SetParent(&root.GetTransform(), false);
            panel = o.AddComponent<Animator>();
            ASSERT_TRUE(panel->SetController("Panel"));
            // Panels start hidden, so one found active later was shown by the manager.
            o.SetActive(false);
        }
        // Must be set before the first frame runs, because the manager opens this panel as it
        // starts.
        manager->FirstOpen = panels[0];
        Frames(1);
        // Silences anything the start may have played, so that IsPlaying in a test answers for
        // that test's own call.
        sound->Stop();
    }
    bool Shown(int i) const { return panels[i]->Owner().ActiveSelf(); }
    bool Open(int i) const { return panels[i]->GetBool(MenuPanelManager::OpenParameter); }

    MenuPanelManager* manager = nullptr;
    AudioSource* sound = nullptr;
    Animator* panels[3] = {};
};

TEST_F(MenuPanelManagerTest, TheFirstPanelOpensAtStart) {
    EXPECT_EQ(manager->GetCurrentPanel(), panels[0]);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Open(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(MenuPanelManagerTest, OpeningTheShownPanelDoesNothingNotEvenTheSound) {
    manager->OpenPanel(panels[0]);
    EXPECT_EQ(manager->GetCurrentPanel(), panels[0]);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(MenuPanelManagerTest, OpeningAnotherPanelHidesTheShownOneAndPlaysTheSound) {
    manager->OpenPanel(panels[1]);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(manager->GetCurrentPanel(), panels[1]);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(MenuPanelManagerTest, SwitchingTogglesBetweenAPanelAndTheFirstOneWithOpenCleared) {
    manager->SwitchPanel(panels[2]);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Open(2)) << "a switched-to panel is shown with Open cleared";
    EXPECT_EQ(manager->GetCurrentPanel(), panels[2]);
    EXPECT_TRUE(sound->IsPlaying());

    // Stopped again so that the second switch has to play the sound itself.
    sound->Stop();
    manager->SwitchPanel(panels[2]);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Open(0));
    EXPECT_EQ(manager->GetCurrentPanel(), panels[0]);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(MenuPanelManagerTest, APanelWhoseShowingDestroysItLeavesNoCurrentPanel) {
    // The panel is still inactive here, so OnEnable waits until the manager shows it. The manager
    // must then report no current panel instead of a pointer to a destroyed animator; panels[1]
    // itself must not be used after this call.
    panels[1]->Owner().AddComponent<SelfDestroying>();
    manager->OpenPanel(panels[1]);
    EXPECT_EQ(manager->GetCurrentPanel(), nullptr);
    EXPECT_FALSE(Shown(0));
}

}  // namespace

namespace {

TEST_F(MenuPanelManagerTest, ExitQuitsTheApplication) {
    EXPECT_FALSE(world->QuitRequested());
    // The request is only noted in the world, so the test can go on and read it.
    manager->ExitApplication();
    EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
