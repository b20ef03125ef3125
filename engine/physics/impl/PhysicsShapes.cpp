// Bullet shapes from the colliders' geometry, with the object's scale baked in.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/Simulation.h"
#include "engine/platform/Log.h"

namespace engine::physics_detail {

namespace {

// Floor for half extents and radii, so a size or scale of zero still gives Bullet a shape with
// some thickness.
constexpr float kSmallest = 1e-4f;

float Largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

void Problem(const Collider& c, const std::string& what) {
    Log::Warning(c.Type().name + " on \"" + c.Name() + "\": " + what + "; it takes no part in physics");
}

}  // namespace

// Fills the slot from the collider's current geometry and world scale. On false the slot is left
// with no shape and hasShape off, since the old shape is dropped before the new geometry is
// checked.
bool Simulation::BuildShape(ColliderSlot& s, bool forBody) {
    const Collider& c = *s.collider;
    ColliderShape shape = c.Shape();
    Vec3 scale = c.GetTransform().LossyScale();
    Vec3 a = glm::abs(scale);
    // Scale and offset are stored ahead of the early return below, because a collider whose centre
    // alone changed keeps its shape but still needs the new offset. The offset uses the signed
    // scale, so a mirrored object has its centre on the other side, while the sizes of primitives
    // use the absolute scale.
    s.bakedScale = scale;
    s.centerOffset = shape.center * scale;
    // A box, sphere or capsule built from the same is the same: kept (a pooled object's
    // colliders come back on with what they had).
    const bool primitive = shape.kind == ColliderShape::Kind::Box || shape.kind == ColliderShape::Kind::Sphere ||
                           shape.kind == ColliderShape::Kind::Capsule;
    // The comparison is exact, and hasShape keeps a failed build from counting as a match. Meshes
    // are not compared, so each call builds them again.
    if (primitive && s.hasShape && s.builtKind == shape.kind && s.builtSize == shape.size && s.builtScale == scale &&
        s.builtRadius == shape.radius && s.builtHeight == shape.height && s.builtDirection == int(shape.direction))
        return true;
    s.builtKind = shape.kind;
    s.builtSize = shape.size;
    s.builtScale = scale;
    s.builtRadius = shape.radius;
    s.builtHeight = shape.height;
    s.builtDirection = primitive ? int(shape.direction) : -1;
    // The shape goes before the mesh: a triangle shape points into s.mesh without owning it.
    s.shape.reset();
    s.mesh.reset();
    s.hasShape = false;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: size 2 on each axis with scale (1, -3, 1) gives (1, 3,
            // 1).
            Vec3 half = glm::max(glm::abs(shape.size) * a * 0.5f, Vec3(kSmallest));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet takes a box's margin out of its half extents, so a thin box needs a smaller
            // one: a smallest half extent of 0.1 gives 0.02, and from 0.2 upwards it stays at
            // 0.04.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            s.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale (1,
            // 2, 4) gives 2.
            float r = std::max(std::fabs(shape.radius) * std::max({a.x, a.y, a.z}), kSmallest);
            s.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = int(shape.direction);
            // The radius follows the larger scale of the two axes across the capsule, the height
            // only the scale along it.
            float across = axis == 0 ? Largest(a.y, a.z) : axis == 1 ? Largest(a.x, a.z) : Largest(a.x, a.y);
            float r = std::max(std::fabs(shape.radius) * across, kSmallest);
            float h = std::fabs(shape.height) * a[axis];
            // The collider's height includes both round ends, Bullet's does not: height 2 with
            // radius 0.5 leaves 1. A height below twice the radius gives 0, which is a sphere.
            float cylinder = std::max(0.f, h - 2.f * r);
            if (axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1) s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            const auto* vertices = shape.vertices;
            if (!vertices || vertices->empty()) {
                Problem(c, "the mesh has no vertices");
                return false;
            }
            bool convex = shape.kind == ColliderShape::Kind::ConvexMesh;
            // Bullet's triangle mesh shape is meant for objects that don't move. The hull used
            // instead fills in any hollows of the mesh.
            if (!convex && forBody) {
                Log::Warning(c.Type().name + " on \"" + c.Name() +
                             "\": a body cannot carry a triangle mesh; its convex hull is used");
                convex = true;
            }
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box for each point, so recalcLocalAabb must
                // run once after the last one.
                for (const Vec3& v : *vertices) hull->addPoint(ToBt(v * scale), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                s.shape = std::move(hull);
                break;
            }
            const auto* triangles = shape.triangles;
            if (!triangles || triangles->empty() || triangles->size() % 3 != 0) {
                Problem(c, "the mesh needs three triangle indices per face");
                return false;
            }
            const int32_t n = int32_t(vertices->size());
            auto mesh = std::make_unique<btTriangleMesh>(true, false);
            int faces = 0;
            for (size_t i = 0; i + 2 < triangles->size(); i += 3) {
                int32_t i0 = (*triangles)[i], i1 = (*triangles)[i + 1], i2 = (*triangles)[i + 2];
                // One bad face costs only itself; the build fails only if no face is left. The
                // number logged counts faces, not indices: i = 6 is triangle 2.
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
                    Log::Warning(c.Type().name + " on \"" + c.Name() + "\": triangle " + std::to_string(i / 3) +
                                 " names a vertex that does not exist; skipped");
                    continue;
                }
                // The final false skips the search for equal vertices, so each face adds its own
                // three.
                mesh->addTriangle(ToBt((*vertices)[size_t(i0)] * scale), ToBt((*vertices)[size_t(i1)] * scale),
                                  ToBt((*vertices)[size_t(i2)] * scale), false);
                ++faces;
            }
            if (faces == 0) {
                Problem(c, "the mesh has no valid triangle");
                return false;
            }
            // The constructor builds the tree over the triangles, so all of them must be in by
            // now. It keeps the raw pointer, which stays good when ownership moves to the slot.
            s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            s.mesh = std::move(mesh);
            break;
        }
    }
    s.hasShape = s.shape != nullptr;
    // Lets the per-child filter of a body's compound find the collider (and its layer).
    if (s.shape) s.shape->setUserPointer(&s);
    return s.hasShape;
}

}  // namespace engine::physics_detail
