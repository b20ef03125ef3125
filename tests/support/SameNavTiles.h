/*
 * Walks both meshes slot by slot, comparing tile sizes and then raw bytes, so equal tiles held in
 * different slots count as a mismatch.
 */
#pragma once
// Whether two navigation meshes hold the same tiles, byte for byte.

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/navigation/NavMeshData.h"

namespace nav_testing {

inline void ExpectSameTiles(const engine::NavMeshData& x, const engine::NavMeshData& y, const std::string& label) {
    const dtNavMesh& a = x.Mesh();
    const dtNavMesh& b = y.Mesh();
    ASSERT_EQ(a.getMaxTiles(), b.getMaxTiles()) << label;
    for (int i = 0; i < a.getMaxTiles(); ++i) {
        const dtMeshTile* ta = a.getTile(i);
        const dtMeshTile* tb = b.getTile(i);
        // A size mismatch ends the check here, because the comparison below reads ta's byte count
        // from both buffers.
        ASSERT_EQ(ta->dataSize, tb->dataSize) << "tile " << i << ", " << label;
        if (ta->dataSize > 0) {
            EXPECT_EQ(std::memcmp(ta->data, tb->data, size_t(ta->dataSize)), 0) << "tile " << i << ", " << label;
        }
    }
}

}  // namespace nav_testing
