#pragma once
// How a navigation mesh is built: the agent it is made for and the resolution of the build.

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.f;   // steepest walkable ground, degrees
    float cellSize = 0.25f;    // horizontal resolution, metres
    float cellHeight = 0.2f;   // vertical resolution, metres
    int tileSize = 64;         // cells along a tile's side (carving rebuilds whole tiles)
    int maxObstacles = 2048;   // carving obstacles at once

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AgentRadius", &NavMeshBuildSettings::agentRadius);
        v.Field("AgentHeight", &NavMeshBuildSettings::agentHeight);
        v.Field("AgentClimb", &NavMeshBuildSettings::agentClimb);
        v.Field("AgentSlope", &NavMeshBuildSettings::agentSlope);
        v.Field("CellSize", &NavMeshBuildSettings::cellSize);
        v.Field("CellHeight", &NavMeshBuildSettings::cellHeight);
        v.Field("TileSize", &NavMeshBuildSettings::tileSize);
        v.Field("MaxObstacles", &NavMeshBuildSettings::maxObstacles);
    }
};

}  // namespace engine
