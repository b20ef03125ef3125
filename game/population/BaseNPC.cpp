#include "game/population/BaseNPC.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::BaseNPC, "BaseNPC");

namespace game {

void BaseNPC::OnAlarm(HitEntity* disturber) {
    BaseStatusNPC* status = StatusNpc.Get();
    if (!disturber || !status) return;
    // Without a relation table in the scene the alarm stands.
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions && factions->GetRelations(disturber->Faction, status->Faction) == Relations::Friendly) return;
    const engine::Ref<HitEntity> hunted(disturber);
    BaseControllerNPC* controller = nullptr;
    try {
        ChangeController(NPCControllerType::Smart, controller);
    } catch (const std::exception& e) {
        // An NPC without a combat controller stays as it is.
        engine::Log::Error(e.what());
        return;
    }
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

void BaseNPC::ChangeController(NPCControllerType type, BaseControllerNPC*& controller) {
    if (type != currentControllerType) {
        const engine::Ref<BaseNPC> self(this);
        DeInitCurrentController();
        if (!self) return;
        engine::SceneObject* prefab = nullptr;
        for (const NPCControllerLink& link : Controllers)
            if (link.ControllerType == type) {
                prefab = link.Controller.Get();
                break;
            }
        if (!prefab) {
            const char* name = engine::EnumName(type);
            throw std::runtime_error(std::string("Controller type '") + (name ? name : std::to_string(int(type))) +
                                     "' for NPC '" + Owner().Name() + "' not assigned!");
        }
        InitController(*prefab);
        if (!self) return;
        currentControllerType = type;
    }
    controller = currentNpcController.Get();
}

void BaseNPC::InitController(engine::SceneObject& prefab) {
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
    currentNpcController.Reset(controller);
    controller->Init(this);
}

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

}  // namespace game
