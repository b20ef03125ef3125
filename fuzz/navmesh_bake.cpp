// A baked navigation mesh file, as a scene's builder reads it: any bytes are either refused
// with a reason or give layers that a build takes only where they fit its tiles, and the mesh
// is built either way.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/navigation/NavMeshData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    engine::NavMeshBake bake;
    std::string why;
    if (!engine::DecodeNavMeshBake(std::span<const uint8_t>(data, size), bake, why)) {
        if (why.empty() || !bake.layers.empty()) std::abort();
        return 0;
    }
    // A flat square of four tiles of 32 cells, the size the seeds' layers are made for.
    engine::NavMeshGeometry ground;
    ground.AddTriangle({0, 0, 0}, {0, 0, 16}, {16, 0, 16}, 0);
    ground.AddTriangle({0, 0, 0}, {16, 0, 16}, {16, 0, 0}, 0);
    const engine::NavMeshBuildSettings settings{.cellSize = 0.25f, .tileSize = 32};
    if (!engine::NavMeshData::Build(ground, settings, 1, &bake)) std::abort();
    return 0;
}
