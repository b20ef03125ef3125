// The concrete colliders: their settings and the geometry they describe.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The field is written before ShapeChanged, here and in the other setters, so a Shape() call made
// in response sees the new value.
void BoxCollider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}
ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void SphereCollider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}
// The sign is not checked here; Bounds and ClosestPoint take the absolute value.
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
// A height under twice the radius is stored as given and only limited where the capsule's segment
// is computed.
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

// Takes over both lists and reports once, after both are in place, so new vertices are not
// announced while the old indices still stand.
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}
ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    // These point into the collider's own lists without copying them, so the result must not
    // outlive the collider, and its contents change with the next SetMesh.
    s.vertices = &vertices_;
    s.triangles = &triangles_;
    return s;
}

}  // namespace engine
