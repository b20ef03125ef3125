/*
 * Converts between world positions, column and row pairs, and single sector indices, and builds
 * neighbour blocks from them. Positions are measured from the grid's low corner, and pairs become
 * indices in one range-checked place, so -1 means "no sector" throughout. Every result is computed
 * afresh from the three numbers of the struct.
 */
#include "game/runtime/sectors/SectorGrid.h"

#include <cmath>
#include <limits>

#include "engine/math/Scalar.h"
#include "engine/platform/Log.h"

namespace game {

glm::vec3 SectorGrid::StartPoint() const {
    const float half = float(lineCount) * sectorSize / 2.f;
    return center - glm::vec3(half, 0.f, 0.f) - glm::vec3(0.f, 0.f, half);
}

glm::vec3 SectorGrid::EndPoint() const {
    const float half = float(lineCount) * sectorSize / 2.f;
    return center + glm::vec3(half, 0.f, 0.f) + glm::vec3(0.f, 0.f, half);
}

int32_t SectorGrid::GetSector(const glm::vec3& position) const {
    const glm::vec3 start = StartPoint();
    const glm::vec3 end = EndPoint();
    // Written so that a position or corner that is not a number also counts as outside.
    const bool inside = position.x >= start.x && position.x <= end.x && position.z >= start.z && position.z <= end.z;
    // With the defaults around the origin the low corner is -500, so x = 120, z = -30 gives 6.2
    // and 4.7, hence column 6, row 4, sector 46. A zero sector size makes these divisions
    // non-finite, which the next test catches.
    const float x = (position.x - start.x) / sectorSize;
    const float z = (position.z - start.z) / sectorSize;
    if (!inside || !std::isfinite(x) || !std::isfinite(z)) {
        engine::Log::Error("Out of sector net");
        return -1;
    }
    // Truncation; a position on the far edge gives N, which SectorByCoords refuses.
    return SectorByCoords(engine::Scalar::ToIntSaturated(x), engine::Scalar::ToIntSaturated(z));
}

int32_t SectorGrid::SectorByCoords(int32_t x, int32_t z) const {
    if (x < 0 || x >= lineCount || z < 0 || z >= lineCount) return -1;
    // Computed in 64 bits, since a very large line count could overflow 32 bits before the check
    // below.
    const int64_t index = int64_t(x) + int64_t(z) * lineCount;
    return index <= std::numeric_limits<int32_t>::max() ? int32_t(index) : -1;
}

void SectorGrid::GetSectorCoords(int32_t sector, int32_t& x, int32_t& z) const {
    if (lineCount <= 0) {
        x = z = -1;
        return;
    }
    // The index is not range-checked: with ten lines, -1 gives x = -1, z = 0.
    x = sector % lineCount;
    z = sector / lineCount;
}

bool SectorGrid::Contains(int32_t sector) const {
    return sector >= 0 && lineCount > 0 && int64_t(sector) < int64_t(lineCount) * lineCount;
}

void SectorGrid::AppendAroundSectors(int32_t centerSector, std::vector<int32_t>& out) const {
    if (!Contains(centerSector)) return;
    int32_t x = 0, z = 0;
    GetSectorCoords(centerSector, x, z);
    // Bounds are left to SectorByCoords, which drops neighbours past an edge instead of wrapping
    // to the next row. Sector 46 of a ten-line grid gives 35, 45, 55, 36, 56, 37, 47, 57, then 46.
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            const int32_t neighbour = SectorByCoords(x + dx, z + dz);
            if (neighbour >= 0) out.push_back(neighbour);
        }
    }
    out.push_back(centerSector);
}

std::vector<int32_t> SectorGrid::GetAroundSectors(int32_t centerSector) const {
    std::vector<int32_t> around;
    AppendAroundSectors(centerSector, around);
    return around;
}

float SectorGrid::DistanceInSectors(int32_t sector1, int32_t sector2) const {
    int32_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    // The result is in sectors, not world units: sectors 0 and 43 of a ten-line grid lie 3 and 4
    // apart, so 5.
    const float dx = float(x2) - float(x1);
    const float dz = float(z2) - float(z1);
    return std::sqrt(dx * dx + dz * dz);
}

glm::vec3 SectorGrid::GetSectorCenter(int32_t sector) const {
    int32_t x = 0, z = 0;
    GetSectorCoords(sector, x, z);
    const glm::vec3 start = StartPoint();
    return glm::vec3(start.x + (float(x) + 0.5f) * sectorSize, center.y, start.z + (float(z) + 0.5f) * sectorSize);
}

}  // namespace game
