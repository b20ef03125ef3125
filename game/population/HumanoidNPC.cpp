#include "game/population/HumanoidNPC.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::HumanoidNPC, "HumanoidNPC");

namespace game {

void HumanoidNPC::Smash() {
    // The combat controller's animation controller deals the smash; until it has one there is
    // nothing to deal, and with a quiet controller the event means nothing.
    if (CurrentControllerType() != NPCControllerType::Smart) return;
}

}  // namespace game
