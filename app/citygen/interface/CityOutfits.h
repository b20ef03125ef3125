#pragma once
// The hero's outfit in the demo: the items of each part on the hero (item 0 of every part is
// the bare look), the hub's lists of them, the part buttons of the phone's outfit and train
// screens, and the menu's customisation screen over the preview model.

#include <string>

#include "citygen/scene/CityJson.h"

namespace citygen {

// The hero's child "Wardrobe": a group per part with its items, dressed from the store when shown.
Json HeroOutfit();
// The hub's field "outfit", naming the hero's items.
Json HeroOutfitHubField();
// The seven part buttons of a phone screen at `screen`, each calling `component`'s operation,
// each with its highlighter.
Json OutfitPartKeys(const std::string& screen, const char* component);
// The cycling component of such a screen (`OutfitHandler` or `TrainHandler`).
Json OutfitScreenComponent(const std::string& screen, const char* component);

// The customisation screen's part buttons, the left and right steps, select and done, as
// children of "Menu/Customization".
Json CustomisationControls();
// Its OutfitManager, on "Menu/Customization".
Json CustomisationComponent();
// The preview model's items and the part cameras, children of "Preview".
Json PreviewOutfit();

}  // namespace citygen
