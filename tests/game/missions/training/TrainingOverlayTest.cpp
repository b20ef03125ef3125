// The hint panel's pass-through surface and the hints' switch in the settings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/training/ClickableReverse.h"
#include "game/missions/training/TrainingBase.h"
#include "game/missions/training/TrainingToggle.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"

using namespace game;

namespace {

// A control that writes down what it hears.
class Heard : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerClickHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
public:
    std::vector<std::string> log;
    std::function<void()> onDown;
    void OnPointerDown(engine::PointerEvent&) override {
        log.push_back("down");
        if (onDown) onDown();
    }
    void OnPointerUp(engine::PointerEvent&) override { log.push_back("up"); }
    void OnPointerClick(engine::PointerEvent&) override { log.push_back("click"); }
    void OnDrag(engine::PointerEvent& e) override { log.push_back("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(engine::PointerEvent&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

class TrainingOverlayTest : public ui_test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        engine::Log::SetQuiet(true);
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        GameplayUtils::ClearPauses();
        TrainingManager::ClearLocalCompletedTrainingsInfo();
    }
    void TearDown() override {
        GameplayUtils::ClearPauses();
        InterfaceTest::TearDown();
        engine::Preferences().Close();
    }
};

// The stick and the button beneath the overlay hear the touches on it; a control on another
// canvas, or outside the finger's reach, hears nothing.
TEST_F(TrainingOverlayTest, TouchesPassThroughToTheControlsBeneath) {
    Heard* stick = Element("Stick", {300, 300}, {400, 400}).AddComponent<Heard>();
    Heard* far = Element("Far", {1500, 300}, {200, 200}).AddComponent<Heard>();
    engine::SceneObject& otherRoot = world->CreateObject("Hud");
    otherRoot.AddComponent<engine::Canvas>()->SortingOrder = -1;
    Heard* hud = Element("HudBar", {300, 300}, {400, 400}, &otherRoot).AddComponent<Heard>();
    engine::SceneObject& overlay = Element("Overlay", {960, 540}, {1920, 1080});
    overlay.AddComponent<ClickableReverse>();

    Down(0, {300, 300});
    Move(0, {340, 300});
    Move(0, {380, 300});
    Up(0);
    EXPECT_EQ(stick->log, (Log{"down", "drag 340", "drag 380", "up", "click", "end"}));
    EXPECT_TRUE(far->log.empty());
    EXPECT_TRUE(hud->log.empty());

    // The finger leaves the stick: the stick still hears the end of its drag.
    stick->log.clear();
    Down(0, {300, 300});
    Move(0, {340, 300});
    Move(0, {1500, 300});
    Up(0);
    EXPECT_EQ(stick->log, (Log{"down", "drag 340", "end"}));
    EXPECT_EQ(far->log, (Log{"drag 1500", "up", "click", "end"}));
}

// The overlay going off mid-touch releases what it pressed and ends the drag; a control that
// takes the overlay away as it hears the press leaves the routing safe.
TEST_F(TrainingOverlayTest, GoingOffMidTouchReleasesWhatItPressed) {
    Heard* stick = Element("Stick", {300, 300}, {400, 400}).AddComponent<Heard>();
    engine::SceneObject& overlay = Element("Overlay", {960, 540}, {1920, 1080});
    overlay.AddComponent<ClickableReverse>();
    Down(0, {300, 300});
    Move(0, {340, 300});
    overlay.SetActive(false);
    EXPECT_EQ(stick->log, (Log{"down", "drag 340", "up", "end"}));
    Move(0, {380, 300});
    Up(0);
    EXPECT_EQ(stick->log.size(), 4u) << "the touch is no longer passed on";

    // The upper of two controls under the finger takes the overlay away as it hears the press.
    overlay.SetActive(true);
    stick->log.clear();
    Heard* upper = Element("Upper", {300, 300}, {100, 100}).AddComponent<Heard>();
    overlay.GetTransform().SetSiblingIndex(1000);  // over both controls again
    upper->onDown = [&] { world->DestroyImmediate(&overlay); };
    Down(0, {300, 300});
    Up(0);
    EXPECT_EQ(upper->log, Log{"down"});
    EXPECT_TRUE(stick->log.empty()) << "nothing is passed on once the overlay is gone";
}

// Off: the flag is stored and no new hint shows; on: the finished hints are cleared and show
// again. The switch shows the stored choice when it comes on.
TEST_F(TrainingOverlayTest, TheHintsSwitchStoresTheFlagAndClearsTheFinishedHints) {
    engine::SceneObject& managerObject = world->CreateObject("Trainings");
    managerObject.SetActive(false);
    auto* manager = managerObject.AddComponent<TrainingManager>();
    engine::SceneObject& hintObject = world->CreateObject("JumpHint");
    hintObject.SetActive(false);
    auto* hint = hintObject.AddComponent<TrainingBase>();
    hint->TrainingName = "Jump";
    hint->ObjectForActive.Reset(&world->CreateObject("JumpButton"));
    manager->StartTrainings.emplace_back(hint);
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), TrainingManager::CompletedTrainingsKey);
    managerObject.SetActive(true);
    Frame();
    EXPECT_EQ(manager->currentTraining.Live(), nullptr) << "finished before";

    engine::SceneObject& switchObject = Element("Hints", {100, 100}, {80, 80});
    switchObject.SetActive(false);
    auto* toggle = switchObject.AddComponent<engine::Toggle>();
    switchObject.AddComponent<TrainingToggle>();
    BaseProfile::SetSkipTraining(true);
    switchObject.SetActive(true);
    EXPECT_FALSE(toggle->IsOn());

    Tap({100, 100});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_FALSE(manager->trainingSkipped);
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsKey), std::nullopt);
    manager->AddTrainingInQueue(*hint);
    Frame();
    ASSERT_EQ(manager->currentTraining.Live(), hint) << "shown again";
    manager->ClickOnBlockerPanel();

    Tap({100, 100});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_TRUE(manager->trainingSkipped);
    EXPECT_EQ(TrainingManager::CompleteTrainingsCount(), 0);
    manager->AddTrainingInQueue(*hint);
    Frame();
    EXPECT_EQ(manager->currentTraining.Live(), nullptr);
}

}  // namespace
