/*
 * Turns the colliders that stay put into navigation geometry, appended to whatever the output
 * already holds. CollectStaticColliders filters the world's colliders and settles the area of
 * each, then AddCollider hands the shape to the output as boxes, triangles or a volume, placed by
 * the collider's world matrix. No state is kept between calls.
 */
#include "engine/navigation/StaticColliders.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

bool MovesWithABody(const Collider& c) {
    // Starts at the collider's own object and climbs to the root, so a body on a parent counts
    // too, while a disabled one does not.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (const auto& comp : t->Owner().Components())
            if (auto* b = ComponentAs<Body>(comp.get()); b && b->Enabled()) return true;
    return false;
}

glm::vec3 AlongAxis(CapsuleDirection d, float along, float across) {
    switch (d) {
        case CapsuleDirection::X: return {along, across, across};
        case CapsuleDirection::Z: return {across, across, along};
        default: return {across, along, across};
    }
}

void AddCollider(const Collider& c, int area, NavMeshGeometry& out) {
    const ColliderShape s = c.Shape();
    const glm::mat4 toWorld = c.GetTransform().LocalToWorld();
    switch (s.kind) {
        case ColliderShape::Kind::Box: out.AddBox(toWorld, s.center, s.size, area); break;
        case ColliderShape::Kind::Sphere: out.AddBox(toWorld, s.center, glm::vec3(2.f * s.radius), area); break;
        case ColliderShape::Kind::Capsule:
            // The long side is at least one diameter: height 1 and radius 1 along Y give a box of
            // 2 x 2 x 2.
            out.AddBox(toWorld, s.center, AlongAxis(s.direction, std::max(s.height, 2.f * s.radius), 2.f * s.radius), area);
            break;
        case ColliderShape::Kind::ConvexMesh: {
            // Leaving on an empty list keeps world.front() below valid.
            if (!s.vertices || s.vertices->empty()) break;
            if (s.triangles && !s.triangles->empty()) out.AddMesh(toWorld, *s.vertices, *s.triangles, area);
            std::vector<glm::vec3> world;
            world.reserve(s.vertices->size());
            for (const glm::vec3& v : *s.vertices) world.push_back(glm::vec3(toWorld * glm::vec4(v, 1.f)));
            float lo = world.front().y, hi = lo;
            for (const glm::vec3& w : world) {
                lo = std::min(lo, w.y);
                hi = std::max(hi, w.y);
            }
            out.AddVolume(world, lo, hi, kNavVolumeSolid);
            break;
        }
        case ColliderShape::Kind::TriangleMesh:
            if (s.vertices && s.triangles) out.AddMesh(toWorld, *s.vertices, *s.triangles, area);
            break;
    }
}

}  // namespace

void CollectStaticColliders(World& world, NavMeshGeometry& out) {
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!c->Enabled() || c->IsTrigger() || MovesWithABody(*c)) continue;
        int area = kNavAreaWalkable;
        bool own = false;
        // With several enabled sources of shape Colliders, the last in the list sets the area. One
        // enabled source of another shape drops the collider, whatever the order.
        for (NavMeshSource* src : c->Owner().GetComponents<NavMeshSource>()) {
            if (!src->Enabled()) continue;
            if (src->Shape == NavMeshSourceShape::Colliders) area = src->Area;
            else own = true;
        }
        if (!own) AddCollider(*c, area, out);
    }
}

}  // namespace engine
