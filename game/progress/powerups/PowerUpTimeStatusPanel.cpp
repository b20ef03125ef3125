/*
 * Keeps the shown items in step with the list of running power-ups by comparing the two at
 * intervals. CheckActualPowerUp first removes what has stopped, then lets FillContent add what is
 * missing, and last adapts the background, grid and aspect ratio to the number tracked.
 * trackedPowerUps and powerUpToStatus describe the same set and must change together.
 * OnPhysicsStep drives the check through the timer made in OnCreate.
 */
#include "game/progress/powerups/PowerUpTimeStatusPanel.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::PowerUpTimeStatusPanel, "PowerUpTimeStatusPanel");

namespace game {

namespace {

// Compares by identity. A null argument would match a dead reference in the list, so callers test
// for null first.
bool IsRunning(const GameItemPowerUp* powerUp) {
    for (const auto& ref : StuffManager::ActivePowerUps())
        if (ref.Get() == powerUp) return true;
    return false;
}

}  // namespace

void PowerUpTimeStatusPanel::OnCreate() {
    slowUpdateProc.emplace([this] { CheckActualPowerUp(); }, CheckActualPowerUpPeriod);
    image.Reset(Owner().GetComponent<engine::Image>());
    // Starting from the fitter's own ratio avoids writing an equal value at the first check.
    if (const engine::AspectRatioFitter* fitter = RatioFitter.Get()) lastAspectRatio = fitter->AspectRatio;
}

void PowerUpTimeStatusPanel::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

bool PowerUpTimeStatusPanel::Tracks(const GameItemPowerUp* powerUp) const {
    return std::any_of(trackedPowerUps.begin(), trackedPowerUps.end(),
                       [powerUp](const engine::Ref<GameItemPowerUp>& r) { return r.Get() == powerUp; });
}

PowerUpTimeStatusItem* PowerUpTimeStatusPanel::StatusOf(const GameItemPowerUp* powerUp) const {
    for (const auto& [tracked, item] : powerUpToStatus)
        if (tracked.Get() == powerUp) return item.Get();
    return nullptr;
}

void PowerUpTimeStatusPanel::CheckActualPowerUp() {
    // Stopped or destroyed power-ups give their items back.
    for (size_t i = powerUpToStatus.size(); i-- > 0;) {
        // The walk goes from the back, so erasing entry i leaves the indices still to be visited
        // valid.
        const GameItemPowerUp* powerUp = powerUpToStatus[i].first.Get();
        if (powerUp && IsRunning(powerUp)) continue;
        if (PowerUpTimeStatusItem* item = powerUpToStatus[i].second.Get())
            if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(item);
        powerUpToStatus.erase(powerUpToStatus.begin() + std::ptrdiff_t(i));
    }
    // A stopped power-up must leave this list too, or Tracks would keep FillContent from showing
    // it when it is switched on again.
    std::erase_if(trackedPowerUps, [](const engine::Ref<GameItemPowerUp>& r) { return !r || !IsRunning(r.Get()); });

    size_t running = 0;
    for (const auto& ref : StuffManager::ActivePowerUps())
        if (ref) ++running;
    // Comparing counts is enough because stopped ones are already gone: with A and B tracked and A
    // and C running, B is dropped and 1 differs from 2. While the item limit or the time threshold
    // holds some back, the counts stay unequal and FillContent runs at each check, which is how a
    // power-up appears once its time gets low enough.
    if (running != trackedPowerUps.size()) FillContent();

    const size_t n = trackedPowerUps.size();
    if (engine::Image* background = image.Get()) background->SetEnabled(n > 0);
    if (engine::GridLayout* grid = GridLayoutGroup.Get()) grid->SetEnabled(n > 0);
    if (engine::AspectRatioFitter* fitter = RatioFitter.Get()) {
        fitter->SetEnabled(n > 0);
        // Three items with the default addition of 0.5 give 3.5. With no items the last ratio is
        // kept, as the fitter is off.
        const float ratio = AdditionalAspectRatio + float(n);
        if (n >= 1 && ratio != lastAspectRatio) {
            fitter->AspectRatio = ratio;
            lastAspectRatio = ratio;
        }
    }
}

void PowerUpTimeStatusPanel::FillContent() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = StatusItemPrefab.Get();
    if (!pool || !prefab) return;
    // Items come from the pool, whose hooks may change the running list: walk a copy.
    const std::vector<engine::Ref<GameItemPowerUp>> running = StuffManager::ActivePowerUps();
    for (const auto& ref : running) {
        GameItemPowerUp* powerUp = ref.Get();
        if (!powerUp) continue;
        // A full panel ends the walk, since no later power-up could fit either.
        if (MaxShowedItemsCount >= 1 && int32_t(trackedPowerUps.size()) >= MaxShowedItemsCount) break;
        if (Tracks(powerUp)) continue;
        // With a threshold of 30, a power-up with 45 s left is passed over without being tracked,
        // so a later check considers it again.
        if (MinRemainingDurationToShow >= 1 && powerUp->RemainingDuration > MinRemainingDurationToShow) continue;
        auto* item = pool->GetFromPool<PowerUpTimeStatusItem>(prefab);
        if (!item) continue;
        if (engine::RectLayout* container = ContentContainer.Get()) item->GetTransform().SetParent(&container->GetTransform(), false);
        item->GetTransform().SetLocalScale(glm::vec3(1.f));
        item->Init(powerUp);
        // Both lists are extended only once an item was obtained; a failed fetch leaves the
        // power-up untracked and the next check tries again.
        trackedPowerUps.emplace_back(powerUp);
        powerUpToStatus.emplace_back(engine::Ref<GameItemPowerUp>(powerUp), engine::Ref<PowerUpTimeStatusItem>(item));
    }
}

}  // namespace game
