#pragma once
// The host of a humanoid NPC, as the city's people, gangsters, police and robots have it: the
// NPC host, and the smash of the combat animations (an animation event) handed to the combat
// controller.

#include "game/population/BaseNPC.h"

namespace game {

class HumanoidNPC : public BaseNPC {
public:
    // The animation event of a smash attack; only the combat controller acts on it.
    void Smash();

    template <class V>
    static void DescribeFields(V& v) {
        BaseNPC::DescribeFields(v);
        v.Method("Smash", &HumanoidNPC::Smash);
    }
};

}  // namespace game
