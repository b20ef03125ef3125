#pragma once
// A sphere of `Radius` around `Center`; a scaled object scales it by its largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Collider::DescribeFields(v);
        v.Field("Center", &SphereCollider::center_);
        v.Field("Radius", &SphereCollider::radius_);
    }

private:
    Vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
