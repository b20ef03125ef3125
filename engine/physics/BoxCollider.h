#pragma once
// A box of `Size` around `Center`, in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& center);
    Vec3 Size() const { return size_; }
    void SetSize(const Vec3& size);

    ColliderShape Shape() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Collider::DescribeFields(v);
        v.Field("Center", &BoxCollider::center_);
        v.Field("Size", &BoxCollider::size_);
    }

private:
    Vec3 center_{0.f};
    Vec3 size_{1.f};
};

}  // namespace engine
