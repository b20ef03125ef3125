#include "game/population/BaseStatusNPC.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/population/BaseNPC.h"
#include "game/population/SpecificNPCLinks.h"

ENGINE_REGISTER_COMPONENT(game::BaseStatusNPC, "BaseStatusNPC");

namespace game {

void BaseStatusNPC::OnCreate() {
    HitEntity::OnCreate();
    if (!BaseNPC) BaseNPC.Reset(GetComponent<game::BaseNPC>());
}

void BaseStatusNPC::Init() { Initialization(true); }

void BaseStatusNPC::DeInit() {}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (game::BaseNPC* host = BaseNPC.Get()) host->OnAlarm(disturber);
}

ActionType BaseStatusNPC::SmartActionType() const {
    const game::BaseNPC* host = BaseNPC.Get();
    const SpecificNPCLinks* links = host ? host->SpecificNpcLinks.Get() : nullptr;
    return links ? links->SmartActionType : ActionType::Neutral;
}

}  // namespace game
