/*
 * Ties a controller to one NPC and releases it again, giving the NPC's animator the controller
 * this kind carries when both animators are there.
 */
#include "game/population/BaseControllerNPC.h"

#include "engine/core/ComponentType.h"
#include "game/population/BaseNPC.h"

ENGINE_REGISTER_COMPONENT(game::BaseControllerNPC, "BaseControllerNPC");

namespace game {

void BaseControllerNPC::Init(BaseNPC* controlledNPC) {
    CurrentControlledNpc.Reset(controlledNPC);
    isInited = true;
    const engine::Animator* holder = AnimatorWithController.Get();
    engine::Animator* animator = controlledNPC ? controlledNPC->NPCAnimator.Get() : nullptr;
    if (holder && animator) animator->SetController(holder->Controller());
}

// The animator keeps the controller that Init gave it; only the link and the flag are cleared.
void BaseControllerNPC::DeInit() {
    CurrentControlledNpc.Reset();
    isInited = false;
}

}  // namespace game
