// The city runner: loads the demo content, starts the menu (or the scene named on the command
// line) and runs it headless for a span of game time, then prints a summary. With --play a
// finger plays through the menu into the city, and the span counts from the city's start.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Display.h"
#include "MenuAutoPlay.h"
#include "Options.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/InterfaceLayer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBannerNetwork.h"
#include "engine/services/OutsideServices.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"

// The longest a --play run waits in the menu for the city.
constexpr double kMenuSecondsAtMost = 120.0;

int main(int argc, char** argv) {
    auto options = city::ParseOptions(argc, argv);
    if (!options) return 2;
    using namespace engine;
    using Clock = std::chrono::steady_clock;

    Files::SetDataPath(options->content);
    if (!options->dataFolder.empty()) Files::SetPersistentDataPath(options->dataFolder);
    if (options->seed) Random::SetSeed(*options->seed);
    // The console gets the errors, or with --verbose every line: also the lines the game keeps
    // off a player's device log (it narrows that log once its ad services start).
    Log::SetQuiet(true);
    Log::ResetCounts();
    LogSinkHandle errorsToConsole = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (options->verbose || level == LogLevel::Error)
            std::fprintf(stderr, "[%s] %.*s\n", std::string(Log::LevelName(level)).c_str(), int(text.size()), text.data());
    });

    std::string displayError;
    std::unique_ptr<city::Display> display = city::Display::Open(*options, displayError);
    if (!display) {
        std::fprintf(stderr, "city: %s\n", displayError.c_str());
        return 3;
    }
    // A window plays at the pace of a clock on the wall.
    const bool realtime = options->realtime || options->window;

    Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
    int status = 0;
    {
        World world;
        PhysicsWorld::Install(world);  // every world makes its physics; this links it into the runner
        LinkInterfaceLayer();          // interface, input and renderer types that content files may name
        display->Attach(world);
        // In a window the player closes an ad with its button; headless it closes by itself.
        if (options->window)
            if (LocalAdNetwork* ads = OutsideServices::Of(world).LocalAds()) ads->Settings().closesByItself = false;
        // The second network's banner is drawn where anything is (headless it is only reported).
        if (options->window || !options->framesFolder.empty())
            if (engine::LocalBannerNetwork* banners = OutsideServices::Of(world).LocalBannerNetwork()) banners->Settings().drawsStrip = true;
        // The game starts at the menu, whose play leads into the city.
        const std::string first = options->scene.empty() ? EnumName(game::Constants::Scenes::Menu) : options->scene;
        if (!engine::SceneLibrary::Of(world).LoadNow(first)) status = 1;
        city::MenuAutoPlay autoPlay;
        const std::string game = EnumName(game::Constants::Scenes::Game);
        // With --play, when the city started (game time), once it has.
        double cityStart = options->play && first == game ? 0.0 : -1.0;
        const size_t sceneObjects = world.ObjectCount();
        const size_t colliders = world.FindObjectsOfType<Collider>().size();
        const NavigationSystem* navigation = world.GetSystem<NavigationSystem>();
        int64_t frames = 0;
        double totalMs = 0, worstMs = 0;
        if (status == 0) {
            const float dt = 1.f / options->fps;
            const auto start = Clock::now();
            auto playing = [&] {
                const double now = world.GetClock().unscaledTime;
                if (!options->play) return now + 1e-9 < options->seconds;
                if (cityStart < 0 && world.ActiveScene().Name() == game) cityStart = now;
                return cityStart < 0 ? now < kMenuSecondsAtMost : now - cityStart + 1e-9 < options->seconds;
            };
            while ((display->RunsUntilClosed() || playing()) && !world.QuitRequested()) {
                if (!display->BeforeFrame(world)) break;
                if (options->play) autoPlay.BeforeFrame(world);
                auto t0 = Clock::now();
                world.Frame(dt);
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                totalMs += ms;
                worstMs = std::max(worstMs, ms);
                ++frames;
                display->AfterFrame(world);
                if (realtime) std::this_thread::sleep_until(start + std::chrono::duration<double>(frames * dt));
            }
            world.NotifyAppQuit();
            if (options->play && cityStart < 0 && !display->RunsUntilClosed()) {
                std::fprintf(stderr, "city: --play did not reach the city in %.0f s (last tap: %s)\n", kMenuSecondsAtMost,
                             autoPlay.LastTapped().empty() ? "none" : autoPlay.LastTapped().c_str());
                status = 1;
            }
        }
        std::printf("city: scene \"%s\", %.2f s of game time\n", std::string(world.ActiveScene().Name()).c_str(),
                    world.GetClock().time);
        std::printf("  scene objects: %zu\n", sceneObjects);
        std::printf("  colliders:     %zu\n", colliders);
        if (navigation && navigation->Data())
            std::printf("  navmesh build: %.1f ms, %zu tiles\n", navigation->LastBuildMilliseconds(), navigation->Data()->TileCount());
        else
            std::printf("  navmesh build: none\n");
        std::printf("  frames:        %lld\n", (long long)frames);
        std::printf("  physics steps: %lld\n", (long long)world.GetClock().physicsStepCount);
        std::printf("  live objects:  %zu\n", world.ObjectCount());
        std::printf("  log lines:     %zu info, %zu warning, %zu error\n", Log::Count(LogLevel::Info),
                    Log::Count(LogLevel::Warning), Log::Count(LogLevel::Error));
        if (const game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull())
            std::printf("  traffic:       %d cars, %d pedestrians\n", traffic->currentVehicleCount, traffic->currentPedestrianCount);
        std::printf("  frame time:    %.4f ms mean, %.4f ms worst\n", frames ? totalMs / double(frames) : 0.0, worstMs);
    }
    Preferences().Flush();
    display.reset();
    Log::RemoveSink(errorsToConsole);
    return status;
}
