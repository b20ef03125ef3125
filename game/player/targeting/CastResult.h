#pragma once
// What an aiming cast found: the object and entity hit, where, and along which ray.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/player/targeting/TargetType.h"

namespace engine {
class SceneObject;
}

namespace game {

class HitEntity;

struct CastResult {
    engine::Ref<engine::SceneObject> TargetObject;
    glm::vec3 HitPosition{0.f};
    game::TargetType TargetType = game::TargetType::Enemy;
    engine::Ref<game::HitEntity> HitEntity;
    glm::vec3 HitVector{0.f};
    float RayLength = 0.f;
};

}  // namespace game
