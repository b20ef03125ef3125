#pragma once
// The menu's rating dialog, made afresh for each prompt: a landscape and a portrait layout of
// one dialog (title, five star buttons, the closing words of a good rating, RATE and LATER).

#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// "NativeAndroidRateDialogMenu" and "PotraitNativeAndroidRateDialogMenu".
std::vector<TemplateFile> RateDialogTemplates();

}  // namespace citygen
