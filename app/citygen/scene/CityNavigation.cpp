/*
 * Loads the "Game" scene in an engine world of its own and works on the navigation mesh that the
 * scene ends up with. The same load serves both modes: a check asks where the mesh came from, a
 * write encodes it with its key. The scene's files must therefore be in the content folder before
 * the call.
 */
#include "citygen/scene/CityNavigation.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace citygen {

bool BakeNavigation(const std::filesystem::path& content, bool check) {
    // The scene's own start-up may store things: keep them out of the player's folder.
    std::error_code ec;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path(ec) / "citygen-navigation";
    engine::Files::SetPersistentDataPath(scratch.string());
    // The paths are set before the world loads anything. They and the quiet log are static
    // settings that this function doesn't put back on return.
    engine::Files::SetDataPath(content.string());
    engine::Log::SetQuiet(true);

    engine::World world;
    engine::PhysicsWorld::Install(world);
    engine::SceneLibrary::Of(world).LoadNow("Game");
    const engine::NavigationSystem* nav = world.GetSystem<engine::NavigationSystem>();
    const std::string path = (content / kNavigationBake).string();
    if (!nav || !nav->Data()) {
        std::fprintf(stderr, "citygen: the game scene built no navigation mesh\n");
        return false;
    }
    if (check) {
        // No bytes are compared here: the answer is whether the load took its mesh from the bake.
        if (nav->FromBake()) return true;
        std::fprintf(stderr, "citygen: %s is not the game scene's navigation mesh\n", path.c_str());
        return false;
    }
    engine::NavMeshBake bake = nav->Data()->Bake();
    // The key is set on the bake separately, and before encoding, so that the bytes include it.
    bake.key = nav->Key();
    const std::vector<uint8_t> bytes = engine::EncodeNavMeshBake(bake);
    // Empty bytes count as a failure before any write is tried. The view carries an explicit size
    // because the data is binary and may contain zeros.
    if (bytes.empty() ||
        !engine::Files::WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        std::fprintf(stderr, "citygen: can't write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace citygen
