/*
 * Switches an NPC between pooled controllers and sends the NPC itself back to the pool when it is
 * no longer needed. Switches go through the two-argument ChangeController, which finds the
 * template, releases the old controller and installs the new one; Init enters it with the quiet
 * kind, OnAlarm with Smart. The physics step ticks the timer behind SlowUpdate. Controller code
 * may switch again or destroy the NPC, so methods hold a Ref across such calls and test it before
 * touching members.
 */
#include "game/population/BaseNPC.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"

ENGINE_REGISTER_COMPONENT(game::BaseNPC, "BaseNPC");

namespace game {

void BaseNPC::OnCreate() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.f);
    if (!WaterSensor) WaterSensor.Reset(Owner().GetComponentInChildren<game::WaterSensor>(true));
}

void BaseNPC::Init() {
    // The switch runs controller code that may destroy this NPC; the Ref then reads null and the
    // timer is not written.
    const engine::Ref<BaseNPC> self(this);
    ChangeController(QuietControllerType);
    if (!self) return;
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() { DeInitCurrentController(); }

void BaseNPC::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::OnIKPass(int layer) {
    if (BaseControllerNPC* controller = CurrentController()) controller->OnNpcIKPass(layer);
}

void BaseNPC::SlowUpdate() {
    // Init sets the timer to 1, so with a DeltaTime of 1 the first tick lowers it to 0 and
    // returns, and the second tick is the first to look at the sectors.
    if (toCheckSectorTimer > 0.f) {
        toCheckSectorTimer -= slowUpdateProc->DeltaTime();
        return;
    }
    // Without a sector grid the whole city counts as active.
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    const bool outside = sectors && !sectors->IsInActiveSector(GetTransform().Position());
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!outside && !(entry && entry->IsPlayerInMetro())) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
}

void BaseNPC::OnAlarm(HitEntity* disturber) {
    BaseStatusNPC* status = StatusNpc.Get();
    if (!disturber || !status) return;
    // Without a relation table in the scene the alarm stands.
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions && factions->GetRelations(disturber->Faction, status->Faction) == Relations::Friendly) return;
    // The switch may destroy the disturber; the Ref then yields null where the raw pointer would
    // dangle.
    const engine::Ref<HitEntity> hunted(disturber);
    BaseControllerNPC* controller = nullptr;
    ChangeController(NPCControllerType::Smart, controller);
    // Without a Smart template the switch hands back the controller already installed, so the cast
    // decides whether a target can be added. A Smart controller already running is kept and is
    // given the new target as well.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        const engine::Ref<SmartHumanoidController> alive(smart);
        smart->AddPersonalTarget(hunted.Get());
        if (alive) smart->InitBackToDummyLogic();
    }
}

void BaseNPC::ChangeController(NPCControllerType type) {
    BaseControllerNPC* ignored = nullptr;
    ChangeController(type, ignored);
}

// The first match wins, so a second link for the same kind is ignored, and a matching link with no
// template set gives null.
engine::SceneObject* BaseNPC::ControllerTemplate(NPCControllerType type) const {
    for (const NPCControllerLink& link : Controllers)
        if (link.ControllerType == type) return link.Controller.Get();
    return nullptr;
}

void BaseNPC::ChangeController(NPCControllerType type, BaseControllerNPC*& controller) {
    if (type != currentControllerType) {
        // The template is looked up first: an NPC without one for the kind keeps what it has.
        engine::SceneObject* prefab = ControllerTemplate(type);
        if (!prefab) {
            const char* name = engine::EnumName(type);
            engine::Log::Error(std::string("Controller type '") + (name ? name : std::to_string(int(type))) +
                               "' for NPC '" + Owner().Name() + "' not assigned!");
            controller = currentNpcController.Get();
            return;
        }
        const engine::Ref<BaseNPC> self(this);
        const engine::Ref<engine::SceneObject> prefabRef(prefab);
        DeInitCurrentController();
        // Returning here leaves the caller's controller pointer unwritten, so callers set it to
        // null beforehand.
        if (!self) return;
        if (prefabRef) InitController(*prefabRef.Get(), type);
        if (!self) return;
    }
    controller = currentNpcController.Get();
}

// Failing before the install leaves the NPC with no controller and the kind None, since the old
// one is already released; a later request for the same kind therefore tries again.
void BaseNPC::InitController(engine::SceneObject& prefab, NPCControllerType type) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) {
        engine::Log::Error("NPC " + Owner().Name() + ": there is no pool to take a controller from");
        return;
    }
    engine::SceneObject* copy = pool->GetFromPool(&prefab, GetTransform().Position(), GetTransform().Rotation());
    if (!copy) return;
    auto* controller = copy->GetComponent<BaseControllerNPC>();
    if (!controller) {
        engine::Log::Error("NPC " + Owner().Name() + ": the controller template " + prefab.Name() +
                           " has no BaseControllerNPC");
        pool->ReturnToPool(copy);
        return;
    }
    copy->GetTransform().SetParent(&GetTransform(), true);
    // Installed before its Init, so that a switch the Init makes itself replaces it properly.
    currentNpcController.Reset(controller);
    currentControllerType = type;
    controller->Init(this);
}

// The fields are cleared before DeInit runs, so a nested call finds nothing to release and the
// controller is not pooled twice.
void BaseNPC::DeInitCurrentController() {
    BaseControllerNPC* controller = currentNpcController.Get();
    currentNpcController.Reset();
    currentControllerType = NPCControllerType::None;
    if (!controller) return;
    const engine::Ref<BaseControllerNPC> alive(controller);
    controller->DeInit();
    if (!alive) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&controller->Owner());
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.Get()) phrases->TalkPhraseOfType(type);
}

}  // namespace game
