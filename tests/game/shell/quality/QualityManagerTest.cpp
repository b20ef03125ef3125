// The stored graphics settings: the level a choice stores, the densities that follow it into the
// running traffic, the view distance the slider stores and the scene start applies, and the
// widgets that follow every change.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/shell/QualityManager.h"
#include "game/shell/quality/QualityButton.h"
#include "game/shell/quality/QualitySlider.h"
#include "game/shell/quality/WaitingPanelController.h"
#include "support/TestWorld.h"

namespace {

using game::QualityLvls;
using game::QualityManager;

// The settings live in the preference store and are reached through static functions, so most
// tests need no manager. Each test adds just the traffic, camera, panel or widget whose reaction
// it checks, and the store is emptied before and after so that no level or distance carries over.
class QualityManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Preferences().DeleteAll();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Preferences().DeleteAll();
    }
    // The tag is what marks this camera as the main one. Its far plane is 1000 until something
    // applies a distance, which the slider test relies on.
    engine::Camera* MainCamera() {
        engine::SceneObject& o = world->CreateObject("Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<engine::Camera>();
    }
};

TEST_F(QualityManagerTest, AChoiceStoresItsLevelAndTheRunningTrafficFollowsTheDensities) {
    game::TrafficManager* traffic = world->CreateObject("Traffic").AddComponent<game::TrafficManager>();
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Ultra) << "nothing stored reads as level 9";
    // The densities are stored before any level is chosen, with values other than the 3 that the
    // low level writes, so keeping them and lowering them can be told apart.
    QualityManager::SetCountPedestrians(5);
    QualityManager::SetCountVehicles(4);

    QualityManager::ChangeQuality(QualityLvls::Ultra, false);
    EXPECT_EQ(QualityManager::QualityLevel(), 9);
    EXPECT_EQ(QualityManager::CountPedestrians(), 5) << "a level other than low keeps the stored densities";
    EXPECT_EQ(traffic->MaxCountPedestrians, 5);
    EXPECT_EQ(traffic->MaxCountVehicles, 4);

    // Low is the level that overwrites the densities: 5 pedestrians and 4 vehicles both become 3,
    // in the store and in the running traffic.
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(QualityManager::CountPedestrians(), 3);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    EXPECT_EQ(traffic->MaxCountPedestrians, 3) << "the running traffic thins out at once";
    EXPECT_EQ(traffic->MaxCountVehicles, 3);

    // These calls pass plain numbers, not the enum. 7, 8 and 9 are stored as they are, while 5 and
    // 10 lie outside the range and end up as 6, the low level.
    for (auto [asked, stored] : {std::pair{5, 6}, {10, 6}, {7, 7}, {8, 8}, {9, 9}}) {
        QualityManager::ChangeQuality(asked, false);
        EXPECT_EQ(QualityManager::QualityLevel(), stored) << asked;
    }
    // The same 7 passed as the enum is not one of its four choices, so nothing is stored and the 9
    // from the loop's last round remains.
    QualityManager::ChangeQuality(QualityLvls(7), false);
    EXPECT_EQ(QualityManager::QualityLevel(), 9) << "a choice outside the four is ignored";
    EXPECT_EQ(engine::Preferences().GetInt("CamFar"), 15000);
}

TEST_F(QualityManagerTest, TheManagerIsAskedForOnlyWhileOneIsInTheScene) {
    // EXPECT_THROW checks the type only. The inner catch compares the message and throws the
    // exception on, so that the macro still sees it.
    EXPECT_THROW(
        {
            try {
                QualityManager::Instance();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "QualityManager is not initialized");
                throw;
            }
        },
        std::runtime_error);
    // The density writes find no traffic and go on.
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    QualityManager* manager = world->CreateObject("Quality").AddComponent<QualityManager>();
    EXPECT_EQ(&QualityManager::Instance(), manager);
    // The destroyed manager is gone after the next frame. InstanceOrNull must then give null, not
    // a pointer to the old object.
    world->Destroy(&manager->Owner());
    Frames(1);
    EXPECT_EQ(QualityManager::InstanceOrNull(), nullptr);
}

