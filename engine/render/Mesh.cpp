/*
 * Replaces a mesh's arrays and derives bounds and normals from them. Vertices go in first, because
 * the attribute setters check their length, and SetTriangles its indices, against the vertices
 * present at that moment. A refused call changes nothing, not even the revision. The setters here
 * leave the bounds as they were; RecalculateBounds updates them on request.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    ++revision_;
    vertices_ = std::move(vertices);
    // Attributes of matching length are kept, so a deformed mesh can swap its vertices without
    // resending them. Triangles stay as they are.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    // An empty array passes the check and removes the normals.
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::Error("Mesh \"" + name_ + "\": " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(vertices_.size()) + " vertices");
        return;
    }
    ++revision_;
    normals_ = std::move(normals);
}

void Mesh::SetUV(std::vector<Vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Log::Error("Mesh \"" + name_ + "\": " + std::to_string(uv.size()) + " texture coordinates for " +
                   std::to_string(vertices_.size()) + " vertices");
        return;
    }
    ++revision_;
    uv_ = std::move(uv);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Log::Error("Mesh \"" + name_ + "\": " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(vertices_.size()) + " vertices");
        return;
    }
    ++revision_;
    colors_ = std::move(colors);
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh \"" + name_ + "\": " + std::to_string(triangles.size()) + " triangle indices are not triples");
        return false;
    }
    for (int32_t i : triangles) {
        if (i < 0 || i >= int32_t(vertices_.size())) {
            Log::Error("Mesh \"" + name_ + "\": triangle index " + std::to_string(i) + " is out of range");
            return false;
        }
    }
    ++revision_;
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = Vector::Min(lo, v);
        hi = Vector::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(vertices_.size(), Vec3(0.f));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const auto a = size_t(triangles_[t]), b = size_t(triangles_[t + 1]), c = size_t(triangles_[t + 2]);
        // Fewer vertices set after the triangles leave some naming vertices that are gone.
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Clockwise triangles face the viewer in this left-handed space.
        const Vec3 face = Vector::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the triangle's area, so adding it unnormalised gives
        // the weighting: area 2 adds a vector of length 4, area 0.5 one of length 1.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vec3& v : n) v = Vector::Normalized(v);
    ++revision_;
    normals_ = std::move(n);
}

void Mesh::Clear() {
    // Counts up rather than back to 0, so a drawing copy of the old content sees a difference.
    ++revision_;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds{};
}

}  // namespace engine
