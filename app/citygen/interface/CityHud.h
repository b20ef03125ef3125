#pragma once
// The game scene's interface pieces beside the game canvas.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The combat interface (the combo meter, the running power-ups' panel with its tooltip, the
// weapon wheel and its button) and the combo manager with its controllers.
Json CombatInterface();
// The interface pieces of the HUD: the danger warning, the stat bars and numbers, the radio
// panel and the cheat panel.
Json HudPieces();

}  // namespace citygen
