#include "game/combat/BloodHitEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(game::BloodHitEffect, "BloodHitEffect");

namespace game {

void BloodHitEffect::OnCreate() { instance.Reset(this); }

void BloodHitEffect::Emit(const glm::vec3& position) { GetTransform().SetPosition(position); }

}  // namespace game
