#pragma once
// An agent that walks the navigation mesh: it plans a path to its destination, steers along
// the path's corners with its speed, acceleration and turning rate, stays on the mesh, and
// (unless told otherwise) moves and turns its object. Moving the object by code moves the
// agent with it along the mesh. Paths cut by carving obstacles are planned again.
//
// The navigation system moves agents each frame on scaled time, after the frame hooks, so
// values read in a frame hook are those of the previous frame's move.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest `target`; false when the agent is not on the mesh
    // or no path leads there. A target out of reach gives a partial path to the nearest point.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const;
    // A path from the agent to `target` without following it.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;
    // Follows a path made before; false when it is invalid.
    bool SetPath(const NavMeshPath& path);
    // The path being followed (corners from the agent on).
    NavMeshPath GetPath() const;
    void ResetPath();
    bool HasPath() const;
    // The path was cut (by carving) and waits for its turn to be planned again.
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    // Along the path to the destination; 0 without a path, infinite when not yet known.
    float RemainingDistance() const;
    // The next corner of the path (the agent's position without one).
    glm::vec3 SteeringTarget() const;
    // Where the agent wants to go, at the speed it wants (zero when stopped or without a path).
    glm::vec3 DesiredVelocity() const;
    glm::vec3 Velocity() const;
    // The agent's position on the mesh.
    glm::vec3 NextPosition() const;
    bool IsStopped() const { return isStopped_; }
    // A stopped agent slows down and stands; its path is kept.
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    // Puts the agent at the mesh point nearest `position` and drops its path.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;
    // Walks `maxDistance` along the path; true when the walk ended early (the path ended, or
    // the next stretch is on an area outside `areaMask`), with where it stopped in `hit`.
    bool SamplePathPosition(int32_t areaMask, float maxDistance, NavMeshHit& hit) const;

    float Speed() const { return speed_; }
    void SetSpeed(float v) { speed_ = v < 0 ? 0 : v; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float v) { acceleration_ = v < 0 ? 0 : v; }
    float AngularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float v) { angularSpeed_ = v < 0 ? 0 : v; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v) { stoppingDistance_ = v < 0 ? 0 : v; }
    bool AutoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool v) { autoBraking_ = v; }
    float Radius() const { return radius_; }
    void SetRadius(float v) { radius_ = v < 0.01f ? 0.01f : v; }
    float Height() const { return height_; }
    void SetHeight(float v) { height_ = v < 0.01f ? 0.01f : v; }
    float BaseOffset() const { return baseOffset_; }
    void SetBaseOffset(float v) { baseOffset_ = v; }
    int32_t AreaMask() const { return areaMask_; }
    void SetAreaMask(int32_t mask) { areaMask_ = mask; }
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool v) { updatePosition_ = v; }
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool v) { updateRotation_ = v; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Speed", &NavMeshAgent::speed_);
        v.Field("AngularSpeed", &NavMeshAgent::angularSpeed_);
        v.Field("Acceleration", &NavMeshAgent::acceleration_);
        v.Field("StoppingDistance", &NavMeshAgent::stoppingDistance_);
        v.Field("AutoBraking", &NavMeshAgent::autoBraking_);
        v.Field("Radius", &NavMeshAgent::radius_);
        v.Field("Height", &NavMeshAgent::height_);
        v.Field("BaseOffset", &NavMeshAgent::baseOffset_);
        v.Field("AreaMask", &NavMeshAgent::areaMask_);
        v.Field("UpdatePosition", &NavMeshAgent::updatePosition_);
        v.Field("UpdateRotation", &NavMeshAgent::updateRotation_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    struct Runtime;
    void Step(float dt);
    bool Place(const glm::vec3& at);
    void FollowObject();
    void Replan();
    void RefreshCorners();
    bool SetCorridor(const NavMeshPath& path);
    glm::vec3 ObjectFoot() const;
    void WriteObject(float dt);
    NavigationSystem* System() const;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float stoppingDistance_ = 0.f;
    bool autoBraking_ = true;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float baseOffset_ = 0.f;
    int32_t areaMask_ = -1;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    std::unique_ptr<Runtime> rt_;
    NavigationSystem* system_ = nullptr;
    int systemSlot_ = -1;
};

}  // namespace engine
