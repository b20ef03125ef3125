#include "game/population/SmartHumanoidController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidController, "SmartHumanoidController");

namespace game {

namespace {

bool Contains(const std::vector<engine::Ref<HitEntity>>& list, const HitEntity* entity) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<HitEntity>& e) { return e.Get() == entity; });
}

void AddOnce(std::vector<engine::Ref<HitEntity>>& list, HitEntity* entity) {
    if (!Contains(list, entity)) list.emplace_back(entity);
}

}  // namespace

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    BaseStatusNPC* status = controlledNPC ? controlledNPC->StatusNpc.Get() : nullptr;
    currentStatus.Reset(status);
    if (status) status->OnHitEvent.Add(this, &SmartHumanoidController::AggroOnHitEvent);
    rootTransform.Reset(controlledNPC ? &controlledNPC->GetTransform() : nullptr);
}

void SmartHumanoidController::DeInit() {
    BaseStatusNPC* status = currentStatus.Get();
    if (changeOnDummy) {
        if (status) status->OnHitEvent.Remove(this, &SmartHumanoidController::ResetSearchTimer);
        BackToTargetSearching = 0.f;
        changeOnDummy = false;
    }
    if (status) status->OnHitEvent.Remove(this, &SmartHumanoidController::AggroOnHitEvent);
    currentStatus.Reset();
    rootTransform.Reset();
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    personalTargets.clear();
    BaseControllerNPC::DeInit();
}

bool SmartHumanoidController::IsFriend(const HitEntity& entity) const {
    const BaseStatusNPC* status = currentStatus.Get();
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return status && factions && factions->GetRelations(status->Faction, entity.Faction) == Relations::Friendly;
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!isInited || !newTarget) return;
    if (!IsFriend(*newTarget)) AddOnce(personalTargets, newTarget);
    AddTarget(newTarget, false);
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!isInited || !newTarget || IsFriend(*newTarget)) return;
    if (newTarget == currentStatus.Get()) return;
    if (const engine::Transform* root = rootTransform.Get(); root && newTarget->GetTransform().IsChildOf(*root)) return;
    AddOnce(toSecondary ? secondaryTargetInSightSensor : targetInSightSensor, newTarget);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!isInited || changeOnDummy) return;
    if (BaseStatusNPC* status = currentStatus.Get())
        status->OnHitEvent.Add(this, &SmartHumanoidController::ResetSearchTimer);
    changeOnDummy = true;
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::ResetSearchTimer(HitEntity* disturber) {
    (void)disturber;
    BackToTargetSearching = BackToTargetSearchingTime;
}

}  // namespace game
