#include "game/population/HumanoidNPC.h"

#include "engine/core/ComponentType.h"
#include "game/population/SmartHumanoidController.h"

ENGINE_REGISTER_COMPONENT(game::HumanoidNPC, "HumanoidNPC");

namespace game {

void HumanoidNPC::Smash() {
    // Only the combat controller's animations smash; with a quiet controller the event means
    // nothing.
    if (CurrentControllerType() != NPCControllerType::Smart) return;
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    SmartHumanoidAnimationController* animation = smart ? smart->AnimationController.Get() : nullptr;
    if (!animation) return;
    engine::SceneObject* const ignored[] = {&Owner()};
    animation->Smash(StatusNpc.Get(), ignored);
}

}  // namespace game
