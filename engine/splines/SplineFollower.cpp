/*
 * Keeps a distance along the track, moves it by speed times the time step and turns it into a
 * pose. The frame hook and the physics hook test for a Body in opposite ways, so only the one that
 * suits the object advances it. SetTrack, SetDistance and start-up write the transform directly,
 * while steps go through the body when there is one.
 */
#include "engine/splines/SplineFollower.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(engine::SplineFollower, "SplineFollower");

namespace engine {

void SplineFollower::SetTrack(Spline* spline) {
    spline_ = spline;
    Place(true);
}

void SplineFollower::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log::Warning("SplineFollower \"" + Owner().Name() + "\": speed " + std::to_string(speed) + " is not a number, using 0");
        speed = 0.f;
    }
    speed_ = speed;
}

void SplineFollower::SetDistance(float distance) {
    distance_ = std::isfinite(distance) ? distance : 0.f;
    Place(true);
}

void SplineFollower::OnStart() {
    // Loading fills the fields without their setters, so start-up passes them through for the
    // finite checks.
    SetSpeed(speed_);
    SetDistance(distance_);
}

void SplineFollower::OnFrame() {
    if (!GetComponent<Body>()) Advance(Time::DeltaTime());
}

void SplineFollower::OnPhysicsStep() {
    if (GetComponent<Body>()) Advance(Time::FixedDeltaTime());
}

void SplineFollower::Advance(float dt) {
    if (speed_ == 0.f || dt <= 0.f || !spline_) return;
    distance_ += speed_ * dt;
    Place(false);
}

void SplineFollower::Place(bool teleport) {
    const Spline* track = spline_.Get();
    if (!track) return;
    // The wrapped value is stored back, so at the end of an open track no overshoot builds up and
    // a reversed speed moves off at the next step.
    distance_ = track->Wrap(distance_);
    Vec3 point, direction;
    track->Evaluate(distance_, point, direction);
    Transform& t = GetTransform();
    const Quat rotation = faceDirection_ ? Quaternion::LookRotation(direction) : t.Rotation();
    Body* body = GetComponent<Body>();
    if (body && !teleport) {
        body->MovePosition(point);
        body->MoveRotation(rotation);
    } else {
        t.SetPositionAndRotation(point, rotation);
    }
}

}  // namespace engine
