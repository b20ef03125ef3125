#pragma once
// A navigation mesh built ahead of time and kept with the content: the tile layers a build
// made, with a key of the geometry and settings it was made from. A scene whose geometry
// gives the same key loads the layers instead of building them again; any other key means
// the content changed since, and the mesh is built afresh.
//
// The file (little-endian): "CNAV" | format version u32 | payload size u64 | the payload
// compressed with zlib, whose checksum catches a damaged file. The payload:
//   key u64 | layer count u32 | { layer size u32 | layer bytes } ...

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

struct NavMeshBake {
    uint64_t key = 0;
    // The tile cache's layers in the order the build handed them over.
    std::vector<std::vector<uint8_t>> layers;
};

// What a build from `geometry` with `settings` depends on, as one number.
uint64_t NavMeshBakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

std::vector<uint8_t> EncodeNavMeshBake(const NavMeshBake& bake);
// False, with the reason (a short phrase), for anything that is not a whole bake of this format.
bool DecodeNavMeshBake(std::span<const uint8_t> bytes, NavMeshBake& out, std::string& why);

// Whether a layer is one a build of `tilesX` by `tilesZ` tiles of `tileSize` cells (at most
// `layersPerTile` a tile) could have made: its header, its place and its size; the reason when
// not.
bool NavMeshBakeLayerFits(std::span<const uint8_t> layer, int tilesX, int tilesZ, int tileSize, int layersPerTile,
                          std::string& why);

}  // namespace engine
