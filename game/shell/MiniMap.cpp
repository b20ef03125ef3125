#include "game/shell/MiniMap.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"

ENGINE_REGISTER_COMPONENT(game::MiniMap, "MiniMap");

namespace game {

MiniMap* MiniMap::Instance() { return FindSceneInstance(instance); }

void MiniMap::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
    firstTarget = Target;
}

}  // namespace game
