#pragma once
// A generated city: a flat ground of streets between square blocks of buildings. Block (i, j)
// spans [street + i * (block + street), + block] on x (j on z); streets run between and
// around them. Shared by the navigation tests and benchmark.

#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace street_grid {

struct Grid {
    int blocks = 4;
    float block = 20.f;
    float street = 6.f;

    float Size() const { return float(blocks) * block + float(blocks + 1) * street; }
    // Centre of the street crossing (i, j), 0..blocks each.
    glm::vec3 Crossing(int i, int j) const {
        const float step = block + street;
        return {street * 0.5f + float(i) * step, 0.f, street * 0.5f + float(j) * step};
    }
    // Whether a point lies inside a block (off the streets).
    bool InBlock(const glm::vec3& p, float margin = 0.f) const {
        const float step = block + street;
        for (int i = 0; i < blocks; ++i)
            for (int j = 0; j < blocks; ++j) {
                const float x0 = street + float(i) * step, z0 = street + float(j) * step;
                if (p.x > x0 + margin && p.x < x0 + block - margin && p.z > z0 + margin && p.z < z0 + block - margin)
                    return true;
            }
        return false;
    }

    engine::NavMeshGeometry Geometry() const {
        engine::NavMeshGeometry g;
        const float s = Size();
        const glm::mat4 id(1.f);
        g.AddBox(id, {s * 0.5f, -0.5f, s * 0.5f}, {s, 1.f, s}, engine::kNavAreaWalkable);
        const float step = block + street;
        for (int i = 0; i < blocks; ++i)
            for (int j = 0; j < blocks; ++j)
                g.AddBox(id, {street + float(i) * step + block * 0.5f, 5.f, street + float(j) * step + block * 0.5f},
                         {block, 10.f, block}, engine::kNavAreaNotWalkable);
        return g;
    }
};

}  // namespace street_grid
