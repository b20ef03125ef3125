#pragma once
// The geometry of the city's sector grid: N by N square sectors of edge S, centred on a point
// (the sector manager's position). A sector's index is x + z·N; height plays no part. Plain
// arithmetic, no state beyond the three numbers, so the manager and tests share it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

struct SectorGrid {
    glm::vec3 center{0.f};
    float sectorSize = 100.f;
    int32_t lineCount = 10;

    // The two corners: the centre less (and plus) half the grid's width along x and z.
    glm::vec3 StartPoint() const;
    glm::vec3 EndPoint() const;
    // N², as a float.
    float SectorCount() const { return float(lineCount) * float(lineCount); }

    // The sector of a world position. Beyond a corner in x or z, or not a finite position:
    // -1 with the error "Out of sector net". Exactly on the far edge: -1 without a log.
    int32_t GetSector(const glm::vec3& position) const;
    // x + z·N, or -1 when x or z lies outside 0 … N − 1.
    int32_t SectorByCoords(int32_t x, int32_t z) const;
    // x = sector mod N, z = sector div N.
    void GetSectorCoords(int32_t sector, int32_t& x, int32_t& z) const;
    // Whether the index names a sector of the grid (0 … N² − 1).
    bool Contains(int32_t sector) const;

    // The grid neighbours of a sector, x offset −1, 0, 1 outermost and z offset innermost,
    // then the sector itself: 4 entries at a corner, 6 on an edge, 9 inside; none for an
    // index outside the grid. Appended to `out`.
    void AppendAroundSectors(int32_t centerSector, std::vector<int32_t>& out) const;
    std::vector<int32_t> GetAroundSectors(int32_t centerSector) const;

    // The Euclidean distance between the two sectors' coordinates.
    float DistanceInSectors(int32_t sector1, int32_t sector2) const;
    // The sector's middle at the grid's height.
    glm::vec3 GetSectorCenter(int32_t sector) const;
};

}  // namespace game
