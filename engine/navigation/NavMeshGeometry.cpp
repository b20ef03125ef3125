/*
 * Gathers what a mesh is built from: triangles with one area each, and convex volumes. The arrays
 * only stay in step because every append adds three indices together with one area, and `areas` is
 * what counts the triangles. Indices point into the shared vertex list, so each append offsets its
 * own by the vertex count it started from. Registered collectors append a whole scene to one such
 * geometry.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// The list is created on first use, so collectors can be registered from static initializers in
// other source files, whatever order those run in.
std::vector<NavMeshGeometry::Collector>& Collectors() {
    static std::vector<NavMeshGeometry::Collector> collectors;
    return collectors;
}
}  // namespace

void NavMeshGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
    volumes.clear();
}

namespace {
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Twice the signed area of o, a, b in x and z: positive for a left turn, 0 for points in line.
// With o (0, 0), a (1, 0), b (0, 1) it is 1.
float Turn(const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}
}  // namespace

void NavMeshGeometry::AddVolume(const std::vector<glm::vec3>& points, float minY, float maxY, int area) {
    if (points.size() < 3) {
        Log::Warning("Navigation geometry: a volume needs an outline of at least three points; " +
                     std::to_string(points.size()) + " given, the volume is left out");
        return;
    }
    // Checked before sorting, because a NaN coordinate would break the ordering std::sort relies
    // on.
    const bool finite = std::isfinite(minY) && std::isfinite(maxY) &&
                        std::all_of(points.begin(), points.end(), [](const glm::vec3& v) { return IsFinite(v); });
    if (!finite) {
        Log::Warning("Navigation geometry: a volume with a point or height that is not a number is left out");
        return;
    }
    // Convex hull in x and z (monotone chain), counter-clockwise.
    std::vector<glm::vec3> p = points;
    std::sort(p.begin(), p.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    std::vector<glm::vec3> hull(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right. Popping on `<= 0` drops points in line and duplicates too, such
    // as the paired top and bottom corners of an upright box.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // Upper chain, back from the last point but one; `t` keeps it from popping the finished lower
    // chain.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The last point repeats the first. Points that all lie on one line leave two here, so no
    // volume is added.
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() < 3 || !(maxY >= minY)) return;
    volumes.push_back({std::move(hull), minY, maxY, area});
}

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    const int32_t base = int32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(uint8_t(std::clamp(area, 0, 255)));
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area) {
    const glm::vec3 h = size * 0.5f;
    const int32_t base = int32_t(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of `i` pick the side in x, y and z: corner 6 is (-x, +y, +z). The face
        // table relies on this numbering.
        const glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(local, 1.f)));
    }
    // Faces wound so that their normals point outwards with y up (the top is walkable).
    static const int32_t faces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // top (+y)
        {0, 1, 5}, {0, 5, 4},  // bottom
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
    };
    for (const auto& f : faces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        areas.push_back(uint8_t(std::clamp(area, 0, 255)));
    }
    // Heights are taken after the transform, so a tilted box gives an upright column between its
    // lowest and highest corners.
    std::vector<glm::vec3> corners(vertices.begin() + base, vertices.end());
    float lo = corners[0].y, hi = corners[0].y;
    for (const glm::vec3& c : corners) {
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y);
    }
    AddVolume(corners, lo, hi, kNavVolumeSolid);
}

void NavMeshGeometry::AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& verts,
                              const std::vector<int32_t>& idx, int area) {
    const int32_t base = int32_t(vertices.size());
    for (const glm::vec3& v : verts) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.f)));
    const int32_t n = int32_t(verts.size());
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 || idx[i + 2] >= n) continue;
        indices.insert(indices.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
        areas.push_back(uint8_t(std::clamp(area, 0, 255)));
    }
}

void NavMeshGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    min = max = vertices.empty() ? glm::vec3(0.f) : vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

void NavMeshGeometry::RegisterCollector(Collector collector) { Collectors().push_back(std::move(collector)); }

void NavMeshGeometry::CollectScene(World& world, NavMeshGeometry& out) {
    for (const auto& c : Collectors()) c(world, out);
}

}  // namespace engine
