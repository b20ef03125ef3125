/*
 * Gives testers direct actions on the hero, reached through the two managers that know him. One
 * component kills the target EntityManager reports; the others go through PlayerManager to refill
 * or kill the hero or swap his model. No hero is cached, so each call acts on the current one.
 */
#include "game/shell/debug/PlayerTools.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

ENGINE_REGISTER_COMPONENT(game::PlayerKiller, "PlayerKiller");
ENGINE_REGISTER_COMPONENT(game::PlayerHealthInfinite, "PlayerHealthInfinite");
ENGINE_REGISTER_COMPONENT(game::PlayerSwitchTest, "PlayerSwitchTest");

namespace game {

namespace {

Human* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Hero() : nullptr;
}

}  // namespace

void PlayerKiller::OnFrame() {
    if (engine::Input::GetKeyDown(KillKey)) KillPlayer();
}

void PlayerKiller::KillPlayer() {
    if (HitEntity* target = EntityManager::Instance().Player()) target->Die();
}

void PlayerHealthInfinite::AddHealth() {
    engine::Log::Info("here health");
    if (Human* hero = Hero()) hero->Health.Setup(healthForAdd, healthForAdd);
}

void PlayerHealthInfinite::KillPlayer() {
    if (Human* hero = Hero()) hero->Die();
}

void PlayerHealthInfinite::AddExperience() { Hero(); }

void PlayerSwitchTest::StartTest() {
    PlayerManager* players = PlayerManager::Instance();
    engine::SceneObject* model = NewPlayerPref.Get();
    // Both are checked first because SwitchPlayer is handed the model by reference.
    if (!players || !model) {
        engine::Log::Warning("PlayerSwitchTest: no player manager or no NewPlayerPref; nothing switched");
        return;
    }
    players->SwitchPlayer(*model);
}

// No switch state is kept here, so this asks for the reset even if StartTest never ran.
void PlayerSwitchTest::StopTest() {
    if (PlayerManager* players = PlayerManager::Instance()) players->ResetPlayer();
}

}  // namespace game
