#pragma once
// The game scene's phone: its button on the game panel, the phone itself on a canvas of its
// own (the main screen and its ten screens), the confirmation that a cheat's vehicle was
// called up, the cheat records the hub holds, and the weathers with their skies (the sky
// materials are in content/Materials.json).
//
// Dialling "1111" calls up a police car, "2222" a sedan; the car list calls them up for a
// watched video. Any other number offers the list of codes.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The phone's open button, a child of the game panel "UI/Canvas/Game".
Json PhoneButton();
// The hub's fields that name the phone, the confirmation, the cheat records and the hero.
Json PhoneHubFields();
// The phone's canvas and the cheat vehicles' catalogue entries, roots of the game scene.
Json PhoneObjects();

}  // namespace citygen
