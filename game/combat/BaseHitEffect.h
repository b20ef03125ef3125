#pragma once
// Base of the scene-wide hit effects: one instance per kind, moved to where a hit lands and
// replayed there.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class BaseHitEffect : public engine::Component {
public:
    void OnCreate() override = 0;
    virtual void Emit(const glm::vec3& position) = 0;
};

}  // namespace game
