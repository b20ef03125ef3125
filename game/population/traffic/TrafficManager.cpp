#include "game/population/traffic/TrafficManager.h"

#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/runtime/sectors/SectorManager.h"

ENGINE_REGISTER_COMPONENT(game::TrafficManager, "TrafficManager");

namespace game {

namespace {

SectorGrid CurrentGrid() {
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    return sectors ? sectors->Grid() : SectorGrid{};
}

RoadNetwork LoadNetwork(const std::string& resource, const char* fieldName, const SectorGrid& grid) {
    const std::optional<std::string> text =
        resource.empty() ? std::nullopt : engine::Files::LoadTextResource(resource);
    if (!text) {
        engine::Log::Error(std::string("Missing ") + fieldName);
        return {};
    }
    return RoadNetwork::FromText(*text, fieldName, grid);
}

}  // namespace

void TrafficManager::LoadRoadPoints() {
    const SectorGrid grid = CurrentGrid();
    roadNetwork = LoadNetwork(SerializedMapForVehicle, "SerializedMapForVehicle", grid);
    sidewalkNetwork = LoadNetwork(SerializedMapForPedestrian, "SerializedMapForPedestrian", grid);
}

void TrafficManager::SetRoadPoints(RoadNetwork roads, RoadNetwork sidewalks) {
    roadNetwork = std::move(roads);
    sidewalkNetwork = std::move(sidewalks);
}

}  // namespace game
