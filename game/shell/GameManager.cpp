#include "game/shell/GameManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void GameManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void GameManager::HandleBoatCollider(bool temp) {
    if (engine::SceneObject* o = boatCollider.Live()) o->SetActive(temp);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::GameManager, "GameManager");
