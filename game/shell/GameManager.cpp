#include "game/shell/GameManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Canvas.h"

namespace game {

void GameManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::GameManager, "GameManager");
