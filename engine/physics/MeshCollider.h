#pragma once
// A collider from a triangle mesh in the object's local space. `Convex` uses the hull of the
// vertices, which can move with a body; otherwise the triangles themselves form a static
// surface (on a body a triangle mesh is taken as its hull, with a warning).

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Triangles() const { return triangles_; }
    void SetMesh(std::vector<Vec3> vertices, std::vector<int32_t> triangles);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    ColliderShape Shape() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Collider::DescribeFields(v);
        v.Field("Vertices", &MeshCollider::vertices_);
        v.Field("Triangles", &MeshCollider::triangles_);
        v.Field("Convex", &MeshCollider::convex_);
    }

private:
    std::vector<Vec3> vertices_;
    std::vector<int32_t> triangles_;
    bool convex_ = false;
};

}  // namespace engine
