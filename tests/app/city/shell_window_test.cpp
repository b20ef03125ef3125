// The pause panel, a dialog and a full-screen ad in the game's window, on a display (a virtual
// one will do; the test is skipped without any): Escape and the dialog come up as a player sees
// them, the game's own screenshot key writes each picture, and the picture holds the panel's
// pixels; the ad comes after its lead-in and goes at a click on its close button.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/RectLayout.h"
#include "engine/window/Window.h"
#include "game/missions/dialogs/DialogManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"
#include "support/HintsOff.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

struct Rgb {
    int r, g, b;
};

// A PNG read back, pixels from the top-left corner.
struct WindowPicture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    Rgb At(double x, double y) const {
        const int px = int(x * (width - 1)), py = int(y * (height - 1));
        const unsigned char* p = pixels.get() + (size_t(py) * size_t(width) + size_t(px)) * 3;
        return {p[0], p[1], p[2]};
    }
};

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        Log::SetQuiet(true);
        saved = Device();
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("shell-window"));
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        std::string error;
        window = Window::Open({"City", 960, 540, false}, error);
        if (!window) GTEST_SKIP() << error;
        presenter = std::make_unique<FramePresenter>();
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
        ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
        Frames(10);
    }
    void TearDown() override {
        world.reset();
        presenter.reset();
        window.reset();
        Preferences().Close();
        Device() = saved;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents(InputSystem::Of(*world));
            world->Frame(dt);
            window->ApplyCursor(InputSystem::Of(*world));
            presenter->Render(*world);
            window->Show(*presenter);
        }
    }
    void Key(SDL_Keycode key) {
        testing_support::PushKey(SDL_KEYDOWN, key);
        Frames(1);
        testing_support::PushKey(SDL_KEYUP, key);
        Frames(1);
    }
    // The picture the game's screenshot key writes.
    WindowPicture Screenshot() {
        for (const std::string& name : Files::ListFiles(Files::PersistentDataPath()))
            if (name.rfind("screen-", 0) == 0) std::remove((Files::PersistentDataPath() + "/" + name).c_str());
        Key(SDLK_KP_0);
        WindowPicture picture;
        for (const std::string& name : Files::ListFiles(Files::PersistentDataPath())) {
            if (name.rfind("screen-", 0) != 0) continue;
            const std::string path = Files::PersistentDataPath() + "/" + name;
            int channels = 0;
            picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3));
        }
        return picture;
    }
    // A click of the left button at a window point, as the mouse makes it.
    void Click(int x, int y) {
        testing_support::PushMotion(x, y, 0, 0);
        Frames(1);
        testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(1);
        testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(1);
    }
    void Seconds(float s) { Frames(int(s * 10.f + 0.5f), 0.1f); }
    static bool Dim(Rgb p) { return p.r < 110 && p.g < 110 && p.b < 110; }
    static bool ButtonBlue(Rgb p) { return p.b > 170 && p.r < 90 && p.g > 80 && p.g < 160; }
    static bool Light(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    DeviceInfo saved;
    std::unique_ptr<Window> window;
    std::unique_ptr<FramePresenter> presenter;
    std::unique_ptr<World> world;
};

TEST_F(ShellWindowTest, ThePausePanelDimsTheCityUnderItsButtons) {
    Key(SDLK_ESCAPE);
    Frames(2);
    const WindowPicture shot = Screenshot();
    ASSERT_NE(shot.pixels, nullptr);
    EXPECT_EQ(shot.width, 960);
    // The resume button (260 x 80) sits 20 px above the middle, home 100 px below it; their
    // ends, clear of the captions.
    for (double y : {0.5 - 20.0 / 540, 0.5 + 100.0 / 540})
        for (double x : {0.5 - 115.0 / 960, 0.5 + 115.0 / 960}) EXPECT_TRUE(ButtonBlue(shot.At(x, y))) << x << " " << y;
    for (double x : {0.05, 0.3, 0.7, 0.95}) EXPECT_TRUE(Dim(shot.At(x, 0.1))) << "the backdrop covers the sky at " << x;
    int light = 0;  // "PAUSED", 200 px above the middle
    for (int dx = -150; dx <= 150; dx += 2)
        for (int dy = -20; dy <= 20; dy += 2) light += Light(shot.At(0.5 + dx / 960.0, 0.5 - (200.0 + dy) / 540));
    EXPECT_GT(light, 20);
}

