#pragma once
// The hub of the game scene. For now only its global debug switch.

#include "engine/core/Component.h"

namespace game {

class GameManager : public engine::Component {
public:
    // The global debug switch: debug log lines are written only while it is set. Off at
    // start; nothing in the game sets it (a developer does, in a debugger or a test).
    static inline bool ShowDebugs = false;
};

}  // namespace game
