#pragma once
// The graphics settings: the quality buttons, the view-distance and traffic sliders of the
// pause panel (applied to the running city at once), the quality manager with its waiting
// panel and the resolution scaler that a low device gets.

#include <string>
#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The settings block of a panel at `panelPath`, along its right edge: the quality buttons,
// the view distance and traffic sliders and the sound and music toggles and sliders;
// `applyNow` sets the camera's view distance as the slider moves.
Json SettingsBlock(const std::string& panelPath, bool applyNow);
// The quality manager, the waiting panel's controller and the device check that makes the
// scaler: a root of the game scene, the waiting panel under "UI/Canvas/Pause/Settings".
Json QualityObject();
// The resolution scaler's template, "Shell/ResolutionScaler".
std::vector<TemplateFile> QualityTemplates();

}  // namespace citygen
