/*
 * Lets a tester change the running game: the actions write straight into the hero's stats and
 * position, the player's money and gems, or the marked mission. Each looks up its target when
 * called and leaves the game alone if there is none. The hero actions share one cached reference,
 * which OnStart merely fills early.
 */
#include "game/shell/debug/CheatManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/MiniMap.h"

ENGINE_REGISTER_COMPONENT(game::CheatManager, "CheatManager");

namespace game {

void CheatManager::OnCreate() {
    if (engine::SceneObject* panel = cheatPanel.Live()) panel->SetActive(engine::Log::IsDebugBuild());
}

void CheatManager::OnStart() {
    Hero();
    map.Reset(MiniMap::Instance());
}

// Uses the cached hero while he is live and asks the manager again once he is gone, so callers
// must still expect null.
Human* CheatManager::Hero() {
    if (Human* hero = player.Live()) return hero;
    PlayerManager* players = PlayerManager::Instance();
    player.Reset(players ? players->Hero() : nullptr);
    return player.Live();
}

void CheatManager::AddHealth() {
    if (Human* hero = Hero()) hero->Health.Setup(healthForAdd, healthForAdd);
}

void CheatManager::ResetStamina() {
    // Stamina belongs to Player, so a hero that is another kind of Human is left as he is.
    if (auto* hero = dynamic_cast<Player*>(Hero())) hero->stats.stamina.Setup();
}

void CheatManager::AddMoney() {
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Money, moneyForAdd, false);
}

void CheatManager::AddGems() {
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Gems, GemsForAdd, false);
}

void CheatManager::CompleteTask() {
    // The bus lives in the game scene; without it there is no marked mission either.
    GameEventManager* events = Owner().GetWorld().FindObjectOfType<GameEventManager>();
    // Instance() is asked only after the search has found a bus in this world.
    Qwest* marked = events ? GameEventManager::Instance().MarkedQwest : nullptr;
    if (!marked) {
        if (GameManager::ShowDebugs) engine::Log::Info("no marked qwest");
        return;
    }
    if (marked->currentTask) marked->MoveToTask(marked->currentTask->NextTask);
}

void CheatManager::Teleport() {
    MiniMap* minimap = map.Live() ? map.Live() : MiniMap::Instance();
    engine::Transform* mark = minimap ? minimap->UserMark.Live() : nullptr;
    Human* hero = Hero();
    if (!mark || !hero) return;
    engine::RaycastHit hit;
    // Starting high up also finds ground above the mark: a mark at height 0 still reaches a
    // hilltop at 300.
    if (!engine::Physics::Raycast(mark->Position() + glm::vec3(0.f, 1000.f, 0.f), glm::vec3(0.f, -1.f, 0.f), &hit)) {
        engine::Log::Warning("Teleport: no ground under the map mark; the player stays");
        return;
    }
    hero->GetTransform().SetPosition(hit.point);
}

}  // namespace game
