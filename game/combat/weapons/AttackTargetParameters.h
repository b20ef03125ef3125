#pragma once
// A character's stored attack request: how to attack, and the victim or direction for it. The
// animation's action point carries it out; it stays until the next request overwrites it.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/combat/weapons/AttackMethod.h"
#include "game/player/body/HitEntity.h"

namespace game {

struct AttackTargetParameters {
    game::AttackMethod AttackMethod = game::AttackMethod::None;
    engine::Ref<HitEntity> Victim;
    glm::vec3 Direction{0.f};
};

}  // namespace game