// A level chosen on the settings screen shows the waiting panel for ten frames and logs the
// change two frames in; the benchmark's choice shows nothing.
TEST_F(QualityManagerTest, TheWaitingPanelStaysTenFramesForAChoiceMadeNow) {
    engine::SceneObject& panel = world->CreateObject("Waiting");
    panel.SetActive(false);
    // The controller sits on its own object, not on the panel, so hiding the panel does not switch
    // off the part that has to show it again.
    game::WaitingPanelController* waiting = world->CreateObject("Settings").AddComponent<game::WaitingPanelController>();
    waiting->PanelWaiting.Reset(&panel);

    QualityManager::ChangeQuality(QualityLvls::High, false);
    EXPECT_FALSE(panel.ActiveSelf());

    engine::LogCapture log;
    // The second argument tells a choice made now from the benchmark's. With true, the panel and
    // the quality_set line come within the call itself, before any frame.
    QualityManager::ChangeQuality(QualityLvls::High, true);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "quality_set"));
    Frames(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "quality_changed"));
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "quality_changed"));
    // One, one and seven frames make nine with the panel still up; the next one is the tenth and
    // hides it.
    Frames(7);
    EXPECT_TRUE(panel.ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(QualityManagerTest, AButtonShowsWhetherItsLevelIsTheStoredOneUntilItGoes) {
    engine::SceneObject& on = world->CreateObject("On");
    engine::SceneObject& off = world->CreateObject("Off");
    game::QualityButton* high = world->CreateObject("High").AddComponent<game::QualityButton>();
    high->QualityLvl = QualityLvls::High;
    high->OnStateObject.Reset(&on);
    high->OffStateObject.Reset(&off);
    QualityManager::SetQualityLevel(8);
    // The button was created before its level and its two objects were set. Switching it off and
    // on makes it compare itself with the stored 8 again, now with everything in place.
    high->Owner().SetActive(false);
    high->Owner().SetActive(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());

    engine::LogCapture log;
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    // Pressing the button stores its own level, and the change comes back to it like any other,
    // which turns its On object on again.
    high->SetQualityLvl();
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Quality_Selected_High"));

    world->Destroy(&high->Owner());
    Frames(1);
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    // With Low stored, a button for High that still listened would have turned this object off.
    EXPECT_TRUE(on.ActiveSelf()) << "a destroyed button hears no more changes";
}

TEST_F(QualityManagerTest, TheSliderStoresTheViewDistanceAndAppliesItWhereAManagerIs) {
    engine::Camera* camera = MainCamera();
    engine::SceneObject& control = world->CreateObject("ViewDistance");
    engine::SceneObject& bar = world->CreateObject("Slider");
    // The slider has to be below the control before QualitySlider is added, because the component
    // finds it there and gives it the range from 100 to 600.
    bar.GetTransform().SetParent(&control.GetTransform());
    engine::Slider* slider = bar.AddComponent<engine::Slider>();
    game::QualitySlider* view = control.AddComponent<game::QualitySlider>();
    EXPECT_EQ(view->slider.Get(), slider);
    EXPECT_EQ(slider->MinValue, 100.f);
    EXPECT_EQ(slider->MaxValue, 600.f);

    view->ApplyNow = true;
    // The stored distance is a whole number and the fraction is cut off, not rounded: 250.7
    // becomes 250.
    slider->SetValue(250.7f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 250) << "no manager: only stored";
    EXPECT_EQ(camera->FarClipPlane, 1000.f);

    world->CreateObject("Quality").AddComponent<QualityManager>();
    slider->SetValue(420.f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 420);
    EXPECT_EQ(camera->FarClipPlane, 420.f);

    // Without ApplyNow a move of the slider is stored but not applied, so the camera stays at the
    // 420 of the step before.
    view->ApplyNow = false;
    slider->SetValue(300.f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 300);
    EXPECT_EQ(camera->FarClipPlane, 420.f);

    // Writing the setting alone does not move the slider; the level change that follows makes it
    // read the stored 180.
    QualityManager::SetFarClipPlane(180);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(slider->Value(), 180.f) << "every level change shows the stored distance";
}

// The scene start applies the stored view distance, held in the slider's range, and leaves
// what is stored as it was.
TEST_F(QualityManagerTest, TheSceneStartAppliesTheStoredViewDistanceInsideTheSlidersRange) {
    // 0 stands for nothing stored, which reads as 50 and is applied as 100. It has to come first,
    // because the later rounds leave a value in the store.
    for (auto [stored, applied] : {std::pair{0, 100}, {50, 100}, {350, 350}, {15000, 600}}) {
        engine::Camera* camera = MainCamera();
        if (stored) QualityManager::SetFarClipPlane(stored);
        // The manager is added last, so the camera and the stored distance are there when its
        // first frame applies them.
        QualityManager* manager = world->CreateObject("Quality").AddComponent<QualityManager>();
        Frames(1);
        EXPECT_EQ(camera->FarClipPlane, float(applied)) << stored;
        EXPECT_EQ(QualityManager::FarClipPlane(), stored ? stored : 50);
        // Both objects go before the next round, which makes its own; otherwise two main cameras
        // and two managers would exist side by side.
        world->Destroy(&manager->Owner());
        world->Destroy(&camera->Owner());
        Frames(1);
    }
}

}  // namespace
