// Tutorial hints: queued by their controls, shown one at a time, spaced in real time, paused
// through their own token, stored once and never shown again after a restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/input/panels/PanelButtons.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/training/TrainingBase.h"
#include "game/missions/training/TrainingInput.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Follows tutorial hints from the manager's queue to the panel and into the stored list of
// finished names. Build makes a scene with one control for each hint, Frames lets time pass,
// Showing names the hint on screen, and Stored reads the finished ones back. A hint can end by a
// tap on the panel, by input held long enough, by skipping, or by being destroyed. The preference
// store, the pause tokens and the manager's own copy of the finished list are not part of the
// world, so the fixture resets or reopens them itself.
const char* const kKey = "CompletedTrainingsArray";

// The world owns the scene objects, so the raw pointers kept here are good only until Restart or
// TearDown destroys it.
class TrainingManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Runs first because the store's path is built from dataDir, which the base fixture
        // provides.
        WorldTest::SetUp();
        engine::Log::SetQuiet(true);
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        GameplayUtils::ClearPauses();
        // This copy is static and would otherwise carry finished hints over from an earlier test
        // in the same process.
        TrainingManager::ClearLocalCompletedTrainingsInfo();
    }
    void TearDown() override {
        GameplayUtils::ClearPauses();
        // The world goes before the store is closed, so nothing destroyed with it meets a closed
        // store.
        WorldTest::TearDown();
        engine::Preferences().Close();
    }

    // The scene: a control per hint, the hints (off until shown) and the dimmed panel.
    void Build(const std::vector<std::string>& names, float between = 1.f) {
        engine::SceneObject& managerObject = world->CreateObject("Trainings");
        // The manager stays off while its fields and its list of hints are filled in, and is
        // switched on as the last step of Build.
        managerObject.SetActive(false);
        manager = managerObject.AddComponent<TrainingManager>();
        manager->TimeBetweenTrainings = between;
        panel = &world->CreateObject("TrainingPanel");
        panel->SetActive(false);
        manager->TrainingPanel.Reset(panel);
        manager->MessageText.Reset(world->CreateObject("Message").AddComponent<engine::Text>());
        manager->ToContinueMessageText.Reset(world->CreateObject("Continue").AddComponent<engine::Text>());
        hints.clear();
        for (const std::string& name : names) {
            engine::SceneObject& hintObject = world->CreateObject(name + "Hint");
            hintObject.SetActive(false);
            TrainingBase* hint = hintObject.AddComponent<TrainingBase>();
            hint->TrainingName = name;
            hint->ObjectDescription = "About " + name;
            // The control the hint is about. It is created on, and a hint whose control is off or
            // gone is dropped from the queue.
            hint->ObjectForActive.Reset(&world->CreateObject(name + "Button"));
            manager->StartTrainings.emplace_back(hint);
            hints.push_back(hint);
        }
        managerObject.SetActive(true);
    }
    // A new run of the game: a new scene over the same store, read again from its file.
    void Restart(const std::vector<std::string>& names) {
        // The old world ends while its store is still open; only then is the file closed and
        // opened again.
        world.reset();
        engine::Preferences().Close();
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        // Without this, the finished list could come from memory, and a restart test would prove
        // nothing about the file.
        TrainingManager::ClearLocalCompletedTrainingsInfo();
        world = std::make_unique<engine::World>();
        GameplayUtils::ClearPauses();
        // Builds with the default spacing of 1 second. Tests that want the hint on the first frame
        // set the spacing to 0 afterwards.
        Build(names);
    }
    std::string Showing() const {
        // Live gives null once the hint has been destroyed, so a dead hint reads as nothing
        // showing.
        TrainingBase* current = manager->currentTraining.Live();
        return current ? current->TrainingName : "";
    }
    static std::vector<std::string> Stored() {
        // A list that was never stored, or was cleared, reads as empty.
        return BaseProfile::ResolveArray<std::string>(kKey).value_or(std::vector<std::string>{});
    }

    std::string storePath;
    TrainingManager* manager = nullptr;
    engine::SceneObject* panel = nullptr;
    std::vector<TrainingBase*> hints;
};

