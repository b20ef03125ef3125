#pragma once
// The city's sector grid around the main camera. The manager divides the city into square
// sectors centred on its own position and keeps the 3 by 3 block around the camera's sector
// active, adding the block ahead while the camera moves faster than 15 units per second. It
// re-evaluates at the first physics step and then every SectorUpdateTime / (speed ×
// SectorUpdateTimeSpeedFactor + 1) seconds, and tells its listeners which sectors became
// active and which inactive (activation first). Traffic, pick-ups and the stash ask it where
// things lie.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/runtime/sectors/SectorGrid.h"

namespace game {

class SectorManager : public engine::Component {
public:
    // The sectors that changed, by index; may be empty.
    using SectorStatusChange = std::function<void(const std::vector<int32_t>&)>;
    using SectorStatusEvent = engine::Event<const std::vector<int32_t>&>;

    static constexpr float VelocityEpsilon = 0.1f;       // slower counts as standing still
    static constexpr float ExtraSectorsAtVelocity = 15.f;  // faster adds the block ahead

    // Editor-set.
    float SectorUpdateTime = 2.f;  // seconds between evaluations at rest
    float SectorUpdateTimeSpeedFactor = 0.2f;
    float SectorSize = 100.f;      // edge of a sector, world units
    int32_t SectorLineCount = 10;  // sectors per row and per column
    // Keeps the last activated and deactivated sectors for drawing the grid.
    bool IsDebug = false;

    SectorStatusEvent activateSectors;
    SectorStatusEvent deactivateSectors;

    // The registered manager; throws "SectorManager is not initialized" when there is none.
    static SectorManager& Instance();
    // The registered manager, or null, for callers that do without one.
    static SectorManager* InstanceOrNull() { return instance.Live(); }

    // Where the followed main camera is. The first use (and the first after the camera was
    // lost) takes the main camera and makes its position the previous one. Without a main
    // camera: the previous position.
    glm::vec3 DynamicWorldCenter();
    // SectorSize, doubled while the centre moves faster than 15 units per second.
    float DynamicSectorSize() const;
    bool IsExtraSectors() const;
    float SectorCount() const { return Grid().SectorCount(); }

    int32_t GetSector(const glm::vec3& position) const { return Grid().GetSector(position); }
    // A position outside the grid is never in an active sector.
    bool IsInActiveSector(const glm::vec3& position) const;
    // The active block followed by the centre's sector (which so comes twice).
    std::vector<int32_t> GetAllActiveSectors() const;
    // The same, appended to `sectors` without clearing it.
    void GetAllActiveSectorsNonAlloc(std::vector<int32_t>& sectors) const;

    // Listeners added with an owner are dropped once the owner is destroyed.
    engine::EventHandle AddOnActivateListener(SectorStatusChange listener, const engine::Object* owner = nullptr);
    engine::EventHandle AddOnDeactivateListener(SectorStatusChange listener, const engine::Object* owner = nullptr);

    int32_t SectorByCoords(int32_t x, int32_t z) const { return Grid().SectorByCoords(x, z); }
    void GetSectorCoords(int32_t sector, int32_t& x, int32_t& z) const { Grid().GetSectorCoords(sector, x, z); }
    std::vector<int32_t> GetAroundSectors(int32_t centerSector) const { return Grid().GetAroundSectors(centerSector); }
    float DistanceInSectors(int32_t sector1, int32_t sector2) const { return Grid().DistanceInSectors(sector1, sector2); }
    glm::vec3 GetSectorCenter(int32_t sector) const { return Grid().GetSectorCenter(sector); }
    glm::vec3 StartPoint() const { return Grid().StartPoint(); }
    glm::vec3 EndPoint() const { return Grid().EndPoint(); }
    // The grid as it stands now (the manager's position and editor values).
    SectorGrid Grid() const;

    // One evaluation: the centre's velocity and the next period, and when the centre entered
    // another sector the new active block and the events. The timer's callback.
    void SectorStatusUpdate();

    // --- read-outs
    int32_t ViewerSector() const { return viewerSector; }
    const std::vector<int32_t>& ActiveSectors() const { return activeSectors; }
    glm::vec3 DynamicCenterVelocity() const { return dynamicCenterVelocity; }
    // Seconds until the evaluation after the last one; 0 before the timer exists.
    float UpdatePeriod() const { return sectorUpdateProc ? sectorUpdateProc->UpdateTime() : 0.f; }
    // With IsDebug: the arrays of the last change.
    const std::vector<int32_t>& LastActivated() const { return debugActivated; }
    const std::vector<int32_t>& LastDeactivated() const { return debugDeactivated; }

    // Registers this manager unless one is registered, then makes the 1 s timer and takes
    // the centre's sector and block. A second manager does nothing.
    void OnCreate() override;
    // Ticks the timer.
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SectorUpdateTime", &SectorManager::SectorUpdateTime);
        v.Field("SectorUpdateTimeSpeedFactor", &SectorManager::SectorUpdateTimeSpeedFactor);
        v.Field("SectorSize", &SectorManager::SectorSize);
        v.Field("SectorLineCount", &SectorManager::SectorLineCount);
        v.Field("IsDebug", &SectorManager::IsDebug);
    }

private:
    // The followed transform, found again when lost; null (logged once) without a camera.
    engine::Transform* FollowedCenter();
    // The block ahead of `sector` along the velocity, appended to `block` without duplicates.
    void AddSectorsAhead(const SectorGrid& grid, int32_t sector, std::vector<int32_t>& block);

    static inline engine::Ref<SectorManager> instance;

    std::optional<SlowUpdateProc> sectorUpdateProc;
    engine::Ref<engine::Transform> dynamicWorldCenter;
    bool centerMissingLogged = false;
    bool evaluating = false;
    int32_t viewerSector = -1;
    std::vector<int32_t> activeSectors;
    glm::vec3 dynamicCenterVelocity{0.f};
    glm::vec3 dynamicWorldCenterOld{0.f};
    // Scratch of the evaluation, kept so that an evaluation allocates nothing once warm.
    std::vector<int32_t> newBlock, aheadBlock, activated, deactivated;
    std::vector<int32_t> debugActivated, debugDeactivated;
};

}  // namespace game
