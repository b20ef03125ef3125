// The vehicle kinds' own answers, and their registration for content files.

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/train/DrivableTrain.h"

// Makes seven concrete vehicle kinds known to the component system, each under a string equal to
// its class name without the namespace. Those strings are what content is matched against, so
// renaming one without changing the content that uses it breaks the link.
ENGINE_REGISTER_COMPONENT(game::DrivableCar, "DrivableCar");
ENGINE_REGISTER_COMPONENT(game::DrivableMotorcycle, "DrivableMotorcycle");
ENGINE_REGISTER_COMPONENT(game::DrivableBike, "DrivableBike");
ENGINE_REGISTER_COMPONENT(game::DrivableAnimal, "DrivableAnimal");
ENGINE_REGISTER_COMPONENT(game::DrivableTrain, "DrivableTrain");
ENGINE_REGISTER_COMPONENT(game::DrivableTank, "DrivableTank");
ENGINE_REGISTER_COMPONENT(game::DrivableMech, "DrivableMech");
