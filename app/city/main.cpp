// The city runner: loads the demo content, starts the game scene (or the one named on the
// command line) and runs it headless for a span of game time, then prints a summary.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Display.h"
#include "Options.h"
#include "engine/content/SceneLibrary.h"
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
#include "engine/services/OutsideServices.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"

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
        // Until the menu leads into it, play starts in the game scene.
        std::string first = options->scene.empty() ? EnumName(game::Constants::Scenes::Game) : options->scene;
        if (!engine::SceneLibrary::Of(world).LoadNow(first)) status = 1;
        const size_t sceneObjects = world.ObjectCount();
        const size_t colliders = world.FindObjectsOfType<Collider>().size();
        const NavigationSystem* navigation = world.GetSystem<NavigationSystem>();
        int64_t frames = 0;
        double totalMs = 0, worstMs = 0;
        if (status == 0) {
            const float dt = 1.f / options->fps;
            const auto start = Clock::now();
            while ((display->RunsUntilClosed() || world.GetClock().unscaledTime + 1e-9 < options->seconds) &&
                   !world.QuitRequested()) {
                if (!display->BeforeFrame(world)) break;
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
        }
        std::printf("city: scene \"%s\", %.2f s of game time\n", first.c_str(), world.GetClock().time);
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
