// The graphics settings on the pause panel of the shipped city, played with a finger: a quality
// level thins the running traffic at once, the view distance set on its slider reaches the
// camera and is there again at the next start, and a low device gets the resolution scaler.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/shell/QualityManager.h"
#include "game/shell/quality/QualitySettingsAdjusterScript.h"
#include "GameSceneFixture.h"

namespace {

using game::QualityManager;
using game::TrafficManager;

constexpr const char* kSettings = "UI/Canvas/Pause/Settings";

class QualityPlayTest : public citygen_testing::GameSceneTest {
protected:
    void TearDown() override {
        GameSceneTest::TearDown();
        engine::Device() = engine::DeviceInfo{};
    }
    // A finger down and up at `share` of the way along the slider at `path`.
    void TapAlong(const std::string& path, float share) {
        engine::SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto c = o->GetComponent<engine::RectLayout>()->WorldCorners();
        const engine::Vec2 at{c[0].x + (c[2].x - c[0].x) * share, (c[0].y + c[2].y) / 2.f};
        engine::InputSystem::Of(*world).BeginTouch(kTapFinger, at);
        Frames(1);
        engine::InputSystem::Of(*world).EndTouch(kTapFinger);
        Frames(1);
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    static engine::Camera* ViewCamera() { return engine::Camera::Main(); }
};

TEST_F(QualityPlayTest, TheLowLevelThinsTheRunningTrafficAndTheViewDistanceStaysForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(OpenGameScene("quality-play", 5u));
    Frames(150);
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->MaxCountVehicles, 4);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
    ASSERT_NE(ViewCamera(), nullptr);
    EXPECT_EQ(ViewCamera()->FarClipPlane, 100.f) << "the first start's distance, held in the slider's range";

    Tap("UI/Canvas/Game/PauseButton");
    ASSERT_TRUE(Shown(kSettings));
    EXPECT_TRUE(Shown(std::string(kSettings) + "/Ultra/On"));
    Tap("UI/Canvas/Pause/Settings/Low");
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(traffic->MaxCountVehicles, 3);
    EXPECT_EQ(traffic->MaxCountPedestrians, 3);
    EXPECT_TRUE(Shown(std::string(kSettings) + "/Low/On"));
    EXPECT_FALSE(Shown(std::string(kSettings) + "/Ultra/On"));
    EXPECT_TRUE(Shown(std::string(kSettings) + "/Waiting"));
    Frames(10);
    EXPECT_FALSE(Shown(std::string(kSettings) + "/Waiting"));

    TapAlong(std::string(kSettings) + "/ViewDistance", 0.75f);
    const int32_t stored = QualityManager::FarClipPlane();
    EXPECT_GT(stored, 400);
    EXPECT_LT(stored, 550);
    EXPECT_EQ(ViewCamera()->FarClipPlane, float(stored)) << "the running camera takes it at once";

    ASSERT_NO_FATAL_FAILURE(Restart());
    Frames(150);
    traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(traffic->MaxCountVehicles, 3);
    EXPECT_EQ(traffic->MaxCountPedestrians, 3);
    EXPECT_EQ(ViewCamera()->FarClipPlane, float(stored));

    // Ultra keeps the thinned densities until the traffic slider raises them.
    Tap("UI/Canvas/Game/PauseButton");
    Tap("UI/Canvas/Pause/Settings/Ultra");
    EXPECT_EQ(traffic->MaxCountPedestrians, 3);
    Frames(10);  // the waiting panel covers the settings meanwhile
    TapAlong(std::string(kSettings) + "/Traffic", 0.99f);
    EXPECT_EQ(traffic->MaxCountVehicles, 4);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
    EXPECT_EQ(world->Find(std::string(kSettings) + "/Traffic")->GetComponent<engine::Slider>()->Value(), 7.f);
}

TEST_F(QualityPlayTest, OnlyALowDeviceGetsTheResolutionScaler) {
    for (int memory : {4096, 2048}) {
        engine::Device().systemMemoryMB = memory;
        ASSERT_NO_FATAL_FAILURE(OpenGameScene("quality-scaler", 5u));
        Frames(10);
        EXPECT_EQ(game::QualitySettingsAdjusterScript::instance.Get() != nullptr, memory < 2500) << memory;
        GameSceneTest::TearDown();
    }
}

}  // namespace
