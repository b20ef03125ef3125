#pragma once
// The built-in tiering settings of the services object.

#include "citygen/scene/CityScene.h"

namespace citygen {

// "Services/AdsSettings": the tiering table (older Android versions marked low-end below 2 GB
// of memory or 512 MB of graphics memory, limited under 15% of battery; newer ones and the
// rest at lower marks) and the list of low-end models.
TemplateFile AdsSettingsTemplate();

}  // namespace citygen
