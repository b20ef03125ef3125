#pragma once
// The driving controller a ridden animal is given: a car controller as it is. The animal
// itself walks by its own ride input; with no wheels under it, the controller adds nothing
// but the car panel and the vehicle's camera for the moment of mounting.

#include "game/vehicles/car/CarController.h"

namespace game {

class AnimalContoroller : public CarController {};

}  // namespace game
