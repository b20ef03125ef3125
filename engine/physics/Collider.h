#pragma once
// Base of the shapes that take part in physics: a trigger flag, a material, and the geometry
// every concrete collider describes. A collider belongs to the nearest enabled Body on its
// object or above it; without one it is static. Colliders are registered with the world's
// physics while they are enabled on an active object.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Body;
namespace physics_detail {
struct ColliderSlot;
class Simulation;
}  // namespace physics_detail

// A collider's geometry in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center{0.f};
    Vec3 size{1.f};        // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.f;    // capsule, end to end
    CapsuleDirection direction = CapsuleDirection::Y;
    const std::vector<Vec3>* vertices = nullptr;    // meshes
    const std::vector<int32_t>* triangles = nullptr;  // triangle mesh: three indices per face
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body this collider moves with, or none while it is static or unregistered.
    Body* AttachedBody() const;
    int Layer() const;

    // World-space box around the collider.
    engine::Bounds Bounds() const;
    // The point of the collider nearest to `position`; `position` itself when inside. A
    // triangle mesh has no inside: its nearest surface point is returned.
    Vec3 ClosestPoint(const Vec3& position) const;
    Vec3 ClosestPointOnBounds(const Vec3& position) const { return Bounds().ClosestPoint(position); }
    // A ray against this collider alone; false while it is not registered.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual ColliderShape Shape() const = 0;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IsTrigger", &Collider::isTrigger_);
        v.Field("Material", &Collider::material_);
    }

protected:
    Collider() = default;
    // Concrete colliders call this after their geometry changed.
    void ShapeChanged();

private:
    friend class physics_detail::Simulation;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    physics_detail::ColliderSlot* slot_ = nullptr;
    physics_detail::ColliderSlot* parked_ = nullptr;  // switched off: kept with its shape
};

}  // namespace engine
