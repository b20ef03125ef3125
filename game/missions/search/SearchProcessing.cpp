/*
 * Paces a search process by physics steps: Init prepares it and creates the timer, OnPhysicsStep
 * advances that timer, and OnDestroy releases the process.
 */
#include "game/missions/search/SearchProcessing.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::SearchProcessing, "SearchProcessing");

namespace game {

void SearchProcessing::Init() {
    // Without a process isInit stays false, so neither the steps nor the destruction touch it.
    if (!process) return;
    isInit = true;
    process->Initialize();
    updateProcess.emplace([this] { process->Processing(); }, UpdatePeriod);
}

engine::SceneObject& SearchProcessing::CreateSearchObject(engine::World& world, const std::string& kind) {
    return world.CreateObject("SearchProcessing_" + kind);
}

void SearchProcessing::OnPhysicsStep() {
    if (isInit && updateProcess) updateProcess->ProceedOnFixedUpdate();
}

void SearchProcessing::OnDestroy() {
    if (isInit && process) process->Release();
    isInit = false;
}

}  // namespace game
