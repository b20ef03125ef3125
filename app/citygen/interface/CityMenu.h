#pragma once
// The menu scene's own pieces: the main menu with its buttons, the first-run panels (privacy,
// avatar, profile), the outfit choice that leads into the city, the new game's loading panel,
// the loading cover and the yes/no question, and the controller that routes between them.

#include <string>

#include "citygen/scene/CityJson.h"

namespace citygen {

// "Menu/Main": the title, the player's name and avatar, and the menu's buttons.
Json MainMenuPanel();
// The panels laid over the main menu, the last children of "Menu" in drawing order.
Json MenuOverlays();
// The components of the "Menu" object: the menu's controller, the yes/no question and the
// scene loader that takes the player into the city.
Json MenuComponents();
// The yes/no question's body `name` under `owner`, the object whose UniversalYesNoPanel its
// answers call; hidden at first.
Json QuestionBody(const std::string& owner, const char* name);
// The UniversalYesNoPanel showing the body at `body`, belonging to the menu at `menu` (none
// in the game scene).
Json QuestionComponent(const std::string& body, const char* menu);
// The preview character of the outfit choice, a root of the menu scene (hidden at first).
Json MenuPreview();

}  // namespace citygen
