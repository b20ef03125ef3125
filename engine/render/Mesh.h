#pragma once
// A triangle mesh as plain data: vertices with optional normals, texture coordinates and
// colours, triangles as index triples, and the bounds of the vertices. Meshes are shared
// between the objects that use them (MeshFilter::SharedMesh); code that edits a shared mesh
// edits it for all of them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Replacing the vertices drops normals, coordinates and colours of another length.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUV(std::vector<Vec2> uv);
    void SetColors(std::vector<Color> colors);
    // Indices must come in triples and name existing vertices; otherwise the triangles are
    // left unchanged and the call logs an error and returns false.
    bool SetTriangles(std::vector<int32_t> triangles);

    std::span<const Vec3> Vertices() const { return vertices_; }
    // The vertices to change in place, their number kept: nothing is allocated, and the
    // change counts as one for the copies made for drawing.
    std::span<Vec3> EditVertices() {
        ++revision_;
        return vertices_;
    }
    std::span<const Vec3> Normals() const { return normals_; }
    std::span<const Vec2> UV() const { return uv_; }
    std::span<const Color> Colors() const { return colors_; }
    std::span<const int32_t> Triangles() const { return triangles_; }
    int VertexCount() const { return int(vertices_.size()); }
    int TriangleCount() const { return int(triangles_.size() / 3); }

    // Goes up with every change of the vertices, their attributes or the triangles, so that a
    // copy made for drawing knows when to be made again.
    uint32_t Revision() const { return revision_; }

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    void Clear();

private:
    std::string name_;
    std::vector<Vec3> vertices_, normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<int32_t> triangles_;
    Bounds bounds_;
    uint32_t revision_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
