#pragma once
// The game scene's tutorial hints: the first ones a new game shows (the move stick, the jump
// button, the fire button) and one for the get-in button when it first comes up, the dimmed
// panel they show on, whose touches pass through to the controls, and the hints' switch in the
// pause menu.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The hints' manager with the hints under it, a root of the game scene ("Trainings").
Json TrainingObjects();
// The dimmed panel, under the game's interface just above its controls ("UI/Canvas/Training").
Json TrainingPanel();
// The hints' switch, under the pause panel ("UI/Canvas/Pause/HintsToggle").
Json HintsToggle();

}  // namespace citygen
