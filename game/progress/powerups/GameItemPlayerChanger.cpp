/*
 * Swaps the hero's body through the player manager while the power-up runs, on top of the base
 * class's timers and running list. CanBeEquiped tests the room and the hero's state but changes
 * nothing, and Activate does not repeat that test, so callers ask first. Activate and Deactivate
 * go through the base first, which keeps the list that Activate searches for other changers.
 */
#include "game/progress/powerups/GameItemPlayerChanger.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/progress/equipping/StuffManager.h"

ENGINE_REGISTER_COMPONENT(game::GameItemPlayerChanger, "GameItemPlayerChanger");

namespace game {

bool GameItemPlayerChanger::CanBeEquiped() const {
    if (!GameItemPowerUp::CanBeEquiped()) return false;
    // A running changer skips the room test, so walls near the hero cannot make it report false.
    if (isActive) return true;
    PlayerManager* manager = PlayerManager::Instance();
    game::Player* player = manager ? manager->Player() : nullptr;
    if (!player) return false;
    const AnimationController* locomotion = manager->DefaulAnimationController();
    const uint32_t mask = locomotion ? locomotion->ObstaclesLayerMask : 0u;
    const engine::Transform& body = player->GetTransform();
    // The lift applies to all three rays; with the default height of 2 the upward one ends 2.05
    // above the body's position.
    const glm::vec3 p = body.Position() + engine::Vector::Up * 0.05f;
    const glm::vec3 right = body.Right();
    const glm::vec3 up = body.Up();
    const glm::vec3 forward = body.Forward();
    if (engine::Physics::Raycast(p - right, right, nullptr, ModelSizeVector.x, mask)) return false;
    if (engine::Physics::Raycast(p, up, nullptr, ModelSizeVector.y, mask)) return false;
    if (engine::Physics::Raycast(p - forward, forward, nullptr, ModelSizeVector.z, mask)) return false;
    return !player->IsDead();
}

void GameItemPlayerChanger::Activate() {
    GameItemPowerUp::Activate();
    // The others are gathered first: switching one off takes it out of the running list.
    std::vector<engine::Ref<GameItemPlayerChanger>> others;
    for (const engine::Ref<GameItemPowerUp>& running : StuffManager::ActivePowerUps())
        if (auto* changer = dynamic_cast<GameItemPlayerChanger*>(running.Live()); changer && changer != this)
            others.emplace_back(changer);
    // This must come before SwitchPlayer: each Deactivate also calls ResetPlayer, which would
    // otherwise undo the new body.
    for (engine::Ref<GameItemPlayerChanger>& other : others)
        if (GameItemPlayerChanger* changer = other.Live()) changer->Deactivate();
    PlayerManager* manager = PlayerManager::Instance();
    const engine::SceneObject* body = NewPlayerPrefab.Get();
    if (!manager || !body) {
        engine::Log::Warning("GameItemPlayerChanger " + std::to_string(ID) +
                             (manager ? ": no other body to switch to" : ": no player manager to switch the hero"));
        return;
    }
    manager->SwitchPlayer(*body);
}

void GameItemPlayerChanger::Deactivate() {
    GameItemPowerUp::Deactivate();
    if (PlayerManager* manager = PlayerManager::Instance()) manager->ResetPlayer();
}

bool GameItemPlayerChanger::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.empty()) return false;
    const std::any& first = parametrs.front();
    engine::SceneObject* object = nullptr;
    // The pointer form of any_cast gives null on another type instead of throwing, so a parameter
    // of any other type leaves object null.
    if (const auto* p = std::any_cast<engine::SceneObject*>(&first)) object = *p;
    else if (const auto* r = std::any_cast<engine::Ref<engine::SceneObject>>(&first)) object = r->Get();
    // The null test comes first so that an empty parameter does not match an unset prefab.
    return object && object == NewPlayerPrefab.Get();
}

}  // namespace game
