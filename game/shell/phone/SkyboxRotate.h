#pragma once
// Turns the sky slowly: each physics step the sky's "_Rotation" is the game time x 0.35.

#include "engine/core/Component.h"

namespace game {

class SkyboxRotate : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 0.35f;

    void OnPhysicsStep() override;
};

}  // namespace game
