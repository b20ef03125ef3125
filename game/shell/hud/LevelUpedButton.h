#pragma once
// The HUD's level-up button: shown exactly while the player has upgrade points to spend, so
// it goes when the last point is spent and comes back at the next level-up.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class LevelUpedButton : public engine::Component {
public:
    // Shows or hides the button by the points now and follows their changes.
    void OnCreate() override;
    void OnStart() override;
    // Shown exactly when `points` is above 0.
    void Activator(int32_t points);

    template <class V>
    static void DescribeFields(V&) {}

private:
    bool Follow();
    bool following = false;
};

}  // namespace game
