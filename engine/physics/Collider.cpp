/*
 * Answers geometric queries about a single collider and passes changes of its settings on to the
 * running simulation. Bounds and ClosestPoint are worked out from Shape() and the object's current
 * transform, so they also work on an unregistered collider. Raycast goes through `slot_`, the
 * collider's record in the simulation, and tests the Bullet shape at the simulated pose; without a
 * slot it reports no hit. The setters store their value first and then, while a slot exists, hand
 * the change on through it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/Simulation.h"

namespace engine {

using namespace physics_detail;

namespace {

// A world transform in parts. Geometry is scaled first, then rotated, then moved: position +
// rotation * (point * scale).
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

WorldPose PoseOf(const Collider& c) {
    const Transform& t = c.GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

// Ends of a capsule's inner segment and its radius, in world space.
void CapsuleSegment(const ColliderShape& s, const WorldPose& p, Vec3& a, Vec3& b, float& radius) {
    int axis = int(s.direction);
    Vec3 sc = glm::abs(p.scale);
    // A capsule stays round under uneven scale: the larger of the two scales across the axis sets
    // the radius. With radius 0.5, height 2, direction Y and scale (1, 3, 2), `across` is 2, the
    // radius 1 and `half` 2 * 3 * 0.5 - 1 = 2, so the ends lie 6 apart, caps included.
    float across = axis == 0 ? std::max(sc.y, sc.z) : axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y);
    radius = std::fabs(s.radius) * across;
    // A height below twice the radius would give a negative half length; clamped to 0, the capsule
    // becomes a sphere and both ends coincide.
    float half = std::max(0.f, std::fabs(s.height) * sc[axis] * 0.5f - radius);
    Vec3 dir(0.f);
    dir[axis] = 1.f;
    Vec3 center = p.position + p.rotation * (s.center * p.scale);
    Vec3 d = p.rotation * dir * half;
    a = center - d;
    b = center + d;
}

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule shrunk to a sphere has no segment direction, and the division below would be by
    // zero.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Tests the corner and edge regions first and projects onto the face only when none of them
// matches. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25, 0.25, 1), va is 0.5 and vb and
// vc are 0.25, which gives (0.25, 0.25, 0).
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Ericson, Real-Time Collision Detection 5.1.5.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vec3 MeshPoint(const Vec3& v, const WorldPose& p) { return p.position + p.rotation * (v * p.scale); }

}  // namespace

Collider::~Collider() = default;

// Setting the present value again returns early, so the simulation is not told of a change that
// did not happen.
void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Friction and restitution are written straight to the collider's own Bullet object, without
// reporting a shape change. When the slot has no object of its own, the material is only stored
// here.
void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (slot_ && slot_->object) {
        slot_->object->setFriction(material.DynamicFriction);
        slot_->object->setRestitution(material.Bounciness);
    }
}

void Collider::ShapeChanged() {
    if (slot_) slot_->owner->ColliderChanged(*slot_);
}

Body* Collider::AttachedBody() const { return slot_ && slot_->body ? slot_->body->body : nullptr; }

int Collider::Layer() const { return Owner().Layer(); }

// The type is written engine::Bounds because inside the class the plain name means this method.
engine::Bounds Collider::Bounds() const {
    ColliderShape s = Shape();
    WorldPose p = PoseOf(*this);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::mat3 m = glm::mat3_cast(p.rotation);
            Vec3 half = glm::abs(s.size * p.scale) * 0.5f;
            Vec3 ext(0.f);
            // Column k of the matrix is the box's axis k in world space, so each world extent sums
            // what all three half sizes add along it. The absolute values keep opposite signs from
            // cancelling: half sizes (1, 2, 1) turned 90 degrees about Z give extents (2, 1, 1).
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k) ext[i] += std::fabs(m[k][i]) * half[k];
            return {p.position + p.rotation * (s.center * p.scale), ext};
        }
        case ColliderShape::Kind::Sphere: {
            Vec3 sc = glm::abs(p.scale);
            // The largest scale axis sets the radius, so radius 0.5 under scale (1, 2, 3) becomes
            // 1.5.
            float r = std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z});
            return {p.position + p.rotation * (s.center * p.scale), Vec3(r)};
        }
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            float r;
            CapsuleSegment(s, p, a, b, r);
            engine::Bounds box = engine::Bounds::FromMinMax(glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r));
            return box;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            if (!s.vertices || s.vertices->empty()) return {p.position, Vec3(0.f)};
            // Starting from a real vertex keeps the box tight; starting from zero would always
            // pull the origin in. Every vertex is transformed on each call, so the cost grows with
            // the mesh.
            Vec3 lo = MeshPoint(s.vertices->front(), p), hi = lo;
            for (const Vec3& v : *s.vertices) {
                Vec3 w = MeshPoint(v, p);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return engine::Bounds::FromMinMax(lo, hi);
        }
    }
    return {p.position, Vec3(0.f)};
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
    ColliderShape s = Shape();
    WorldPose p = PoseOf(*this);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Per-axis clamping in the box's own (scaled) axes is exact.
            Vec3 local = glm::inverse(p.rotation) * (position - p.position);
            // Keeps the division below finite on an axis scaled to zero while preserving mirrored
            // scales. The tiny offset matters because sign(0) is 0 and would bring the zero
            // divisor back.
            Vec3 safeScale = glm::max(glm::abs(p.scale), Vec3(1e-9f)) * glm::sign(p.scale + Vec3(1e-30f));
            local = local / safeScale - s.center;
            Vec3 half = glm::abs(s.size) * 0.5f;
            Vec3 clamped = glm::clamp(local, -half, half);
            // Goes back to world space with the true scale, so a flattened axis stays flat. At
            // scale 2 and size 1, a point 3 units out along X becomes 1.5 locally, is clamped to
            // 0.5 and comes back at 1.
            return p.position + p.rotation * ((clamped + s.center) * p.scale);
        }
        case ColliderShape::Kind::Sphere: {
            Vec3 sc = glm::abs(p.scale);
            float r = std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z});
            Vec3 c = p.position + p.rotation * (s.center * p.scale);
            Vec3 d = position - c;
            float len = glm::length(d);
            // A point at the very centre has length 0 and takes the first branch, so r / len never
            // divides by zero.
            return len <= r ? position : c + d * (r / len);
        }
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            float r;
            CapsuleSegment(s, p, a, b, r);
            // A capsule is all points within the radius of its inner segment, so from here on the
            // test is the sphere's, around the nearest segment point.
            Vec3 c = ClosestOnSegment(a, b, position);
            Vec3 d = position - c;
            float len = glm::length(d);
            return len <= r ? position : c + d * (r / len);
        }
        case ColliderShape::Kind::TriangleMesh: {
            if (!s.vertices || !s.triangles) return position;
            const auto& v = *s.vertices;
            const auto& t = *s.triangles;
            Vec3 best = position;
            float bestD = Scalar::Infinity;
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                // Triangles with an index outside the vertex list are skipped, as are one or two
                // leftover indices at the end. If no triangle remains, `best` is still the query
                // position.
                if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || size_t(t[i]) >= v.size() ||
                    size_t(t[i + 1]) >= v.size() || size_t(t[i + 2]) >= v.size())
                    continue;
                Vec3 q = ClosestOnTriangle(position, MeshPoint(v[size_t(t[i])], p), MeshPoint(v[size_t(t[i + 1])], p),
                                           MeshPoint(v[size_t(t[i + 2])], p));
                float d = glm::dot(q - position, q - position);
                if (d < bestD) {
                    bestD = d;
                    best = q;
                }
            }
            return best;
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (!s.vertices || s.vertices->empty()) return position;
            btConvexHullShape hull;
            // The scale is baked into the points because a Bullet transform here carries only
            // rotation and translation. Passing false puts off the bounds update, which then runs
            // once after the loop.
            for (const Vec3& v : *s.vertices) hull.addPoint(ToBt(v * p.scale), false);
            hull.recalcLocalAabb();
            // With a zero margin and a sphere of radius 0, the measured distance is from the point
            // itself to the hull.
            hull.setMargin(0.f);
            btSphereShape point(0.f);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            btGjkPairDetector gjk(&hull, &point, &simplex, &epa);
            btGjkPairDetector::ClosestPointInput input;
            input.m_transformA = Pose(p.position, p.rotation);
            input.m_transformB = Pose(position, Quaternion::Identity);
            btPointCollector out;
            gjk.getClosestPoints(input, out, nullptr);
            // A distance of zero or less means the point touches or lies inside the hull.
            if (!out.m_hasResult || out.m_distance <= 0.f) return position;
            // Bullet reports the contact on the second shape, here the query point, with the
            // normal towards the hull; moving along it by the distance lands on the hull.
            return FromBt(out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance);
        }
    }
    return position;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as a negation so that a NaN distance is rejected too. `hit` is left untouched
    // whenever the result is false.
    if (!slot_ || !slot_->hasShape || !(maxDistance > 0.f)) return false;
    float len = glm::length(ray.direction);
    if (len < 1e-6f) return false;
    Vec3 dir = ray.direction / len;
    // Caps an infinite range, which would otherwise give the ray an infinite end point.
    maxDistance = std::min(maxDistance, 1e5f);
    btTransform pose;
    const btCollisionObject* object;
    if (slot_->object) {
        object = slot_->object.get();
        pose = object->getWorldTransform();
    } else if (slot_->body) {
        object = slot_->body->rb.get();
        // A rigid body's Bullet transform sits at its centre of mass, so the collider's offset is
        // taken from there: relPosition (0, 1, 0) with com (0, 0.25, 0) gives (0, 0.75, 0).
        pose = slot_->body->rb->getWorldTransform() *
               Pose(slot_->relPosition - slot_->body->com, slot_->relRotation);
    } else {
        return false;
    }
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object), slot_->shape.get(), pose, cb);
    if (!cb.hasHit()) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.body = AttachedBody();
    // The fraction runs from 0 to 1 along the capped ray: 0.25 of 40 units is a distance of 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    return true;
}

}  // namespace engine
