#include "game/shell/GameManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(game::GameManager, "GameManager");
