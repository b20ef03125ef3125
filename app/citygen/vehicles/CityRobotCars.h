#pragma once
// The demo city's transforming robot cars: the hostile robot that rides the traffic as a car in
// disguise (its car, its robot NPC and the traffic manager's fields that send it after the hero
// by his level), and the hero's own robot model, which folds into its car with the Action
// button (the store's player changer puts the hero into it).

#include <vector>

#include "citygen/population/CityMotions.h"
#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// "City/TransformerRobot" (the hostile robot NPC), "Vehicles/RobotCar" (its disguise),
// "Vehicles/HeroRobotCar" (the hero's car form) and "RobotHero" (the hero's robot model).
std::vector<TemplateFile> RobotCarTemplates();
// The folding model's animator controller, "Animation/Folding.json".
AnimationFile FoldingAnimation();
// The switched-off disguised car the traffic manager copies, for the scene's objects.
Json RobotCarGroup();
// The traffic manager's robot-car fields: the car, its chasing driver, the cooldown.
void AddRobotCarFields(Json& manager);

}  // namespace citygen
