#pragma once
// The shell around play: in the game scene the pause button, the pause, win, lose and dialog
// panels and the loading screen under "UI/Canvas", the player's values, the interface
// controller "UIGame" and the dialog manager with a dialog to try; the menu scene (its main
// menu and first-run panels, CityMenu.h; the level list shown first on the way back from a
// level, the loading panel) and the splash scene that opens it.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The pause button, on the game panel "UI/Canvas/Game".
Json PauseButton();
// The panels and the loading screen, the last children of "UI/Canvas".
Json ShellPanels();
// The player's values, the services object (ads, analytics, remote settings), the interface
// controller and the dialog manager, roots of the game scene.
Json ShellObjects();
// The documents of content/Scenes/Menu.json (with the services object: the menu is the first
// scene of the build) and Splash.json.
Json MenuScene();
Json SplashScene();

}  // namespace citygen
