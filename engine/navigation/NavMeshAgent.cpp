/*
 * Drives one agent across the navigation mesh with a Detour path corridor, a chain of polygons
 * that starts under the agent and ends at its target. Planning fills the corridor, through Replan
 * or a ready-made path, and each Step then follows the object if code moved it, replans when due,
 * finds the next corners, turns them into a wanted velocity, accelerates towards that, slides
 * along the mesh and writes the object's transform. All of this shares the Runtime state, where
 * position and corridor mean something only while the agent is placed. A changed mesh version
 * makes Step check that the agent's polygon and path still exist.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kCorridorPolys = 512;
// Corners looked up ahead on each refresh. Braking can start only once the end of the path is
// among them.
constexpr int kCorners = 4;
// Point limit of the stack buffers for whole-path queries. When the end does not fit,
// RemainingDistance answers infinity.
constexpr int kStraight = 256;
// Detour hands out points as three packed floats. The other direction passes &v.x, which relies on
// glm::vec3 holding x, y and z next to each other.
glm::vec3 V(const float* f) { return {f[0], f[1], f[2]}; }
}  // namespace

// The header only declares this type, so Detour's types stay in this source file.
struct NavMeshAgent::Runtime {
    dtPathCorridor corridor;
    bool placed = false;
    // True while the corridor leads to a target; without a path it is reset to the single polygon
    // under the agent.
    bool hasPath = false;
    // The path needs planning again. Until Step gets a turn from the system, the old corridor is
    // still followed.
    bool pending = false;
    bool warned = false;             // "not close enough to the mesh", once
    bool warnedDestination = false;  // "needs an agent on the mesh", once
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    uint32_t version = 0;  // the mesh version the corridor was checked against
    // pos is the foot point on the mesh, without the base offset. target is kept as it was asked
    // for, which may lie off the mesh.
    glm::vec3 pos{0.f}, velocity{0.f}, desired{0.f}, steering{0.f}, target{0.f};
    // Foot position last written to the object. NaN makes the first comparison in FollowObject
    // fail, so the first step always takes the object's position.
    glm::vec3 written{std::numeric_limits<float>::quiet_NaN()};
    float corners[kCorners * 3] = {};
    unsigned char cornerFlags[kCorners] = {};
    dtPolyRef cornerPolys[kCorners] = {};
    int cornerCount = 0;
    NavMeshPath scratch;  // reused by replans

    Runtime() { corridor.init(kCorridorPolys); }
};

// Defined here because unique_ptr needs the complete Runtime to create and destroy it.
NavMeshAgent::NavMeshAgent() : rt_(std::make_unique<Runtime>()) {}

NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->Remove(*this);
}

// Uses the system remembered by OnEnable, or looks it up in the world before that. The result can
// be null.
NavigationSystem* NavMeshAgent::System() const {
    return system_ ? system_ : Owner().GetWorld().GetSystem<NavigationSystem>();
}

namespace {
// A filter and the query of the agent's mesh; false without a mesh.
struct MeshAccess {
    NavMeshData* data = nullptr;
    dtQueryFilter filter;
    MeshAccess(NavigationSystem* sys, int32_t mask) {
        data = sys ? sys->Data() : nullptr;
        // Filled for each use, so a changed area mask takes effect at the next query.
        if (data) data->FillFilter(filter, mask, sys->Areas());
    }
    explicit operator bool() const { return data != nullptr; }
    dtNavMeshQuery& Q() const { return data->Query(); }
};
}  // namespace

void NavMeshAgent::OnEnable() {
    system_ = Owner().GetWorld().GetSystem<NavigationSystem>();
    if (!system_) return;
    system_->Add(*this);
    // Noted before placing, so that the first Step does not treat the present mesh as a new one.
    // Without a mesh yet, Step places the agent once it sees another version.
    rt_->version = system_->Version();
    if (system_->Data()) Place(ObjectFoot());
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Remove(*this);
    // The path is dropped here, so an agent enabled again needs a new destination.
    rt_->placed = rt_->hasPath = rt_->pending = false;
    rt_->velocity = rt_->desired = glm::vec3(0.f);
    rt_->cornerCount = 0;
}

// The inverse of the offset added in WriteObject: with an offset of 1, an object at height 3 has
// its foot at height 2.
glm::vec3 NavMeshAgent::ObjectFoot() const { return GetTransform().Position() - glm::vec3(0.f, baseOffset_, 0.f); }

bool NavMeshAgent::Place(const glm::vec3& at) {
    Runtime& r = *rt_;
    NavigationSystem* sys = System();
    NavPolyRef poly = 0;
    glm::vec3 onMesh;
    // The search reach grows with the agent but has a floor: radius 0.5 gives 1 sideways, radius 2
    // gives 4.
    const float reach = std::max(radius_ * 2.f, 1.f);
    if (!sys || !sys->NearestPoly(at, {reach, std::max(height_, 2.f), reach}, areaMask_, poly, onMesh)) {
        r.placed = false;
        if (!r.warned && sys && sys->Data()) {
            r.warned = true;
            Log::Warning("Navigation agent on \"" + Name() + "\" is not close enough to the navigation mesh");
        }
        return false;
    }
    r.placed = true;
    r.pos = onMesh;
    r.corridor.reset(poly, &onMesh.x);
    if (r.hasPath) r.pending = true;  // the old path started elsewhere
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const { return rt_->placed && IsActiveAndEnabled(); }

void NavMeshAgent::RefreshCorners() {
    Runtime& r = *rt_;
    MeshAccess m(System(), areaMask_);
    // Cleared first, so each early return below leaves an agent that wants to stand still and
    // steers at its own position.
    r.cornerCount = 0;
    r.desired = glm::vec3(0.f);
    r.steering = r.pos;
    if (!m || !r.placed || !r.hasPath) return;
    r.cornerCount = r.corridor.findCorners(r.corners, r.cornerFlags, r.cornerPolys, kCorners, &m.Q(), &m.filter);
    if (r.cornerCount == 0) return;
    r.steering = V(r.corners);
    // Distance to the end, when the end is among the corners.
    float toEnd = std::numeric_limits<float>::infinity();
    // Only the last corner can carry the end flag. Without it toEnd stays infinite, and the agent
    // neither brakes nor stops.
    if (r.cornerFlags[r.cornerCount - 1] & DT_STRAIGHTPATH_END) {
        toEnd = glm::distance(r.pos, r.steering);
        for (int i = 1; i < r.cornerCount; ++i) toEnd += glm::distance(V(r.corners + 3 * (i - 1)), V(r.corners + 3 * i));
    }
    // The floor of 0.01 lets an agent with stopping distance 0 arrive instead of chasing the last
    // rounding error.
    if (isStopped_ || toEnd <= std::max(stoppingDistance_, 0.01f)) return;
    float speed = speed_;
    // The highest speed from which it can still stop in the distance left, v = sqrt(2ad). With
    // acceleration 8 and 0.25 to go this is 2; a speed of 3.5 is first reduced about 0.77 before
    // the stop.
    if (autoBraking_ && std::isfinite(toEnd))
        speed = std::min(speed, std::sqrt(2.f * acceleration_ * std::max(0.f, toEnd - stoppingDistance_)));
    glm::vec3 dir = r.steering - r.pos;
    const float len = glm::length(dir);
    // Standing on the corner gives no direction, and dividing by len would give NaN.
    if (len > 1e-5f) r.desired = dir / len * speed;
}

// Takes over a planned path if it passes through the polygon the agent stands on; the polygons
// before that one are dropped. Returns false, with the corridor untouched, when it does not.
bool NavMeshAgent::SetCorridor(const NavMeshPath& path) {
    Runtime& r = *rt_;
    if (path.polys_.empty() || path.corners_.empty()) return false;
    const dtPolyRef here = r.corridor.getFirstPoly();
    auto it = std::find(path.polys_.begin(), path.polys_.end(), here);
    if (it == path.polys_.end()) return false;
    const int from = int(it - path.polys_.begin());
    r.corridor.setCorridor(&path.corners_.back().x, path.polys_.data() + from, int(path.polys_.size()) - from);
    r.hasPath = true;
    r.pending = false;
    r.status = path.status_;
    if (int(path.polys_.size()) - from > kCorridorPolys) r.status = NavMeshPathStatus::PathPartial;
    return true;
}

void NavMeshAgent::Replan() {
    Runtime& r = *rt_;
    // Cleared before planning, so a failed plan is not tried again every frame.
    r.pending = false;
    NavigationSystem* sys = System();
    if (!sys || !r.placed || !sys->FindPath(r.corridor.getFirstPoly(), r.pos, r.target, areaMask_, r.scratch) ||
        !SetCorridor(r.scratch)) {
        r.hasPath = false;
        r.status = NavMeshPathStatus::PathInvalid;
        // Shrinks the corridor to the agent's own polygon, so it can still move along the mesh
        // without a path.
        r.corridor.reset(r.corridor.getFirstPoly(), &r.pos.x);
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    Runtime& r = *rt_;
    if (!IsOnNavMesh()) {
        if (!r.warnedDestination) {
            r.warnedDestination = true;
            Log::Warning("Navigation agent on \"" + Name() + "\": a destination needs an enabled agent on the mesh");
        }
        return false;
    }
    MeshAccess m(System(), areaMask_);
    const glm::vec3 old = r.target;
    r.target = target;
    // A destination that moved a little slides the end of the path along the mesh.
    if (r.hasPath && !r.pending && r.status == NavMeshPathStatus::PathComplete && glm::distance(old, target) < 1.f &&
        r.corridor.moveTargetPosition(&target.x, &m.Q(), &m.filter)) {
        const glm::vec3 end = V(r.corridor.getTarget());
        // Compared on the ground plane, since the target's height may differ from the mesh. If the
        // slide stopped short, for instance at a wall, the whole path is planned instead.
        if (glm::distance(glm::vec2(end.x, end.z), glm::vec2(target.x, target.z)) < 0.05f) {
            RefreshCorners();
            return true;
        }
    }
    Replan();
    RefreshCorners();
    return r.hasPath;
}

// With a path this is the end the corridor really leads to, which for a partial path is not the
// requested point.
glm::vec3 NavMeshAgent::Destination() const { return rt_->hasPath ? V(rt_->corridor.getTarget()) : rt_->target; }

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
    // Cleared first, so a failed call does not leave the corners of an earlier path.
    path.ClearCorners();
    NavigationSystem* sys = System();
    if (!IsOnNavMesh() || !sys) return false;
    return sys->FindPath(rt_->corridor.getFirstPoly(), rt_->pos, target, areaMask_, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    NavigationSystem* sys = System();
    if (!IsOnNavMesh() || !sys || path.Status() == NavMeshPathStatus::PathInvalid || path.corners_.empty()) return false;
    // Set before the corridor is tried, because Replan plans to r.target.
    rt_->target = path.corners_.back();
    // A path that does not pass where the agent stands, or was made on a mesh carved since,
    // is planned again to its end.
    if (path.meshVersion_ != sys->Version() || !SetCorridor(path)) Replan();
    RefreshCorners();
    return rt_->hasPath;
}

NavMeshPath NavMeshAgent::GetPath() const {
    NavMeshPath out;
    const Runtime& r = *rt_;
    MeshAccess m(System(), areaMask_);
    if (!m || !r.hasPath) return out;
    float straight[kStraight * 3];
    int n = 0;
    // The corners are computed anew from the present position, so the part already walked is not
    // in the result.
    m.Q().findStraightPath(&r.pos.x, r.corridor.getTarget(), r.corridor.getPath(), r.corridor.getPathCount(), straight,
                           nullptr, nullptr, &n, kStraight);
    for (int i = 0; i < n; ++i) out.corners_.push_back(V(straight + 3 * i));
    out.polys_.assign(r.corridor.getPath(), r.corridor.getPath() + r.corridor.getPathCount());
    out.status_ = r.status;
    out.meshVersion_ = System()->Version();
    return out;
}

// Velocity is kept, so a moving agent slows down over the next steps; Warp clears it as well.
void NavMeshAgent::ResetPath() {
    Runtime& r = *rt_;
    r.hasPath = r.pending = false;
    r.status = NavMeshPathStatus::PathInvalid;
    if (r.placed) r.corridor.reset(r.corridor.getFirstPoly(), &r.pos.x);
    r.cornerCount = 0;
    r.desired = glm::vec3(0.f);
    r.steering = r.pos;
}

bool NavMeshAgent::HasPath() const { return rt_->hasPath; }
bool NavMeshAgent::PathPending() const { return rt_->pending; }
NavMeshPathStatus NavMeshAgent::PathStatus() const { return rt_->status; }

// Measured corner by corner up to the corridor's end, so on a partial path it is the distance to
// where that path stops.
float NavMeshAgent::RemainingDistance() const {
    const Runtime& r = *rt_;
    if (!r.hasPath) return 0.f;
    MeshAccess m(System(), areaMask_);
    if (r.pending || !m) return std::numeric_limits<float>::infinity();
    float straight[kStraight * 3];
    unsigned char flags[kStraight];
    int n = 0;
    m.Q().findStraightPath(&r.pos.x, r.corridor.getTarget(), r.corridor.getPath(), r.corridor.getPathCount(), straight,
                           flags, nullptr, &n, kStraight);
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
    float d = glm::distance(r.pos, V(straight));
    for (int i = 1; i < n; ++i) d += glm::distance(V(straight + 3 * (i - 1)), V(straight + 3 * i));
    return d;
}

glm::vec3 NavMeshAgent::SteeringTarget() const { return rt_->steering; }
glm::vec3 NavMeshAgent::DesiredVelocity() const { return rt_->desired; }
glm::vec3 NavMeshAgent::Velocity() const { return rt_->velocity; }
glm::vec3 NavMeshAgent::NextPosition() const { return rt_->placed ? rt_->pos : ObjectFoot(); }

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Runtime& r = *rt_;
    if (!IsActiveAndEnabled()) return false;
    // Dropped before Place, which would otherwise mark the old path for replanning from the new
    // spot. The path stays dropped even when placing fails.
    ResetPath();
    r.velocity = glm::vec3(0.f);
    if (!Place(position)) return false;
    r.steering = r.pos;
    // Moves the object at once and records the position, so the next Step does not take the jump
    // for a move by other code. A dt of 0 leaves the rotation alone.
    WriteObject(0.f);
    return true;
}

// The agent's own mask shapes the query, while the areaMask argument decides where the walk must
// end. Without a path it returns true with hit.hit left unset.
bool NavMeshAgent::SamplePathPosition(int32_t areaMask, float maxDistance, NavMeshHit& hit) const {
    const Runtime& r = *rt_;
    hit = {};
    hit.position = r.pos;
    MeshAccess m(System(), areaMask_);
    if (!m || !r.placed || !r.hasPath) return true;
    float straight[kStraight * 3];
    unsigned char flags[kStraight];
    dtPolyRef refs[kStraight];
    int n = 0;
    // The area crossings option adds a point wherever the area changes, so each stretch between
    // two points lies in one area, that of the polygon at its start.
    m.Q().findStraightPath(&r.pos.x, r.corridor.getTarget(), r.corridor.getPath(), r.corridor.getPathCount(), straight,
                           flags, refs, &n, kStraight, DT_STRAIGHTPATH_AREA_CROSSINGS);
    float walked = 0.f;
    for (int i = 0; i + 1 < n; ++i) {
        const int area = m.data->AreaOf(refs[i]);
        const glm::vec3 a = V(straight + 3 * i), b = V(straight + 3 * (i + 1));
        hit.position = a;
        hit.distance = walked;
        // An unknown area gives mask 0, which matches no areaMask and ends the walk.
        hit.mask = area >= 0 ? 1 << area : 0;
        if (!(uint32_t(areaMask) & uint32_t(hit.mask))) {
            hit.hit = true;
            return true;
        }
        const float len = glm::distance(a, b);
        if (walked + len >= maxDistance) {
            // Interpolates within the stretch: with stretches of 3 and 4 and maxDistance 5, the
            // point is (5 - 3) / 4 = 0.5 along the second. The floor guards against a stretch of
            // zero length.
            hit.position = a + (b - a) * ((maxDistance - walked) / std::max(len, 1e-6f));
            hit.distance = maxDistance;
            return false;
        }
        walked += len;
    }
    if (n > 0) hit.position = V(straight + 3 * (n - 1));
    hit.distance = walked;
    hit.hit = true;
    return true;
}

// Brings the agent to an object that other code has moved. Near means closer than 1.5 for a radius
// of 0.5, and a slide keeps the path, whereas Place marks it for replanning.
void NavMeshAgent::FollowObject() {
    Runtime& r = *rt_;
    const glm::vec3 foot = ObjectFoot();
    if (glm::distance(foot, r.written) <= 1e-4f) return;  // only the agent moved it
    MeshAccess m(System(), areaMask_);
    // Moved by code: slide along the mesh when it is near, jump there otherwise.
    if (glm::distance(foot, r.pos) < 2.f * std::max(radius_, 0.5f) + 0.5f) {
        r.corridor.movePosition(&foot.x, &m.Q(), &m.filter);
        r.pos = V(r.corridor.getPos());
        // Height is ignored, as the object may float above or sink below the surface. A larger gap
        // on the ground plane means the mesh edge held the slide back.
        if (glm::distance(glm::vec2(r.pos.x, r.pos.z), glm::vec2(foot.x, foot.z)) < 0.25f) return;
    }
    Place(foot);
}

void NavMeshAgent::WriteObject(float dt) {
    Runtime& r = *rt_;
    Transform& t = GetTransform();
    if (updatePosition_ && r.placed) {
        const glm::vec3 want = r.pos + glm::vec3(0.f, baseOffset_, 0.f);
        if (glm::distance(t.Position(), want) > 1e-6f) t.SetPosition(want);
        // Stores the foot, not the object's position, because FollowObject compares it with
        // ObjectFoot.
        r.written = r.pos;
    }
    if (updateRotation_ && dt > 0.f) {
        const glm::vec2 flat(r.velocity.x, r.velocity.z);
        // Below this ground speed the heading is too unsteady to turn by, so the object keeps its
        // facing.
        if (glm::length(flat) > 0.1f) {
            // Yaw 0 faces +Z, hence x before z: velocity (1, 0, 0) gives 90 degrees.
            const float want = glm::degrees(std::atan2(flat.x, flat.y));
            const float now = t.EulerAngles().y;
            const float next = Scalar::MoveTowardsAngle(now, want, angularSpeed_ * dt);
            // Sets a pure yaw, so pitch and roll given to the object are lost while it turns.
            t.SetRotation(glm::angleAxis(glm::radians(next), glm::vec3(0, 1, 0)));
        }
    }
}

void NavMeshAgent::Step(float dt) {
    Runtime& r = *rt_;
    NavigationSystem* sys = System();
    MeshAccess m(sys, areaMask_);
    if (!m) {
        r.placed = false;
        r.velocity = r.desired = glm::vec3(0.f);
        return;
    }
    if (r.version != sys->Version()) {
        // A new mesh, or carving rebuilt tiles: the polygons under the agent and along its
        // path may be gone.
        r.version = sys->Version();
        // An unplaced agent is tried again here only when the version changes, not on every step.
        if (!r.placed || !m.Q().isValidPolyRef(r.corridor.getFirstPoly(), &m.filter)) {
            Place(r.placed ? r.pos : ObjectFoot());
        } else if (r.hasPath && !r.corridor.isValid(r.corridor.getPathCount(), &m.Q(), &m.filter)) {
            r.pending = true;
        }
    }
    if (!r.placed) {
        r.velocity = r.desired = glm::vec3(0.f);
        return;
    }
    if (updatePosition_) FollowObject();
    // FollowObject may have failed to place the agent at its new spot.
    if (!r.placed) return;
    // The pending test comes first so that a turn is requested only when needed. If refused,
    // pending stays set and the next step asks again.
    if (r.pending && sys->TakeReplan()) Replan();
    RefreshCorners();
    // Limits the change of velocity: acceleration 8 and dt 0.02 allow 0.16 per step. A stopped
    // agent wants zero velocity and so glides to a halt.
    r.velocity = Vector::MoveTowards(r.velocity, r.desired, acceleration_ * dt);
    if (glm::length(r.velocity) > 1e-6f) {
        const glm::vec3 next = r.pos + r.velocity * dt;
        // Keeps the move on the mesh and updates the corridor's polygons, so the new position may
        // fall short of next.
        r.corridor.movePosition(&next.x, &m.Q(), &m.filter);
        r.pos = V(r.corridor.getPos());
        if (r.cornerCount > 0)
            r.corridor.optimizePathVisibility(r.corners + 3 * std::min(1, r.cornerCount - 1), 30.f * radius_, &m.Q(),
                                              &m.filter);
        // Repeated after the move, so the steering target and wanted velocity read between steps
        // match the new position.
        RefreshCorners();
    }
    WriteObject(dt);
}

}  // namespace engine
