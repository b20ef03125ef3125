/*
 * Follows the main camera over the grid and turns its movement into lists of sectors to switch on
 * and off. Physics steps drive a slow timer whose callback measures the velocity, retunes its own
 * period and, when the camera's sector has changed, builds a new block and compares it with the
 * old one. Listeners hear the differences before the new block is stored. The velocity also
 * decides whether sectors ahead are added.
 */
#include "game/runtime/sectors/SectorManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(game::SectorManager, "SectorManager");

namespace game {

namespace {

// The first period, before the centre's speed is known.
constexpr float kFirstUpdateTime = 1.f;

bool Holds(const std::vector<int32_t>& sectors, int32_t sector) {
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// The entries of `from` that `other` lacks, in the order of `from`, into `out`.
void Difference(const std::vector<int32_t>& from, const std::vector<int32_t>& other, std::vector<int32_t>& out) {
    out.clear();
    for (int32_t sector : from)
        if (!Holds(other, sector)) out.push_back(sector);
}

}  // namespace

SectorManager& SectorManager::Instance() {
    SectorManager* live = instance.Live();
    if (!live) throw std::runtime_error("SectorManager is not initialized");
    return *live;
}

void SectorManager::OnCreate() {
    // A second manager leaves here without a timer, so its physics steps do nothing.
    if (instance.Live()) return;
    instance.Reset(this);
    sectorUpdateProc.emplace([this] { SectorStatusUpdate(); }, kFirstUpdateTime);
    if (engine::Transform* center = FollowedCenter()) {
        const SectorGrid grid = Grid();
        viewerSector = grid.GetSector(center->Position());
        // The starting block is stored without raising events, so a listener that needs it has to
        // ask for the active sectors.
        activeSectors = grid.GetAroundSectors(viewerSector);
    }
    // Read once here: turning the flag on later records nothing.
    if (IsDebug) {
        activateSectors.Add(this, [this](const std::vector<int32_t>& sectors) { debugActivated = sectors; });
        deactivateSectors.Add(this, [this](const std::vector<int32_t>& sectors) { debugDeactivated = sectors; });
    }
}

void SectorManager::OnPhysicsStep() {
    if (sectorUpdateProc) sectorUpdateProc->ProceedOnFixedUpdate();
}

SectorGrid SectorManager::Grid() const { return SectorGrid{GetTransform().Position(), SectorSize, SectorLineCount}; }

engine::Transform* SectorManager::FollowedCenter() {
    if (engine::Transform* followed = dynamicWorldCenter.Live()) return followed;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        if (!centerMissingLogged) engine::Log::Warning("SectorManager: no main camera to follow; the sectors wait for one");
        centerMissingLogged = true;
        return nullptr;
    }
    centerMissingLogged = false;
    dynamicWorldCenter.Reset(&camera->GetTransform());
    // The old position moves with the newly found camera, so the next evaluation does not read the
    // jump between cameras as a huge speed.
    dynamicWorldCenterOld = camera->GetTransform().Position();
    return &camera->GetTransform();
}

glm::vec3 SectorManager::DynamicWorldCenter() {
    engine::Transform* center = FollowedCenter();
    return center ? center->Position() : dynamicWorldCenterOld;
}

bool SectorManager::IsExtraSectors() const { return glm::length(dynamicCenterVelocity) > ExtraSectorsAtVelocity; }

float SectorManager::DynamicSectorSize() const { return IsExtraSectors() ? SectorSize * 2.f : SectorSize; }

bool SectorManager::IsInActiveSector(const glm::vec3& position) const {
    const int32_t sector = GetSector(position);
    // Needed because `viewerSector` is also -1 while the centre is off the grid; without it an
    // outside position would then count as active.
    if (sector < 0) return false;
    return sector == viewerSector || Holds(activeSectors, sector);
}

std::vector<int32_t> SectorManager::GetAllActiveSectors() const {
    std::vector<int32_t> sectors;
    sectors.reserve(activeSectors.size() + 1);
    GetAllActiveSectorsNonAlloc(sectors);
    return sectors;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int32_t>& sectors) const {
    sectors.insert(sectors.end(), activeSectors.begin(), activeSectors.end());
    // This entry is -1 while the centre is off the grid or not yet found.
    sectors.push_back(viewerSector);
}

engine::EventHandle SectorManager::AddOnActivateListener(SectorStatusChange listener, const engine::Object* owner) {
    return owner ? activateSectors.Add(owner, std::move(listener)) : activateSectors.Add(std::move(listener));
}

engine::EventHandle SectorManager::AddOnDeactivateListener(SectorStatusChange listener, const engine::Object* owner) {
    return owner ? deactivateSectors.Add(owner, std::move(listener)) : deactivateSectors.Add(std::move(listener));
}

void SectorManager::AddSectorsAhead(const SectorGrid& grid, int32_t sector, std::vector<int32_t>& block) {
    // Requires a non-zero velocity, which the caller ensures by testing IsExtraSectors first.
    const glm::vec3 direction = glm::normalize(dynamicCenterVelocity);
    int32_t x = 0, z = 0;
    grid.GetSectorCoords(sector, x, z);
    // Each axis steps on its own, so a diagonal course moves both. A velocity of (20, 0, 5) has
    // the direction (0.97, 0, 0.24) and steps only x: from sector 46 the block around 47 adds 38,
    // 48 and 58.
    if (direction.x > 0.3f) ++x;
    else if (direction.x < -0.3f) --x;
    if (direction.z > 0.3f) ++z;
    else if (direction.z < -0.3f) --z;
    aheadBlock.clear();
    grid.AppendAroundSectors(grid.SectorByCoords(x, z), aheadBlock);  // none off the grid
    for (int32_t ahead : aheadBlock)
        if (!Holds(block, ahead)) block.push_back(ahead);
}

void SectorManager::SectorStatusUpdate() {
    // A listener that asks for an evaluation while the events run waits for the next one.
    if (evaluating) return;
    engine::Transform* center = FollowedCenter();
    if (!center) return;
    // Listeners may destroy this manager; the reference tells afterwards whether its members can
    // still be touched.
    const engine::Ref<SectorManager> self(this);
    evaluating = true;
    const glm::vec3 position = center->Position();

    const float deltaTime = sectorUpdateProc ? sectorUpdateProc->DeltaTime() : 0.f;
    glm::vec3 velocity(0.f);
    if (deltaTime > 0.f) velocity = (position - dynamicWorldCenterOld) / deltaTime;
    // Height is dropped, so falling or climbing neither shortens the period nor adds sectors.
    velocity.y = 0.f;
    float speed = glm::length(velocity);
    if (!std::isfinite(speed) || speed < VelocityEpsilon) {
        velocity = glm::vec3(0.f);
        speed = 0.f;
    }
    dynamicCenterVelocity = velocity;
    // The faster the centre, the sooner the next look: with the defaults 2 s at rest, and 2 / (20
    // × 0.2 + 1) = 0.4 s at 20 units per second.
    if (sectorUpdateProc)
        sectorUpdateProc->SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.f));

    const SectorGrid grid = Grid();
    const int32_t sector = grid.GetSector(position);
    // The block is rebuilt only on a sector change, so speeding up or slowing down within a sector
    // leaves it alone. Off the grid the sector is -1 and the new block stays empty, which
    // deactivates everything that was active.
    if (sector != viewerSector) {
        newBlock.clear();
        grid.AppendAroundSectors(sector, newBlock);
        if (sector >= 0 && IsExtraSectors()) AddSectorsAhead(grid, sector, newBlock);
        // Moving from sector 46 to 47 at low speed deactivates 35, 45, 55 and activates 38, 48,
        // 58; the six shared sectors appear in neither list.
        Difference(activeSectors, newBlock, deactivated);
        Difference(newBlock, activeSectors, activated);
        // While the events run, `activeSectors` and `viewerSector` still hold the old state, so a
        // listener must use the list it is given, not query the manager for the new block.
        if (!activateSectors.Empty()) activateSectors.Invoke(activated);
        if (!self) return;
        if (!deactivateSectors.Empty()) deactivateSectors.Invoke(deactivated);
        if (!self) return;
        // Swapping keeps both buffers' storage; the old block becomes scratch for the next change.
        activeSectors.swap(newBlock);
        viewerSector = sector;
    }
    // Updated on each completed evaluation, even within the same sector, because the next velocity
    // is measured from here.
    dynamicWorldCenterOld = position;
    evaluating = false;
}

}  // namespace game
