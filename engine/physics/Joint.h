#pragma once
// Base of the joints that tie the body on this object to a connected body, or to the world
// when there is none. The anchor is a point in this object's local space; the connected
// anchor is in the connected body's local space (world space without one) and, by default,
// is placed where the anchor is when the joint is created. A joint whose constraint force
// exceeds the break force (or torque) breaks: `broken` is raised and the joint destroyed.

#include <limits>

#include "engine/core/Event.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Vector.h"

namespace engine {

class Body;
namespace physics_detail {
struct JointSlot;
class Simulation;
}  // namespace physics_detail

class Joint : public Component {
public:
    ~Joint() override;

    Body* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Body* body);
    Vec3 Anchor() const { return anchor_; }
    void SetAnchor(const Vec3& anchor);
    Vec3 Axis() const { return axis_; }
    void SetAxis(const Vec3& axis);
    bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    Vec3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vec3& anchor);
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // The body on this object that the joint holds (none while unregistered).
    Body* OwnBody() const;
    bool IsBroken() const { return broken_; }
    // Raised once with the force that broke the joint.
    Event<float> broken;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ConnectedBody", &Joint::connectedBody_);
        v.Field("Anchor", &Joint::anchor_);
        v.Field("Axis", &Joint::axis_);
        v.Field("AutoConfigureConnectedAnchor", &Joint::autoConnectedAnchor_);
        v.Field("ConnectedAnchor", &Joint::connectedAnchor_);
        v.Field("BreakForce", &Joint::breakForce_);
        v.Field("BreakTorque", &Joint::breakTorque_);
        v.Field("EnableCollision", &Joint::enableCollision_);
    }

protected:
    Joint() = default;
    // Settings changed: the simulation builds the joint again.
    void Changed();
    // A new anchor, axis or connection: the joint frames are taken anew from the present poses.
    void GeometryChanged();
    physics_detail::JointSlot* Slot() const { return slot_; }

private:
    friend class physics_detail::Simulation;
    Ref<Body> connectedBody_;
    Vec3 anchor_{0.f};
    Vec3 axis_{1.f, 0.f, 0.f};
    bool autoConnectedAnchor_ = true;
    Vec3 connectedAnchor_{0.f};
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    bool broken_ = false;
    physics_detail::JointSlot* slot_ = nullptr;
};

}  // namespace engine
