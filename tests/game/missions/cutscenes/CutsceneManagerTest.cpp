/*
 * Checks how a cutscene sequence runs through its frames and how it ends. Init shows the cutscene
 * panel and starts the steps of the first frame, and a frame gives way to the next once its steps
 * have ended, or its main action where the frame says so. The last frame's end leads to the normal
 * callback, while a timeout, a stop by hand or switching the manager's object off leads to the
 * forced one. Either way the game panel comes back and one run makes one call. Steps are ended by
 * hand, so most changes are checked without a frame passing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/missions/cutscenes/AnimatePanel.h"
#include "game/missions/cutscenes/CutsceneManager.h"
#include "game/missions/cutscenes/CutscenePanel.h"
#include "game/shell/MenuPanelManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// A step that plays until the test ends it.
struct HeldStep : Cutscene {
    void Finish() { EndScene(true); }
};

// Frames of a sixteenth of a second: fades add up without rounding.
constexpr float kDt = 1.f / 16.f;

// A cutscene manager under a panel manager whose game panel is shown, with the cutscene panel
// and its picture beside it.
class CutsceneManagerTest : public testing_support::WorldTest {
protected:
    // The panels are wired and FirstOpen is set before the single frame at the end, so start-up
    // finds everything in place and the game panel is the current one when a test begins.
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& root = world->CreateObject("Interface");
        panels = root.AddComponent<MenuPanelManager>();
        gamePanel = Panel(root, "Game");
        cutscenePanel = Panel(root, "Cutscene");
        // The picture sits on the cutscene panel's own object, and its colour is what the fade
        // step changes.
        picture = cutscenePanel->Owner().AddComponent<Image>();
        picture->SetColor(Color::white);
        panels->FirstOpen = gamePanel;
        CutscenePanel* panel = world->CreateObject("CutscenePanel").AddComponent<CutscenePanel>();
        panel->CutsceneAnimator = cutscenePanel;
        panel->mainAnimator = gamePanel;
        panel->MenuManager = panels;
        manager = world->CreateObject("Sequence").AddComponent<CutsceneManager>();
        Frames(1, kDt);
    }
    Animator* Panel(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        // Switched off before the animator is added, so a panel shows only once the panel manager
        // opens it.
        o.SetActive(false);
        return o.AddComponent<Animator>();
    }
    template <class T>
    T* Step(const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&manager->GetTransform(), false);
        return o.AddComponent<T>();
    }
    // The default of ten seconds is far longer than the tests on step endings let a frame run, so
    // a timeout cannot be mistaken for a step's end there.
    CutsceneManager::Frame& AddFrame(std::vector<Cutscene*> steps, float time = 10.f, bool endMainAction = false) {
        CutsceneManager::Frame frame;
        frame.Name = "Frame " + std::to_string(manager->Scenes.size());
        for (Cutscene* s : steps) frame.Scenes.emplace_back(s);
        frame.Time = time;
        frame.EndMainAction = endMainAction;
        return manager->Scenes.emplace_back(std::move(frame));
    }
    // The two endings are counted apart, so a test can tell which one came and that it came once.
    void Start() {
        manager->Init([this] { ++normal; }, [this] { ++forced; });
    }
    bool CutsceneShown() const { return panels->GetCurrentPanel() == cutscenePanel; }

    MenuPanelManager* panels = nullptr;
    Animator* gamePanel = nullptr;
    Animator* cutscenePanel = nullptr;
    Image* picture = nullptr;
    CutsceneManager* manager = nullptr;
    int normal = 0;
    int forced = 0;
};

TEST_F(CutsceneManagerTest, FramesFollowOneAnotherAsTheirStepsEndAndTheLastEndsTheSequenceOnce) {
    HeldStep* a = Step<HeldStep>("A");
    HeldStep* b = Step<HeldStep>("B");
    AnimatePanel* fade = Step<AnimatePanel>("Fade");
    fade->StartColor = Color{0, 0, 0, 0};
    fade->EndColor = Color{0, 0, 0, 1};
    fade->TimeOut = 1.f;
    AddFrame({a, b});
    AddFrame({fade});
    Start();
    EXPECT_TRUE(manager->Inited());
    EXPECT_TRUE(CutsceneShown());
    EXPECT_TRUE(a->IsPlaying && b->IsPlaying);
    EXPECT_FALSE(fade->IsPlaying);

    // One of two steps ending is not enough. When the second ends, the index moves on within that
    // same call, with no frame in between.
    a->Finish();
    EXPECT_EQ(manager->CurrentIndex(), 0) << "B still plays";
    b->Finish();
    EXPECT_EQ(manager->CurrentIndex(), 1);
    ASSERT_TRUE(fade->IsPlaying);

    // 16 frames bring the fade's clock to exactly 1 s and the 17th past it; the 18th ends it.
    Frames(17, kDt);
    EXPECT_TRUE(fade->IsPlaying);
    // Each frame closes (frame time × time faded × Speed) of what is left of the way.
    float alpha = 0.f;
    // Works the fade out by hand, for a Speed of 1. The first frame closes 1/16 × 1/16 = 1/256 of
    // the way, the second 1/16 × 2/16 = 1/128 of what is left, and so on. The result stays short
    // of the end colour, which is why the test compares with this sum and not with 1.
    for (int i = 1; i <= 17; ++i) alpha += (1.f - alpha) * kDt * (kDt * float(i));
    EXPECT_NEAR(picture->GetColor().a, alpha, 1e-5f);
    EXPECT_EQ(normal, 0);
    Frames(1, kDt);
    EXPECT_FALSE(fade->IsPlaying);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(manager->CurrentIndex(), 1) << "kept on the last frame";
    EXPECT_EQ(picture->GetColor(), Color::clear);
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(forced, 0);

    // Over: a stop, a late step end or more frames call nothing.
    manager->StopAllFrame();
    manager->StopScene();
    b->Finish();
    // 200 frames are 12.5 seconds, longer than the frame's ten, so a timer still running after the
    // end would be noticed.
    Frames(200, kDt);
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(forced, 0);
}

TEST_F(CutsceneManagerTest, AMainActionEndsItsFrameAndTheOtherStepsWithIt) {
    HeldStep* main = Step<HeldStep>("Main");
    HeldStep* other = Step<HeldStep>("Other");
    HeldStep* next = Step<HeldStep>("Next");
    // Both flags are needed: this one marks the step, and EndMainAction on the frame lets the
    // marked step end it. The second half of the test keeps the mark and drops the frame's flag,
    // and the other step then plays on.
    main->IsMainAction = true;
    AddFrame({main, other}, 10.f, true);
    AddFrame({next});
    Start();
    main->Finish();
    EXPECT_FALSE(other->IsPlaying);
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_TRUE(next->IsPlaying);
    next->Finish();
    EXPECT_EQ(normal, 1);

    // Without EndMainAction the main action is one step among the others.
    manager->Scenes.clear();
    AddFrame({main, other});
    Start();
    main->Finish();
    EXPECT_TRUE(other->IsPlaying);
    EXPECT_EQ(manager->CurrentIndex(), 0);
}

TEST_F(CutsceneManagerTest, AFrameThatOutlivesItsTimeStopsEverythingThroughTheForcedStopOnce) {
    HeldStep* first = Step<HeldStep>("First");
    HeldStep* held = Step<HeldStep>("Held");
    AddFrame({first}, 1.f);
    AddFrame({}, 0.5f);  // no steps: only its time ends it
    AddFrame({held});
    Start();
    // Ends the first frame before any time passes, so the half second of the empty frame is
    // counted from the frames run below.
    first->Finish();
    ASSERT_EQ(manager->CurrentIndex(), 1);
    Frames(7, kDt);
    EXPECT_TRUE(manager->Inited()) << "0.4375 s of 0.5";
    // The eighth frame makes exactly 0.5 seconds, and reaching the time is enough. The forced stop
    // ends the whole sequence, so the third frame's step does not start.
    Frames(1, kDt);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(normal, 0);
    EXPECT_FALSE(held->IsPlaying);
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
    manager->StopAllFrame();
    Frames(40, kDt);
    EXPECT_EQ(forced, 1);

    // Stopped mid-way by hand, and by its object going off.
    Start();
    EXPECT_TRUE(first->IsPlaying);
    // The second stop finds nothing running, so the count goes up by one only.
    manager->StopAllFrame();
    manager->StopAllFrame();
    EXPECT_FALSE(first->IsPlaying);
    EXPECT_EQ(forced, 2);
    Start();
    manager->Owner().SetActive(false);
    EXPECT_EQ(forced, 3);
    EXPECT_FALSE(first->IsPlaying);
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
}

TEST_F(CutsceneManagerTest, CallbacksMayStartTheSequenceAgainOrTakeItsManagerAway) {
    HeldStep* step = Step<HeldStep>("Step");
    AddFrame({step});
    int runs = 0;
    // The callback starts the manager again while the manager is still calling it. The closing of
    // the old run must therefore be over before the call, or it would wipe out the new one. The
    // inner callback only counts, so the second run ends for good with runs at 2.
    manager->Init(
        [&] {
            if (++runs < 3) manager->Init([&] { ++runs; }, [&] { ++forced; });
        },
        [&] { ++forced; });
    step->Finish();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(manager->Inited()) << "started again from its callback";
    EXPECT_TRUE(step->IsPlaying);
    EXPECT_TRUE(CutsceneShown());
    step->Finish();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(manager->Inited());

    // Tells whether the manager still exists. The plain pointer must not be used once the callback
    // has destroyed it.
    const Ref<CutsceneManager> alive(manager);
    // The manager is destroyed in the middle of its own callback, so it must not touch its members
    // after the call, and the game panel has to come back all the same.
    manager->Init([] {}, [&] { world->DestroyImmediate(&manager->Owner()); });
    Frames(1, kDt);
    world->Destroy(&step->Owner());  // the frame's only step gone: its time ends the sequence
    // With the frame before, 171 frames make about 10.7 seconds, just past the frame's ten.
    Frames(170, kDt);
    EXPECT_FALSE(alive.Get());
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
    EXPECT_EQ(forced, 0);
}

}  // namespace
