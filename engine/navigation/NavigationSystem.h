#pragma once
// The world's navigation: its mesh, the carving obstacles that cut it and the agents that walk
// it. Each frame, after the frame hooks: obstacles that moved or changed carve again, touched
// tiles are rebuilt (a bounded number per frame), then agents replan where needed and move.
// The obstacles' transforms tell the system when they move, so a frame looks only at the
// obstacles that moved, changed or are waiting to carve, not at every one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class World;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem final : public EngineSystem, private TransformWatcher {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    const char* SystemName() const override { return "navigation"; }
    void FrameUpdate(float dt) override;

    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
               const NavMeshBake* baked = nullptr);
    // Builds from the loaded scenes. With `bakedFile` (a path under the content folder, see
    // NavMeshBake.h) the mesh is loaded from it when it was baked from the same geometry and
    // settings, and built (with a log line saying why) when it was not.
    bool BuildFromScene(const NavMeshBuildSettings& settings, const std::string& bakedFile = {});
    // Whether the current mesh came from a baked file, and the key of what it was made from.
    bool FromBake() const { return fromBake_; }
    uint64_t Key() const { return key_; }
    void Clear();
    NavMeshData* Data() const { return data_.get(); }
    NavMeshAreas& Areas() { return areas_; }
    // Changes with every build and every carving update.
    uint32_t Version() const { return version_; }
    size_t AgentCount() const { return agents_.size(); }
    // Wall-clock time the last build from the scene took, gathering included (0 before any).
    double LastBuildMilliseconds() const { return lastBuildMs_; }

    // Tiles rebuilt per frame at most, and full path searches per frame for agents whose
    // path was cut (the rest wait, PathPending()).
    int maxTileUpdatesPerFrame = 64;
    int maxReplansPerFrame = 32;

    // --- queries (false without a mesh)
    bool NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents, int32_t areaMask, NavPolyRef& poly,
                     glm::vec3& onMesh) const;
    // A path from a polygon and point to a point; fills corners, polygons and status.
    bool FindPath(NavPolyRef startPoly, const glm::vec3& start, const glm::vec3& end, int32_t areaMask,
                  NavMeshPath& path);
    bool SamplePosition(const glm::vec3& p, NavMeshHit& hit, float maxDistance, int32_t areaMask) const;
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int32_t areaMask) const;

    // Internal: agents and obstacles join while enabled.
    void Add(NavMeshAgent& a);
    void Remove(NavMeshAgent& a);
    void Add(NavMeshObstacle& o);
    void Remove(NavMeshObstacle& o);
    void Uncarve(NavMeshObstacle& o);
    // The obstacle is looked at in the next frame's carving pass.
    void Queue(NavMeshObstacle& o);
    int TakeReplan();  // 1 when an agent may replan this frame

private:
    void TransformMoved(Transform& t) override;
    void LayerChanged(Transform&) override {}
    void UpdateObstacles(float dt);
    // Carves, moves or removes one obstacle's cut; true when it needs looking at next frame too
    // (waiting to stand still long enough, or the cache took no more this frame).
    bool UpdateObstacle(NavMeshObstacle& o);
    void QueueAll();
    void RetryRemovals();

    World& world_;
    std::unique_ptr<NavMeshData> data_;
    NavMeshAreas areas_;
    uint32_t version_ = 1;
    double lastBuildMs_ = 0;
    bool fromBake_ = false;
    uint64_t key_ = 0;
    uint32_t dataVersion_ = 0;
    int replansLeft_ = 0;
    bool refused_ = false;    // the agent stepping now was told to wait for its search
    size_t firstAgent_ = 0;   // where the next frame's agent walk starts
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshObstacle*> queued_;      // to look at in the next carving pass
    std::vector<NavMeshObstacle*> processing_;  // the pass's own list
    std::vector<ObjectId> moved_;               // watched obstacle transforms that moved
    std::vector<ObjectId> reading_;
    double clock_ = 0;  // the carving passes' time, for standing still
    std::vector<uint32_t> removals_;  // carvings of obstacles gone or moved, still to be removed
    std::vector<NavPolyRef> polyBuffer_;
    std::vector<float> straightBuffer_;
};

}  // namespace engine
