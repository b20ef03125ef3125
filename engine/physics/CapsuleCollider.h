#pragma once
// A capsule around `Center`: `Height` end to end (at least twice the radius) along the local
// axis `Direction`.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    ColliderShape Shape() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Collider::DescribeFields(v);
        v.Field("Center", &CapsuleCollider::center_);
        v.Field("Radius", &CapsuleCollider::radius_);
        v.Field("Height", &CapsuleCollider::height_);
        v.Field("Direction", &CapsuleCollider::direction_);
    }

private:
    Vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
