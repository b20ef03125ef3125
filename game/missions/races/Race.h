#pragma once
// One street race as it is laid out in the scene: the opponents (each a car template and the
// name shown for its driver), the start point whose position and rotation place the grid, the
// checkpoints in the order they are driven, the laps, the player's place on the grid and the
// grid's kind. The race manager sets a race up from this.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "game/missions/races/RaceTrackPointClick.h"
#include "game/missions/races/Racer.h"
#include "game/missions/races/StartGrid.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class Race : public engine::Component {
public:
    std::vector<Racer> racers;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<RaceTrackPointClick> raceCheckPoints;
    int32_t lapsCount = 1;
    // 1-based; clamped into the grid when the race is set up.
    int32_t playerPlaceOnStartGrid = 1;
    engine::Ref<StartGrid> grid;

    // The checkpoints in order; none without a track.
    std::vector<engine::Ref<engine::Transform>> GetCheckPoints() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("racers", &Race::racers);
        v.Field("startPoint", &Race::startPoint);
        v.Field("raceCheckPoints", &Race::raceCheckPoints);
        v.Field("lapsCount", &Race::lapsCount);
        v.Field("playerPlaceOnStartGrid", &Race::playerPlaceOnStartGrid);
        v.Field("grid", &Race::grid);
    }
};

}  // namespace game
