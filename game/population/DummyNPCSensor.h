#pragma once
// The trigger volume in front of a walking NPC: while something solid stands in it, and for a
// second after it left, the walker waits. The area of an in-world ad board does not count, nor
// do other triggers (another walker's sensor, a pick-up, water).

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class DummyNPCSensor : public engine::Component {
public:
    // Seconds a blocker keeps the walker waiting after it left.
    static constexpr float BlockedTime = 1.f;

    float counter = 0.f;

    bool CanMove() const { return counter <= 0.f; }

    void OnFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
