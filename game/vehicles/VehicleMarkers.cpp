/*
 * Registers eight component types, each under its class name without the namespace. The macros
 * stand outside namespace game, so the types are written in full. The name is a separate string,
 * so renaming a class does not change it.
 */
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/boat/Boat.h"
#include "game/vehicles/train/TrainSpecific.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/VehicleSpecific.h"

ENGINE_REGISTER_COMPONENT(game::Boat, "Boat");
ENGINE_REGISTER_COMPONENT(game::AnimalSpecific, "AnimalSpecific");
ENGINE_REGISTER_COMPONENT(game::TrainSpecific, "TrainSpecific");
ENGINE_REGISTER_COMPONENT(game::VehicleSound, "VehicleSound");
ENGINE_REGISTER_COMPONENT(game::VehicleSpecific, "VehicleSpecific");
ENGINE_REGISTER_COMPONENT(game::CarSpecific, "CarSpecific");
ENGINE_REGISTER_COMPONENT(game::MotorcycleSpecific, "MotorcycleSpecific");
ENGINE_REGISTER_COMPONENT(game::SteeringWheels, "SteeringWheels");
