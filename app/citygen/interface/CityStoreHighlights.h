#pragma once
// The marks of a mission's guided purchase: one on the STORE button, one on the store's CLOSE
// and one on its BUY button, all hidden at first and letting touches through, the moving
// highlight over the store's screen, and the manager that switches them.

#include "citygen/scene/CityJson.h"

namespace citygen {

// Adds the marks to the game interface's controls and the manager to the roots of the scene.
void AddStoreHighlights(Json& objects);

}  // namespace citygen
