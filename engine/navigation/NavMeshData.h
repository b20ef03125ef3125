#pragma once
// A built navigation mesh: tiles of polygons that carving obstacles cut holes in, and the
// queries on it. Made by NavMeshData::Build; owned by the world's navigation system.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = uint32_t;

class NavMeshData {
public:
    ~NavMeshData();
    // nullptr (logged) when the geometry holds nothing walkable or the build fails. The tiles
    // are built by `threads` workers (0: one per core of the machine); the result does not
    // depend on how many. With `baked` (layers an earlier build of the same geometry made, see
    // NavMeshBake.h) the tiles are taken from it instead; a layer that could not come from
    // this geometry's build is logged and the tiles are built after all.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              int threads = 0, const NavMeshBake* baked = nullptr);
    // The tile layers as built (before any carving), for a bake: `key` is left to the caller.
    NavMeshBake Bake() const;
    // Whether the tiles came from a bake rather than a build.
    bool FromBake() const { return fromBake_; }

    const NavMeshBuildSettings& Settings() const { return settings_; }
    dtNavMesh& Mesh() const;
    dtNavMeshQuery& Query() const;

    // Carving obstacles. Boxes turn about the vertical axis only. The cache takes requests
    // while its tiles are up to date, and no more in one go than it can carry out (64
    // requests touching 64 tiles at most): the id is 0, or Remove false, when it cannot take
    // the request now (try again next frame).
    uint32_t AddBox(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians);
    uint32_t AddCylinder(const glm::vec3& bottomCenter, float radius, float height);
    bool Remove(uint32_t obstacle);
    // Obstacles held by the cache, carved or waiting to be.
    int ObstacleCount() const;
    // Rebuilds tiles touched by obstacle changes, at most `maxTiles` of them; true when tiles
    // changed.
    bool UpdateTiles(int maxTiles);
    // Changes each time tiles are rebuilt: paths made before may cross carved ground.
    uint32_t Version() const { return version_; }
    size_t TileCount() const;
    size_t PolygonCount() const;

    // A query filter for an area mask with the area costs.
    void FillFilter(dtQueryFilter& filter, int32_t areaMask, const NavMeshAreas& areas) const;
    // Area index of a polygon (-1 when the reference is not valid).
    int AreaOf(NavPolyRef poly) const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl, const NavMeshBuildSettings& settings);
    std::unique_ptr<Impl> impl_;
    NavMeshBuildSettings settings_;
    bool TakesRequest(int tiles) const;
    void Took(int tiles);

    uint32_t version_ = 1;
    bool fromBake_ = false;
    bool pending_ = false;  // obstacle changes wait for their tiles
    // Requests since the cache last took them, and the tiles they touch at most.
    int batchRequests_ = 0;
    int batchTiles_ = 0;
};

}  // namespace engine