TEST_F(TrainingManagerTest, HintsShowOnceInOrderSpacedByRealTimeAndNotAgainAfterARestart) {
    Build({"Jump", "Fire"});
    Frames(30, 0.02f);  // 0.6 s: still inside the spacing after the controls came on
    EXPECT_EQ(Showing(), "");
    // Another 0.6 s makes 1.2 s in total, past the spacing of 1 second.
    Frames(30, 0.02f);
    ASSERT_EQ(Showing(), "Jump");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(hints[0]->Owner().ActiveSelf());
    EXPECT_EQ(manager->MessageText->GetText(), "About Jump");
    EXPECT_EQ(manager->ToContinueMessageText->GetText(), "Tap anywhere to continue.");
    EXPECT_TRUE(GameplayUtils::IsPausedBy(TrainingBase::PauseOwner));
    // Back buttons are switched off while the hint shows and come back when it ends.
    EXPECT_FALSE(BackButton::BackButtonsActive);

    // Paused play still counts down the spacing: it is real time, not game time.
    manager->ClickOnBlockerPanel();
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(GameplayUtils::AnyPause());
    EXPECT_TRUE(BackButton::BackButtonsActive);
    // 0.9 s after the first hint ended is still too early; the 0.2 s below brings it to 1.1 s.
    Frames(45, 0.02f);
    EXPECT_EQ(Showing(), "");
    Frames(10, 0.02f);
    ASSERT_EQ(Showing(), "Fire");
    manager->CompleteThisTraining();
    manager->CompleteThisTraining();  // a second end of nothing stores nothing
    // Names are stored in the order the hints ended.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Jump", "Fire"}));
    EXPECT_EQ(TrainingManager::CompleteTrainingsCount(), 2);

    Restart({"Jump", "Fire"});
    // 4 seconds, four times the spacing, so a hint that was still waiting would have appeared.
    Frames(200, 0.02f);
    EXPECT_EQ(Showing(), "");
    // Finished hints are not kept waiting in the queue either.
    EXPECT_TRUE(manager->trainingsQueue.empty());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Jump", "Fire"}));

    // A new game clears the record, and the hints show again in the same run of the program.
    TrainingManager::ClearCompletedTrainingsInfo();
    // The second restart also shows that the cleared list was written to the store and not only
    // dropped from memory.
    Restart({"Jump", "Fire"});
    Frames(60, 0.02f);
    EXPECT_EQ(Showing(), "Jump");
}

TEST_F(TrainingManagerTest, AHintThatFindsPlayPausedLeavesThatPauseAlone) {
    // With no spacing the hint is due on the first frame.
    Build({"Jump"}, 0.f);
    // The pause is taken before the hint appears, which is the condition this half of the test
    // needs.
    GameplayUtils::PauseGame("Menu");
    Frames(1);
    ASSERT_EQ(Showing(), "Jump");
    // The hint notes that it did not stop play itself, so its end has nothing to give back.
    EXPECT_FALSE(hints[0]->timeWasFreezed);
    manager->ClickOnBlockerPanel();
    EXPECT_TRUE(GameplayUtils::IsPausedBy("Menu"));
    EXPECT_TRUE(GameplayUtils::OnPause());

    // And a hint that paused play gives back its own token only.
    GameplayUtils::ResumeGame("Menu");
    Restart({"Other"});
    manager->TimeBetweenTrainings = 0.f;
    Frames(1);
    ASSERT_EQ(Showing(), "Other");
    // Here the menu pauses after the hint did, so two tokens are held when the hint ends.
    GameplayUtils::PauseGame("Menu");
    manager->ClickOnBlockerPanel();
    EXPECT_FALSE(GameplayUtils::IsPausedBy(TrainingBase::PauseOwner));
    // Play stays paused until the menu gives up its own token as well.
    EXPECT_TRUE(GameplayUtils::OnPause());
    GameplayUtils::ResumeGame("Menu");
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(TrainingManagerTest, AHintIsDroppedWhenFinishedOrItsControlIsOffOrGone) {
    // Stored before Build, so that the manager finds Jump already finished when it is switched on.
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), kKey);
    Build({"Jump", "Fire", "Fly"}, 0.f);
    // Fire is left with a control that is off, and Fly below with one that no longer exists.
    hints[1]->ObjectForActive->SetActive(false);
    world->Destroy(hints[2]->ObjectForActive.Live());
    Frames(5);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(manager->trainingsQueue.empty());
    // A dropped hint is not a finished one: Fire and Fly must not be stored.
    EXPECT_EQ(Stored(), std::vector<std::string>{"Jump"});

    // A hint destroyed while it shows gives back its pause and frees the panel.
    Restart({"Swing"});
    manager->TimeBetweenTrainings = 0.f;
    Frames(1);
    ASSERT_EQ(Showing(), "Swing");
    // Destroys the hint itself, without the usual end by a tap; the pause and the panel still have
    // to be released.
    world->Destroy(&hints[0]->Owner());
    Frames(2);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

