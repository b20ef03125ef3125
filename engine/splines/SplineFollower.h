#pragma once
// Moves its object along a Spline at a signed speed: forward along the track for a positive
// speed, backward for a negative one, standing at 0 (the train's drive commands set the
// speed). A closed track is travelled round and round; on an open one the follower stops at
// either end and keeps its speed, so that a speed of the other sign takes it back. The object
// faces the track's direction of increasing distance, whichever way it moves.
//
// It moves in the frame hook, on scaled time (not while play is paused). When its object
// carries a Body, it moves in the physics step instead and through the body (MovePosition and
// MoveRotation), so that a kinematic train pushes and carries what stands on it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/splines/Spline.h"

namespace engine {

class Body;

class SplineFollower final : public Component {
public:
    Spline* Track() const { return spline_.Get(); }
    void SetTrack(Spline* spline);
    // Track units per second, signed.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    // Where along the track the object stands (world units from the track's start).
    float Distance() const { return distance_; }
    // Moves the object there at once.
    void SetDistance(float distance);
    bool FaceDirection() const { return faceDirection_; }
    void SetFaceDirection(bool face) { faceDirection_ = face; }

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Spline", &SplineFollower::spline_);
        v.Field("Speed", &SplineFollower::speed_);
        v.Field("Distance", &SplineFollower::distance_);
        v.Field("FaceDirection", &SplineFollower::faceDirection_);
    }

private:
    void Advance(float dt);
    void Place(bool teleport);

    Ref<Spline> spline_;
    float speed_ = 0.f;
    float distance_ = 0.f;
    bool faceDirection_ = true;
};

}  // namespace engine
