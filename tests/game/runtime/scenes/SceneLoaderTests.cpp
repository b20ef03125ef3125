/*
 * Runs loading screens against small scene files and counts the frames until an object of the
 * target scene can be found. A screen starts its load when it is switched on, and frames then move
 * its bar and the background load along. On a play-time screen the bar decides when the scene
 * appears, on a benchmark screen a call does, and a fake screen loads nothing. The asynchronous
 * loader is a separate path that waits first and loads afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/runtime/Constants.h"
#include "game/runtime/scenes/AsyncSceneLoader.h"
#include "game/runtime/scenes/SceneLoader.h"
#include "support/TestWorld.h"

using namespace engine;
using game::AsyncSceneLoader;
using game::SceneLoader;

namespace {

class SceneLoaderTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Each scene holds one object with a name of its own, so finding City or MainMenu proves
        // which scene has arrived.
        testing_support::WriteFile(contentDir, "Scenes/Game.json", R"({"objects":[{"name":"City"}]})");
        testing_support::WriteFile(contentDir, "Scenes/Menu.json", R"({"objects":[{"name":"MainMenu"}]})");
        world->SetActiveScene(world->CreateScene("Loading"));
    }

    // A loading screen for the game scene, its label reading "untouched".
    SceneLoader& Screen(bool isGamePlay, bool fakeLoading = false) {
        SceneObject& o = world->CreateObject("LoadingScreen");
        // Kept off until the fields are set, because switching it on is what starts the load.
        o.SetActive(false);
        label = o.AddComponent<Text>();
        label->SetText("untouched");
        auto* loader = o.AddComponent<SceneLoader>();
        loader->sceneName = SceneLoader::SceneName::Game;
        loader->isGamePlay = isGamePlay;
        loader->fakeLoading = fakeLoading;
        loader->m_Text = label;
        o.SetActive(true);
        return *loader;
    }
    // Frames of `dt` until the game scene is there; the frame count, or -1 after `limit`.
    int FramesUntilGame(float dt, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world->Frame(dt);
            if (world->Find("City")) return frame;
        }
        return -1;
    }

    Text* label = nullptr;
};

TEST_F(SceneLoaderTest, ScenesAreLoadedByMemberName) {
    // The member names double as scene names, so renaming a member changes which scene is asked
    // for.
    EXPECT_STREQ(EnumName(game::Constants::Scenes::PerformanceDetecting), "PerformanceDetecting");
    EXPECT_STREQ(EnumName(SceneLoader::SceneName::Game), "Game");
    EXPECT_EQ(int(game::Constants::Scenes::Game), 1);
}

// However fast the load, a play-time screen switches only once its bar has passed 99.9.
TEST_F(SceneLoaderTest, PlayTimeScreenSwitchesWhenTheBarPassesTheEnd) {
    struct Case {
        float fps;
        int loadFrames;  // about 0.1 s of loading
        int switchFrame;
    };
    for (const Case& c : {Case{60.f, 6, 135}, Case{30.f, 3, 66}}) {
        SCOPED_TRACE(c.fps);
        // Each case needs a new world. The framework has already run SetUp once and will run
        // TearDown after the last case, so this order keeps the calls paired.
        TearDown();
        SetUp();
        // Has to be set before the screen is switched on and the load begins.
        SceneLibrary::Of(*world).backgroundFrames = c.loadFrames;
        LogCapture log;
        Screen(true);
        EXPECT_EQ(FramesUntilGame(1.f / c.fps, 400), c.switchFrame);
        EXPECT_TRUE(log.Contains("Pro :0"));
        EXPECT_EQ(world->ActiveScene().Name(), "Game");
    }
}

TEST_F(SceneLoaderTest, PlayTimeScreenShowsThePaddedPercentage) {
    SceneLoader& loader = Screen(true, true);
    Frames(1, 0.1f);  // 0 + 100 × 0.3
    // Padded to three digits, so 30 reads 030%.
    EXPECT_EQ(label->GetText(), "030%");
    EXPECT_FLOAT_EQ(loader.current, 30.f);
}

TEST_F(SceneLoaderTest, BenchmarkScreenHoldsTheSceneUntilReleased) {
    SceneLoader& loader = Screen(false);
    // 300 frames are 5 s, more than twice the 135 frames a play-time screen needs at this rate, so
    // the scene is being held and is not just slow.
    EXPECT_EQ(FramesUntilGame(1.f / 60.f, 300), -1);
    EXPECT_EQ(label->GetText(), "untouched");
    EXPECT_EQ(loader.current, 0.f);
    loader.ActivateScene();
    EXPECT_EQ(FramesUntilGame(1.f / 60.f, 3), 1);
}

TEST_F(SceneLoaderTest, FakeScreenLoadsNothing) {
    LogCapture log;
    SceneLoader& loader = Screen(false, true);
    // With no load under way, releasing the scene must do nothing.
    loader.ActivateScene();
    EXPECT_EQ(FramesUntilGame(1.f / 60.f, 100), -1);
    EXPECT_FALSE(log.Contains("Pro :"));
}

TEST_F(SceneLoaderTest, EachShowingStartsTheBarFromZero) {
    SceneLoader& loader = Screen(true, true);
    Frames(10);
    EXPECT_GT(loader.current, 0.f);
    loader.Owner().SetActive(false);
    loader.Owner().SetActive(true);
    // Read before any frame runs, so the reset belongs to the switch-on itself.
    EXPECT_EQ(loader.current, 0.f);
}

TEST_F(SceneLoaderTest, AsyncLoaderWaitsHalfASecondWhileItsSpinnerTurns) {
    LogCapture log;
    SceneObject& o = world->CreateObject("Splash");
    // Without this the splash would go with the old scene, and loader is still read after the menu
    // has arrived.
    world->KeepAcrossScenes(o);
    auto* loader = o.AddComponent<AsyncSceneLoader>();
    loader->LoadScene("Menu");
    Frames(24, 0.02f);  // 0.48 s
    EXPECT_EQ(loader->async, nullptr);
    EXPECT_EQ(loader->angle, 0.f);
    Frames(8, 0.02f);  // 0.64 s: the turns at 0.5 and 0.6 s
    ASSERT_NE(loader->async, nullptr);
    // Two turns add up to -10, so one turn is -5.
    EXPECT_EQ(loader->angle, -10.f);
    EXPECT_TRUE(log.Contains("progress_0"));
    Frames(20, 0.02f);
    EXPECT_NE(world->Find("MainMenu"), nullptr);
    EXPECT_GT(loader->progress, 0.8f);
}

}  // namespace