TEST_F(TrainingManagerTest, AnInputHintEndsOnlyOnceEachInputWasHeldForItsTime) {
    // No starting hints: this one is handed to the manager later, by InitOffSceneTraining.
    Build({}, 0.f);
    engine::SceneObject& hintObject = world->CreateObject("MoveHint");
    hintObject.SetActive(false);
    TrainingInput* hint = hintObject.AddComponent<TrainingInput>();
    hint->TrainingName = "Move";
    hint->ObjectForActive.Reset(&world->CreateObject("Stick"));
    // Each entry gives the input's name, the seconds it must be held, whether negative values
    // count and whether it is a button. Both inputs need 1 second.
    hint->TestableAxis = {{"Horizontal", 1.f, true, false}, {"Jump", 1.f, false, true}};
    manager->InitOffSceneTraining(*hint);
    Frames(1);
    ASSERT_EQ(Showing(), "Move");
    EXPECT_EQ(manager->ToContinueMessageText->GetText(), "Try it yourself to continue");
    // Play keeps running, since the player has to try the controls.
    EXPECT_FALSE(GameplayUtils::OnPause());
    manager->ClickOnBlockerPanel();
    // A tap on the panel does not end a hint that waits for input.
    EXPECT_EQ(Showing(), "Move");

    // The test drives the inputs through the virtual devices, as on-screen controls would.
    auto& input = engine::InputSystem::Current().Virtual();
    auto stick = input.CreateAxis("Horizontal");
    ASSERT_NE(stick, nullptr);
    stick->Update(-0.5f);  // may be negative: counts
    // Long enough for the stick, which needs 1 second.
    Frames(60, 0.02f);     // 1.2 s
    stick->Update(0.f);
    input.PressButton("Jump");
    // 0.6 s of the button's 1 second; after the release and a short wait the hint must still show.
    Frames(30, 0.02f);
    input.ReleaseButton("Jump");
    Frames(10, 0.02f);
    EXPECT_EQ(Showing(), "Move");
    input.PressButton("Jump");
    // Another 0.6 s. Held time adds up across presses, 1.2 s in all, so the second press finishes
    // the button although neither press was long enough alone.
    Frames(30, 0.02f);
    input.ReleaseButton("Jump");
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Stored(), std::vector<std::string>{"Move"});
    // The marks are cleared when the hint ends, so none is left set in its entries.
    for (const auto& test : hint->TestableAxis) EXPECT_FALSE(test.TestComplete);
    // The test created this axis, so it takes it out again.
    input.RemoveAxis(stick);
}

TEST_F(TrainingManagerTest, SkippingEndsTheHintStoresTheFlagAndStopsNewOnes) {
    Build({"Jump", "Fire"}, 0.f);
    Frames(1);
    ASSERT_EQ(Showing(), "Jump");
    int told = 0;
    // The event is static and the listener refers to a local counter, so it has to be removed
    // before the test returns.
    const engine::EventHandle listener = TrainingManager::SkipTrainingEvent.Add([&] { ++told; });
    manager->SkipTraining();
    TrainingManager::SkipTrainingEvent.Remove(listener);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_FALSE(GameplayUtils::AnyPause());
    Frames(10);
    // Fire was next and had no spacing to wait for, so only the skip keeps it away.
    EXPECT_EQ(Showing(), "");
    // Fire was never finished, so after the restart the stored flag alone keeps it from showing.
    Restart({"Fire"});
    Frames(10);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(manager->trainingSkipped);
}

