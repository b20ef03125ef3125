#pragma once
// The motions of the demo city's people: the cycles their figures' bones play (standing,
// walking, running, a jump, flight), the avatar that tells the animator which of the figure's
// bones is which, and the pedestrians' controller. The hero's controller
// (content/Animation/Hero.json) plays the same clips.

#include <string>
#include <vector>

#include "citygen/scene/CityJson.h"

namespace citygen {

struct AnimationFile {
    std::string path;  // under the content folder: "Animation/Clips/Figure/Walk.json"
    Json document;
};

std::vector<AnimationFile> FigureAnimationFiles();

}  // namespace citygen
