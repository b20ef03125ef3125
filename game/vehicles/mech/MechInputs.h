#pragma once
// One physics step of a mech pilot's input: the move stick (x turns, y walks, each -1 to 1),
// the quarter-turn buttons held, and the fire button held. Copied whole.

#include <glm/vec2.hpp>

namespace game {

struct MechInputs {
    glm::vec2 move{0.f};
    bool right90 = false;
    bool left90 = false;
    bool fire = false;
};

}  // namespace game