// The frames stand over the control's rectangle, grown by the hint's share, the first showing
// the control's picture; when the hint ends they go back under the panel, hidden.
TEST_F(TrainingManagerTest, ThePointerFramesTakeTheControlsPlaceSizeAndPicture) {
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectLayout>();
    engine::SceneObject& controls = world->CreateObject("Controls");
    controls.GetTransform().SetParent(&canvas.GetTransform(), false);
    controls.AddComponent<engine::RectLayout>()->FillParent();
    // Makes a control with an off-centre pivot and offset, so that a frame which failed to copy
    // either would stand in the wrong place and be caught.
    auto control = [&](const char* name, engine::Vec2 min, engine::Vec2 max, engine::Vec2 size, bool picture) -> engine::SceneObject& {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&controls.GetTransform(), false);
        auto* rect = o.AddComponent<engine::RectLayout>();
        rect->SetAnchors(min, max);
        rect->SetSizeDelta(size);
        rect->SetPivot({0.25f, 0.75f});
        rect->SetAnchoredPosition({30.f, 40.f});
        if (picture) {
            auto* image = o.AddComponent<engine::Image>();
            image->SetSprite(std::make_shared<const engine::Sprite>(engine::Sprite{"Stick", {64.f, 64.f}}));
            // Not the plain image type, so that copying the type can be told from leaving it
            // alone.
            image->Type = engine::ImageType::Sliced;
        }
        return o;
    };
    // Fixed size: 200 by 100 grows by half to 300 by 150.
    engine::SceneObject& stick = control("Stick", {0.f, 0.f}, {0.f, 0.f}, {200.f, 100.f}, true);
    // Anchored across half the parent's width and its full height, so its size is relative: with a
    // parent 1000 wide it is 500 - 100 = 400.
    engine::SceneObject& pad = control("Pad", {0.f, 0.f}, {0.5f, 1.f}, {-100.f, 0.f}, false);

    engine::SceneObject& managerObject = world->CreateObject("Trainings");
    managerObject.SetActive(false);
    manager = managerObject.AddComponent<TrainingManager>();
    panel = &world->CreateObject("TrainingPanel");
    panel->GetTransform().SetParent(&canvas.GetTransform(), false);
    panel->AddComponent<engine::RectLayout>()->FillParent();
    panel->SetActive(false);
    manager->TrainingPanel.Reset(panel);
    std::vector<engine::RectLayout*> frames;
    for (const char* name : {"Picture", "Frame", "Helper"}) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&panel->GetTransform(), false);
        frames.push_back(o.AddComponent<engine::RectLayout>());
    }
    // Only the first frame has an image, as it is the one that shows the control's picture.
    frames[0]->Owner().AddComponent<engine::Image>();
    // The order matters: the first entry takes the picture, the second only the place and size.
    // The third rectangle is the helper and not a pointer.
    manager->Pointers = {frames[0], frames[1]};
    manager->EmptyHelper.Reset(frames[2]);
    for (engine::SceneObject* element : {&stick, &pad}) {
        engine::SceneObject& hintObject = world->CreateObject(element->Name() + "Hint");
        hintObject.SetActive(false);
        TrainingBase* hint = hintObject.AddComponent<TrainingBase>();
        hint->TrainingName = element->Name();
        hint->ObjectForActive.Reset(element);
        // A share of the control's size added to it, so 0.5 gives the factor 1.5 used below.
        hint->AdditionalPointerScalling = 0.5f;
        manager->StartTrainings.emplace_back(hint);
    }
    managerObject.SetActive(true);

    struct Expect {
        engine::SceneObject* control;
        bool picture;
    };
    // The pad stretches over the left half of the screen: its frames keep those anchors.
    for (const Expect& e : {Expect{&stick, true}, Expect{&pad, false}}) {
        Frames(1);
        ASSERT_EQ(Showing(), e.control->Name());
        auto* rect = e.control->GetComponent<engine::RectLayout>();
        // The final size is compared, not the stored offset. For a pad 400 wide the frame must be
        // 600, and scaling its offset of -100 alone would not give that.
        const engine::Vec2 size = rect->Size() * 1.5f;
        for (engine::RectLayout* frame : {frames[0], frames[1]}) {
            EXPECT_TRUE(frame->Owner().ActiveInHierarchy());
            // Under the same parent as the control, the same anchors describe the same area; under
            // the panel they would depend on the panel's rectangle.
            EXPECT_EQ(frame->GetTransform().Parent(), &controls.GetTransform());
            EXPECT_EQ(frame->AnchorMin(), rect->AnchorMin());
            EXPECT_EQ(frame->AnchorMax(), rect->AnchorMax());
            EXPECT_EQ(frame->Pivot(), rect->Pivot());
            EXPECT_EQ(frame->AnchoredPosition(), rect->AnchoredPosition());
            EXPECT_NEAR(frame->Size().x, size.x, 1e-3f) << e.control->Name();
            EXPECT_NEAR(frame->Size().y, size.y, 1e-3f) << e.control->Name();
        }
        const auto* image = frames[0]->Owner().GetComponent<engine::Image>();
        // The pad comes after the stick on purpose: the picture and type taken from the stick must
        // be gone when a control without a picture is shown.
        EXPECT_EQ(image->GetSprite() != nullptr, e.picture);
        EXPECT_EQ(image->Type, e.picture ? engine::ImageType::Sliced : engine::ImageType::Simple);
        EXPECT_EQ(image->PreserveAspect, !e.picture);
        manager->ClickOnBlockerPanel();
        // The helper has to return to the panel too, but only the two pointers are checked for
        // being hidden.
        for (engine::RectLayout* frame : frames) {
            EXPECT_EQ(frame->GetTransform().Parent(), &panel->GetTransform());
            if (frame != frames[2]) {
                EXPECT_FALSE(frame->Owner().ActiveSelf());
            }
        }
    }
}

TEST_F(TrainingManagerTest, ClearingFinishedHintsEmptiesTheStoredArray) {
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), kKey);
    BaseProfile::StoreLastElementOfArray(std::string("Fire"), kKey);
    TrainingManager::ClearCompletedTrainingsInfo();
    // Clearing removes the list, so reading gives no value at all and not an empty array.
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>(kKey), std::nullopt);
    // Elements are stored under the key followed by their index, so two hints leave entries 0 and
    // 1, and both must go.
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray0"));
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray1"));
    BaseProfile::StoreLastElementOfArray(std::string("Fly"), kKey);
    // The list starts again from its first element, and the names stored before the clearing do
    // not come back.
    EXPECT_EQ(Stored(), std::vector<std::string>{"Fly"});
}

}  // namespace
