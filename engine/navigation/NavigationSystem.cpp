/*
 * Runs navigation for one world: it builds the mesh or takes it from a bake, answers queries on
 * it, carves obstacles and steps agents. Moved or changed obstacles collect in a queue; each frame
 * a pass turns them into carving requests and rebuilds tiles before any agent steps. Agents and
 * obstacles store their own index in the system's lists, so removal needs no search, and each list
 * change must keep those indices right. `version_` goes up whenever the mesh is replaced, cleared
 * or recarved. The NavMesh functions at the end forward to the current world's system and fall
 * back to a default when there is none.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/StaticColliders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// Every navigation type registers here, so that any use of navigation links them all (scene
// files name some of them without code ever doing so).
ENGINE_REGISTER_SYSTEM(NavigationSystem, 10);
ENGINE_REGISTER_COMPONENT(NavMeshAgent, "NavMeshAgent");
ENGINE_REGISTER_COMPONENT(NavMeshObstacle, "NavMeshObstacle");
ENGINE_REGISTER_COMPONENT(NavMeshSource, "NavMeshSource");
ENGINE_REGISTER_COMPONENT(NavMeshBuilder, "NavMeshBuilder");

namespace {
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxStraight = 256;

// Initialized once for the program, so the collectors are registered a single time however many
// worlds are created.
const bool kSourcesCollected = [] {
    NavMeshGeometry::RegisterCollector([](World& world, NavMeshGeometry& out) {
        for (NavMeshSource* s : world.FindObjectsOfType<NavMeshSource>())
            if (s->Enabled()) s->AppendTo(out);
    });
    NavMeshGeometry::RegisterCollector(CollectStaticColliders);
    return true;
}();
}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    (void)kSourcesCollected;
    // Both buffers are sized once and overwritten by each path search, which copies its result out
    // before returning. Corners take three floats each, so 256 of them need 768.
    polyBuffer_.resize(kMaxPathPolys);
    straightBuffer_.resize(kMaxStraight * 3);
    areas_.LoadFile();
}

// Obstacles can outlive the system; with `system_` cleared, their destructors no longer call into
// it.
NavigationSystem::~NavigationSystem() {
    for (NavMeshObstacle* o : obstacles_) {
        o->GetTransform().Unwatch(*this);
        o->system_ = nullptr;
        o->systemSlot_ = -1;
        o->queueSlot_ = -1;
    }
}

// Replaces the current mesh even when the build fails, which leaves no mesh at all. Carve ids
// belong to the old mesh's cache, so they are zeroed and the waiting removals dropped rather than
// sent to the new one. The bake flag and key are reset here, and BuildFromScene fills them in
// afterwards.
bool NavigationSystem::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             const NavMeshBake* baked) {
    auto data = NavMeshData::Build(geometry, settings, 0, baked);
    // Carving of the old mesh is gone with it; obstacles carve the new one.
    for (NavMeshObstacle* o : obstacles_) o->carveId_ = 0;
    QueueAll();
    removals_.clear();
    data_ = std::move(data);
    dataVersion_ = data_ ? data_->Version() : 0;
    ++version_;
    fromBake_ = false;
    key_ = 0;
    return data_ != nullptr;
}

namespace {
// The baked mesh of `file` when it was made from what `key` stands for; nothing (and the reason
// in the log) when it is missing, damaged or out of date.
std::optional<NavMeshBake> ReadBake(const std::string& file, uint64_t key) {
    if (!Files::IsSafeRelativePath(file)) {
        Log::Error("Navigation mesh: refused the baked file \"" + file +
                   "\" (it must be relative and without \"..\"); building the mesh");
        return std::nullopt;
    }
    const std::optional<std::string> bytes = Files::ReadText(Files::DataPath() + "/" + file);
    if (!bytes) {
        Log::Warning("Navigation mesh: no baked file " + file + "; building the mesh");
        return std::nullopt;
    }
    NavMeshBake bake;
    std::string why;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!DecodeNavMeshBake(data, bake, why)) {
        Log::Error("Navigation mesh: baked file " + file + " refused (" + why + "); building the mesh");
        return std::nullopt;
    }
    // The key is computed from both the geometry and the build settings, so a changed setting
    // rejects the bake as well.
    if (bake.key != key) {
        Log::Warning("Navigation mesh: " + file + " was baked from other geometry; building the mesh");
        return std::nullopt;
    }
    return bake;
}
}  // namespace

bool NavigationSystem::BuildFromScene(const NavMeshBuildSettings& settings, const std::string& bakedFile) {
    const auto start = std::chrono::steady_clock::now();
    NavMeshGeometry geometry;
    // The geometry is collected even when a baked file is given, since the key that proves the
    // bake current comes from it.
    NavMeshGeometry::CollectScene(world_, geometry);
    const uint64_t key = NavMeshBakeKey(geometry, settings);
    std::optional<NavMeshBake> bake;
    if (!bakedFile.empty()) bake = ReadBake(bakedFile, key);
    const bool built = Build(geometry, settings, bake ? &*bake : nullptr);
    // A bake whose layers were refused was built afresh instead (NavMeshData logs it).
    fromBake_ = built && data_->FromBake();
    key_ = key;
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return built;
}

// Obstacles stay queued without a mesh, because the carving pass stops before it touches the
// queue; they carve the next mesh that is built.
void NavigationSystem::Clear() {
    for (NavMeshObstacle* o : obstacles_) o->carveId_ = 0;
    QueueAll();
    removals_.clear();
    data_.reset();
    ++version_;
}

// ------------------------------------------------------------------ queries

bool NavigationSystem::NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents, int32_t areaMask, NavPolyRef& poly,
                                   glm::vec3& onMesh) const {
    poly = 0;
    if (!data_) return false;
    dtQueryFilter filter;
    data_->FillFilter(filter, areaMask, areas_);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour also reports success when the box holds no matching polygon, and then leaves the
    // reference 0, so both are tested.
    if (dtStatusFailed(data_->Query().findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref) return false;
    poly = ref;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavigationSystem::FindPath(NavPolyRef startPoly, const glm::vec3& start, const glm::vec3& end, int32_t areaMask,
                                NavMeshPath& path) {
    path.ClearCorners();
    if (!data_ || !startPoly) return false;
    path.meshVersion_ = version_;
    dtQueryFilter filter;
    data_->FillFilter(filter, areaMask, areas_);
    dtNavMeshQuery& q = data_->Query();
    NavPolyRef endPoly = 0;
    glm::vec3 endOnMesh;
    // An end point with no polygon within 2 units sideways and 4 up or down fails the search; it
    // does not give a partial path.
    if (!NearestPoly(end, {2.f, 4.f, 2.f}, areaMask, endPoly, endOnMesh)) return false;
    int n = 0;
    const dtStatus st = q.findPath(startPoly, endPoly, &start.x, &endOnMesh.x, &filter, polyBuffer_.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    glm::vec3 target = endOnMesh;
    // A polygon list that does not finish on the end polygon counts as partial too, which covers a
    // search cut off by the buffer size.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polyBuffer_[size_t(n - 1)] != endPoly;
    if (partial) {
        float closest[3];
        // A partial path ends at the point of its last polygon nearest to the wanted end, since
        // the end itself lies outside the polygons found.
        if (dtStatusSucceed(q.closestPointOnPoly(polyBuffer_[size_t(n - 1)], &end.x, closest, nullptr)))
            target = {closest[0], closest[1], closest[2]};
    }
    int corners = 0;
    // Pulls the polygon corridor tight into corner points, written as x, y, z triples: corner 1 is
    // at floats 3 to 5.
    if (dtStatusFailed(q.findStraightPath(&start.x, &target.x, polyBuffer_.data(), n, straightBuffer_.data(), nullptr,
                                          nullptr, &corners, kMaxStraight)))
        return false;
    path.corners_.resize(size_t(corners));
    for (int i = 0; i < corners; ++i)
        path.corners_[size_t(i)] = {straightBuffer_[size_t(i) * 3], straightBuffer_[size_t(i) * 3 + 1],
                                    straightBuffer_[size_t(i) * 3 + 2]};
    path.polys_.assign(polyBuffer_.begin(), polyBuffer_.begin() + n);
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavigationSystem::SamplePosition(const glm::vec3& p, NavMeshHit& hit, float maxDistance, int32_t areaMask) const {
    hit = {};
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (!data_ || !(maxDistance > 0)) return false;
    NavPolyRef poly = 0;
    glm::vec3 onMesh;
    if (!NearestPoly(p, glm::vec3(maxDistance), areaMask, poly, onMesh)) return false;
    const float d = glm::distance(p, onMesh);
    // The search covers a box, whose corners are farther away than `maxDistance`. With a distance
    // of 1, a point offset by 0.9 in x and z is inside the box but about 1.27 away, so it is
    // rejected.
    if (d > maxDistance) return false;
    hit.position = onMesh;
    hit.normal = {0, 1, 0};
    hit.distance = d;
    // Area 3 gives mask 8. The lower limit keeps an area of -1 from becoming a negative shift.
    hit.mask = 1 << std::max(0, data_->AreaOf(poly));
    hit.hit = true;
    return true;
}

bool NavigationSystem::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int32_t areaMask) const {
    hit = {};
    NavPolyRef start = 0;
    glm::vec3 onMesh;
    // A start off the mesh, or no mesh at all, counts as blocked on the spot: a hit at `from` with
    // distance 0.
    if (!NearestPoly(from, {0.5f, 2.f, 0.5f}, areaMask, start, onMesh)) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    dtQueryFilter filter;
    data_->FillFilter(filter, areaMask, areas_);
    float t = 0.f;
    float normal[3] = {0, 0, 0};
    int visited = 0;
    if (dtStatusFailed(data_->Query().raycast(start, &onMesh.x, &to.x, &filter, &t, normal, nullptr, &visited, 0)))
        return false;
    // Detour sets `t` to a huge value when the ray reaches its end. Otherwise it is the fraction
    // travelled: 0.25 on a ray from x 0 to x 10 puts the hit at 2.5.
    if (t > 1.f) {
        hit.position = to;
        hit.distance = glm::distance(onMesh, to);
        return false;
    }
    hit.position = onMesh + (to - onMesh) * t;
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = glm::distance(onMesh, hit.position);
    hit.hit = true;
    return true;
}

// ------------------------------------------------------------------ members

void NavigationSystem::Add(NavMeshAgent& a) {
    if (a.systemSlot_ >= 0) return;
    a.system_ = this;
    a.systemSlot_ = int(agents_.size());
    agents_.push_back(&a);
}

void NavigationSystem::Remove(NavMeshAgent& a) {
    if (a.systemSlot_ < 0) return;
    const size_t slot = size_t(a.systemSlot_);
    a.systemSlot_ = -1;
    // The last agent fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0. List
    // order is therefore not stable.
    if (agents_.back() != &a) {
        agents_[slot] = agents_.back();
        agents_[slot]->systemSlot_ = int(slot);
    }
    agents_.pop_back();
}

void NavigationSystem::Add(NavMeshObstacle& o) {
    if (o.systemSlot_ >= 0) return;
    o.system_ = this;
    o.systemSlot_ = int(obstacles_.size());
    obstacles_.push_back(&o);
    o.GetTransform().Watch(*this);
    Queue(o);
}

void NavigationSystem::Remove(NavMeshObstacle& o) {
    // A second call for the same obstacle, as when it is disabled and then destroyed, finds no
    // carve id and no slot and changes nothing.
    Uncarve(o);
    if (o.systemSlot_ < 0) return;
    const size_t slot = size_t(o.systemSlot_);
    o.systemSlot_ = -1;
    if (obstacles_.back() != &o) {
        obstacles_[slot] = obstacles_.back();
        obstacles_[slot]->systemSlot_ = int(slot);
    }
    obstacles_.pop_back();
    o.GetTransform().Unwatch(*this);
    // It must leave the queue as well, or the next pass would use a dangling pointer.
    if (o.queueSlot_ >= 0) {
        const size_t at = size_t(o.queueSlot_);
        o.queueSlot_ = -1;
        if (queued_.back() != &o) {
            queued_[at] = queued_.back();
            queued_[at]->queueSlot_ = int(at);
        }
        queued_.pop_back();
    }
}

void NavigationSystem::Queue(NavMeshObstacle& o) {
    // The slot check keeps an obstacle in the queue at most once, however many settings change in
    // a frame.
    if (o.queueSlot_ >= 0 || o.systemSlot_ < 0) return;
    o.queueSlot_ = int(queued_.size());
    queued_.push_back(&o);
}

void NavigationSystem::QueueAll() {
    for (NavMeshObstacle* o : obstacles_) Queue(*o);
}

void NavigationSystem::Uncarve(NavMeshObstacle& o) {
    // A removal the cache cannot take now is kept and tried again: a dropped one would leave
    // its hole in the mesh for good.
    if (o.carveId_ && data_ && !data_->Remove(o.carveId_)) removals_.push_back(o.carveId_);
    o.carveId_ = 0;
}

// Compacts the list in place, keeping the ids that are still refused. It needs a mesh, which the
// caller checks first.
void NavigationSystem::RetryRemovals() {
    size_t kept = 0;
    for (uint32_t id : removals_)
        if (!data_->Remove(id)) removals_[kept++] = id;
    removals_.resize(kept);
}

// Hands out one path search from the frame's budget, or returns 0 and sets `refused_`, which tells
// FrameUpdate that the agent being stepped had to wait.
int NavigationSystem::TakeReplan() {
    if (replansLeft_ <= 0) {
        refused_ = true;
        return 0;
    }
    --replansLeft_;
    return 1;
}

// ------------------------------------------------------------------ frame

void NavigationSystem::TransformMoved(Transform& t) { moved_.push_back(t.Id()); }

// Brings one obstacle's hole in line with its present state. True means it has to be looked at
// again in the next pass.
bool NavigationSystem::UpdateObstacle(NavMeshObstacle& o) {
    const Transform& t = o.GetTransform();
    const glm::vec3 center = t.TransformPoint(o.center_);
    const float yaw = glm::radians(t.EulerAngles().y);
    // Tiny differences from rounding do not restart the wait for standing still.
    if (glm::distance(center, o.lastSeen_) > 1e-4f) o.movedAt_ = clock_;
    o.lastSeen_ = center;
    if (!o.carving_) {
        Uncarve(o);
        return false;
    }
    if (o.carveId_) {
        // The remainder wraps the angle into half a turn either way, so going from 359 to 1
        // degrees counts as 2 degrees and not 358.
        const bool moved = glm::distance(center, o.carvedAt_) > o.moveThreshold_ ||
                           std::fabs(std::remainder(yaw - o.carvedYaw_, 2.f * Scalar::Pi)) > glm::radians(5.f);
        if (!moved) return false;
        Uncarve(o);
    }
    // Asks to be queued again, because an obstacle that has come to rest reports no further move
    // that would bring it back. The infinite past time set on enabling passes this test at once.
    if (o.carveOnlyStationary_ && clock_ - o.movedAt_ < double(o.timeToStationary_)) return true;
    const glm::vec3 scale = glm::abs(t.LossyScale());
    if (o.shape_ == NavMeshObstacleShape::Box) {
        o.carveId_ = data_->AddBox(center, o.size_ * scale * 0.5f, yaw);
    } else {
        const float r = o.radius_ * std::max(scale.x, scale.z);
        // The cylinder is placed by its bottom: a height of 2 centred at y 1 starts at y 0.
        const float h = o.height_ * scale.y;
        o.carveId_ = data_->AddCylinder(center - glm::vec3(0, h * 0.5f, 0), r, h);
    }
    o.carvedAt_ = center;
    o.carvedYaw_ = yaw;
    // 0: the cache takes no more requests this frame; tried again next frame.
    return o.carveId_ == 0;
}

void NavigationSystem::UpdateObstacles(float dt) {
    clock_ += double(dt);
    // The obstacles whose transforms moved since the last pass join the pass.
    reading_.swap(moved_);
    // Moves are kept as ids and resolved here, since a transform may have been destroyed after it
    // reported one.
    for (ObjectId id : reading_) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        if (!t || !t->MovePending(*this)) continue;
        t->TakeMove(*this);
        for (const auto& c : t->Owner().Components())
            if (auto* o = ComponentAs<NavMeshObstacle>(c.get()); o && o->system_ == this) Queue(*o);
    }
    reading_.clear();
    if (!data_) return;
    // Old removals go before new requests, so they get the cache's limited room first.
    RetryRemovals();
    // Carving calls no game code, so nothing joins or leaves the list during the pass.
    processing_.swap(queued_);
    // Reset before any obstacle is updated; with the old slot still set, Queue would ignore those
    // that need another pass.
    for (NavMeshObstacle* o : processing_) o->queueSlot_ = -1;
    for (NavMeshObstacle* o : processing_)
        if (UpdateObstacle(*o)) Queue(*o);
    processing_.clear();
    if (data_->UpdateTiles(maxTileUpdatesPerFrame)) ++version_;
}

void NavigationSystem::FrameUpdate(float dt) {
    // Comes before the zero time check, so obstacles still carve while time stands still but
    // agents do not step.
    UpdateObstacles(dt);
    if (dt <= 0.f) return;
    replansLeft_ = maxReplansPerFrame;
    // Round-robin: the first agent that had to wait for a search starts the next frame, so
    // the budget goes round the list instead of to its front.
    const size_t count = agents_.size();
    const size_t start = count ? firstAgent_ % count : 0;
    bool handedOn = false;
    // An agent's step may shorten the list, so its size is read again each round. With 4 agents
    // and start 2 the order is 2, 3, 0, 1.
    for (size_t k = 0; k < count && k < agents_.size(); ++k) {
        const size_t i = (start + k) % agents_.size();
        refused_ = false;
        agents_[i]->Step(dt);
        if (refused_ && !handedOn) {
            firstAgent_ = i;
            handedOn = true;
        }
    }
}

// ------------------------------------------------------------------ the current world's mesh

namespace {
NavigationSystem* Nav() {
    World* w = World::CurrentOrNull();
    return w ? w->GetSystem<NavigationSystem>() : nullptr;
}
}  // namespace

namespace NavMesh {
bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavigationSystem* n = Nav();
    return n && n->Build(geometry, settings);
}
bool BuildFromScene(const NavMeshBuildSettings& settings) {
    NavigationSystem* n = Nav();
    return n && n->BuildFromScene(settings);
}
void Clear() {
    if (NavigationSystem* n = Nav()) n->Clear();
}
bool IsBuilt() {
    NavigationSystem* n = Nav();
    return n && n->Data();
}
bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    NavigationSystem* n = Nav();
    hit = {};
    return n && n->SamplePosition(position, hit, maxDistance, areaMask);
}
bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavigationSystem* n = Nav();
    if (!n) return false;
    NavPolyRef start = 0;
    glm::vec3 onMesh;
    // Snaps the start within the same box that FindPath uses for the end.
    if (!n->NearestPoly(from, {2.f, 4.f, 2.f}, areaMask, start, onMesh)) return false;
    return n->FindPath(start, onMesh, to, areaMask, path);
}
bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int32_t areaMask) {
    NavigationSystem* n = Nav();
    hit = {};
    return n && n->Raycast(from, to, hit, areaMask);
}
int GetAreaFromName(std::string_view name) {
    NavigationSystem* n = Nav();
    // Without a world, the name is looked up in a default set of areas.
    return n ? n->Areas().IndexOf(name) : NavMeshAreas().IndexOf(name);
}
void SetAreaCost(int area, float cost) {
    NavigationSystem* n = Nav();
    if (!n || area < 0 || area >= kNavAreaCount) return;
    // Detour estimates the remaining cost from plain distance. A cost below 1 would make that
    // estimate too high, and the search could miss the cheapest path. 0.5 and infinity both become
    // 1.
    n->Areas().costs[size_t(area)] = std::max(1.f, std::isfinite(cost) ? cost : 1.f);
}
float GetAreaCost(int area) {
    NavigationSystem* n = Nav();
    if (!n || area < 0 || area >= kNavAreaCount) return 1.f;
    return n->Areas().costs[size_t(area)];
}
}  // namespace NavMesh

}  // namespace engine