TEST_F(ShellWindowTest, ADialogShowsItsBoxWithTheSpeakerAndTheLine) {
    game::DialogManager::Instance().StartDialog(int32_t(0));
    Frames(30);
    const WindowPicture shot = Screenshot();
    ASSERT_NE(shot.pixels, nullptr);
    // The box runs along the bottom, 160 px above the lower edge at its middle.
    for (double x : {0.08, 0.3, 0.7, 0.92}) {
        const Rgb p = shot.At(x, 1.0 - 60.0 / 540);
        EXPECT_TRUE(p.r < 40 && p.g < 40 && p.b < 60) << "box at " << x << ": " << p.r << " " << p.g << " " << p.b;
    }
    int light = 0;  // the speaker, 80 px above the box's middle, and the line just under it
    for (int dx = -200; dx <= 200; dx += 2)
        for (int dy = -100; dy <= 30; dy += 2) light += Light(shot.At(0.5 + dx / 960.0, 1.0 - (160.0 - dy) / 540));
    EXPECT_GT(light, 20);
}

TEST_F(ShellWindowTest, AnInterstitialCoversTheCityUntilThePlayerClosesIt) {
    // In a window the player closes the ad, as the runner sets it.
    OutsideServices::Of(*world).LocalAds()->Settings().closesByItself = false;
    Seconds(4.f);  // the services start and the ads load
    ASSERT_NE(game::AdController::instance.Get(), nullptr);
    LocalAdNetwork& network = *OutsideServices::Of(*world).LocalAds();
    game::AdsManager::ShowInterstitialAD("Inter_Pause");
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::AdController::LeadInPauseToken));
    Seconds(2.2f);
    ASSERT_TRUE(network.Shown());
    EXPECT_EQ(network.Shown()->placement, "Inter_Pause");
    EXPECT_FALSE(game::GameplayUtils::AnyPause()) << "the lead-in is over";
    LocalAdScreen* screen = network.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Panel(), nullptr);
    EXPECT_TRUE(screen->Panel()->ActiveInHierarchy());
    EXPECT_FALSE(screen->CloseButton()->ActiveSelf()) << "no close button during the countdown";
    const WindowPicture shot = Screenshot();
    ASSERT_NE(shot.pixels, nullptr);
    for (double x : {0.05, 0.3, 0.7, 0.95})
        for (double y : {0.25, 0.95}) EXPECT_TRUE(Dim(shot.At(x, y))) << "the panel covers the city at " << x << " " << y << ": " << shot.At(x, y).r << " " << shot.At(x, y).g << " " << shot.At(x, y).b;
    int light = 0;  // the title above the middle
    for (int dx = -150; dx <= 150; dx += 2)
        for (int dy = -20; dy <= 20; dy += 2) light += Light(shot.At(0.5 + dx / 960.0, 0.5 - (90.0 * 540 / 1080 * 2 + dy) / 540));
    EXPECT_GT(light, 20);
    Seconds(5.5f);
    ASSERT_TRUE(screen->CloseButton()->ActiveInHierarchy());
    // The close button, where it is drawn in the window.
    RectLayout* close = screen->CloseButton()->GetComponent<RectLayout>();
    const auto corners = close->WorldCorners();
    const int x = int((corners[0].x + corners[2].x) / 2.f), y = 540 - int((corners[0].y + corners[2].y) / 2.f);
    Click(x, y);
    EXPECT_FALSE(network.Shown()) << "closed at " << x << ", " << y;
    EXPECT_FALSE(screen->Panel()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

}  // namespace
