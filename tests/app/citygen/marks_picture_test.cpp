// The shipped game scene drawn off-screen, looked at: the mini-map in the top-right corner
// shows the hero's icon at its middle, and a target mark of the scene's "Kill" kind for
// something high behind the camera sticks to the top border of the marks' part of the view, in
// the middle: the player looks up and round. Skipped where there is no off-screen drawing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "game/shell/marks/UIMarkManager.h"
#include "GameSceneFixture.h"

namespace {

class MarksPictureTest : public citygen_testing::GameSceneTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    void SetUp() override {
        std::string error;
        context = engine::OffscreenContext::Create(error);
        if (!context) GTEST_SKIP() << "no off-screen drawing: " << error;
        saved = engine::Device();
        engine::Device().screenWidth = kWidth;
        engine::Device().screenHeight = kHeight;
        OpenGameScene("marks-picture", 3u);
        presenter = std::make_unique<engine::FramePresenter>();
    }
    void TearDown() override {
        if (!context) return;
        presenter.reset();
        GameSceneTest::TearDown();
        engine::Device() = saved;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.f / 60.f);
        presenter->Render(*world);
        ASSERT_TRUE(presenter->ReadFrame(rgba, width, height));
    }
    // How many pixels within `r` of (x, y) (from the top-left) pass `test`.
    template <class F>
    int Count(int x, int y, int r, F test) const {
        int n = 0;
        for (int py = std::max(0, y - r); py <= std::min(height - 1, y + r); ++py)
            for (int px = std::max(0, x - r); px <= std::min(width - 1, x + r); ++px) {
                const uint8_t* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }

    engine::DeviceInfo saved;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::FramePresenter> presenter;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(MarksPictureTest, TheMiniMapShowsTheHeroAndAMarkBehindTheCameraSticksToTheBorder) {
    ASSERT_FALSE(HasFatalFailure());
    Frames(60);
    game::UIMarkManager* marks = game::UIMarkManager::Instance();
    ASSERT_NE(marks, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform& view = camera->GetTransform();
    engine::SceneObject& behind = world->CreateObject("Behind");
    behind.GetTransform().SetPosition(view.Position() - view.Forward() * 25.f + view.Up() * 15.f);
    ASSERT_NE(marks->AddDinamicMark(&behind.GetTransform(), "Kill"), nullptr);
    Frames(2);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);

    auto red = [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; };
    const int atX = kWidth / 2, atY = int(0.1 * kHeight);
    EXPECT_GT(Count(atX, atY, 14, red), 150) << "the mark's square on the top border";
    EXPECT_EQ(Count(atX, int(0.9 * kHeight), 20, red), 0) << "none on the bottom border";

    // The map's corner: 23 % of the width from 75 %, 36 % of the height from the top's 2 %.
    auto cyan = [](int r, int g, int b) { return r < 120 && g > 180 && b > 200; };
    const int mapX = int((0.75 + 0.115) * kWidth), mapY = int((1.0 - 0.62 - 0.18) * kHeight);
    EXPECT_GT(Count(mapX, mapY, 6, cyan), 60) << "the hero's icon at the middle of the mini-map";
    EXPECT_EQ(Count(kWidth / 2, kHeight / 2 + 80, 30, cyan), 0) << "and not in the main view";
}

}  // namespace
