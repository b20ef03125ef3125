/*
 * Picks how a run is shown and does the drawing around each world frame. Open turns the options
 * into one of three displays: a window, a PNG writer or the plain base class, whose empty methods
 * make the headless run. The runner then calls Attach once, and BeforeFrame and AfterFrame around
 * every frame. Both drawing displays render the finished frame through a presenter that needs the
 * graphics context they own.
 */
#include "Display.h"

#include <cmath>
#include <cstdio>

#include "DesktopPlay.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/window/Window.h"

namespace city {

namespace {

class WindowDisplay final : public Display {
public:
    WindowDisplay(std::unique_ptr<engine::Window> window, bool untilClosed)
        : window_(std::move(window)), untilClosed_(untilClosed) {}
    // The desktop play keeps a reference to this world, so AfterFrame must not run once the world
    // is gone.
    void Attach(engine::World& world) override { play_ = std::make_unique<DesktopPlay>(world); }
    bool BeforeFrame(engine::World& world) override { return window_->PumpEvents(engine::InputSystem::Of(world)); }
    void AfterFrame(engine::World& world) override {
        // Play goes first: it may hold or free the cursor, and ApplyCursor then works from this
        // frame's state.
        if (play_) play_->AfterFrame();
        window_->ApplyCursor(engine::InputSystem::Of(world));
        presenter_.Render(world);
        window_->Show(presenter_);
    }
    bool RunsUntilClosed() const override { return untilClosed_; }

private:
    std::unique_ptr<engine::Window> window_;  // its context outlives the presenter
    engine::FramePresenter presenter_;
    std::unique_ptr<DesktopPlay> play_;
    bool untilClosed_;
};

class FileDisplay final : public Display {
public:
    FileDisplay(std::unique_ptr<engine::OffscreenContext> context, std::string folder)
        : context_(std::move(context)), folder_(std::move(folder)) {}
    void AfterFrame(engine::World& world) override {
        presenter_.Render(world);
        // One picture for each whole second of game time the frame reached.
        const double t = world.GetClock().unscaledTime + 1e-9;
        // A long frame can pass several seconds: with none written and t at 2.5, frames 0001 and
        // 0002 both come from this one render.
        while (written_ + 1 <= int(std::floor(t))) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%04d.png", ++written_);
            engine::CaptureScreen(folder_ + name);
        }
    }

private:
    // Declared before the presenter so that it is destroyed after it.
    std::unique_ptr<engine::OffscreenContext> context_;
    engine::FramePresenter presenter_;
    std::string folder_;
    int written_ = 0;
};

}  // namespace

std::unique_ptr<Display> Display::Open(const Options& options, std::string& error) {
    if (options.window) {
        engine::WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        auto window = engine::Window::Open(settings, error);
        if (!window) return nullptr;
        return std::make_unique<WindowDisplay>(std::move(window), !options.secondsGiven);
    }
    if (!options.framesFolder.empty()) {
        engine::Device().screenWidth = options.width;
        engine::Device().screenHeight = options.height;
        if (!engine::Files::CreateFolder(options.framesFolder)) {
            error = "cannot make the folder \"" + options.framesFolder + "\"";
            return nullptr;
        }
        auto context = engine::OffscreenContext::Create(error);
        if (!context) return nullptr;
        return std::make_unique<FileDisplay>(std::move(context), options.framesFolder);
    }
    return std::make_unique<Display>();
}

}  // namespace city
