#include "game/population/traffic/TrafficDriver.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"

ENGINE_REGISTER_COMPONENT(game::TrafficDriver, "TrafficDriver");

namespace game {

void TrafficDriver::Init(engine::Body* carBody, engine::Transform* driverPoint, RoadPoint* point,
                         RoadPoint* destination, int32_t lane) {
    car.Reset(carBody);
    driverPosition.Reset(driverPoint);
    from = point;
    to = destination;
    line = lane;
}

void TrafficDriver::DeInit() {
    car.Reset();
    driverPosition.Reset();
    from = to = nullptr;
    line = 0;
}

}  // namespace game
