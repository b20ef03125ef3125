// A road map (the lane or the sidewalk graph of the traffic) read into a network; then every
// link's lane and sidewalk line is computed, movers take a few steps from every point, and the
// network is written and read again.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/sectors/SectorGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static engine::World& world = sandbox.NewWorld();
    static game::TrafficManager& manager = *world.CreateObject("TrafficManager").AddComponent<game::TrafficManager>();
    engine::Random::SetSeed(1);
    game::RoadNetwork network = game::RoadNetwork::FromText(fuzz::AsText(data, size), "fuzz", game::SectorGrid{});
    const std::vector<game::RoadPoint*> points = network.Points();
    for (game::RoadPoint* p : points) {
        for (const game::RoadLink& l : p->RoadLinks) {
            glm::vec3 start, end;
            manager.CalcTargetPoint(*p, *l.Link, 1, start, end);
            manager.CalcTargetSidewalkPoint(*l.Link, *p, 2, start, end);
        }
        game::RoadPoint* from = p;
        game::RoadPoint* to = game::TrafficManager::BestDestinationPoint(*p);
        int32_t line = 1;
        for (int step = 0; to && step < 8; ++step) manager.GetNextRoute(from, to, line);
    }
    const std::string again = game::WriteRoadMap(points);
    const game::RoadMapContent reread = game::ReadRoadMap(again);
    if (!reread.error.empty() || reread.points.size() != points.size()) __builtin_trap();
    manager.SetRoadPoints(game::RoadNetwork{}, std::move(network));
    if (!points.empty()) manager.FindClosestPedestrianPoint(points.front()->Point);
    return 0;
}
