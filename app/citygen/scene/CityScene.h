#pragma once
// The game scene of the demo city, written from its plan: the camera root with the main
// camera, the sun, the hero's spawn point, the sector manager, the city (ground tiles, streets and crosswalks,
// blocks with their pavements and buildings, the harbour with its water, the wall around it)
// and the navigation mesh built from it at load. Also the object templates the scene copies.
//
// Layers: ground, roads and pavements "Terrain"; buildings "ComplexStaticObject"; walls,
// stairs, ramps, terraces, benches and trees "SimpleStaticObject"; the water "Water".
// Navigation areas (content/Navigation/Areas.json): roads "Road", crosswalks "Crosswalk"
// (a higher index than "Road", so the painted strip wins where both lie at one height), the
// basin floor "Not Walkable", everything else "Walkable".

#include <string>
#include <vector>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

inline constexpr int kAreaNotWalkable = 1;
inline constexpr int kAreaRoad = 3;
inline constexpr int kAreaCrosswalk = 4;

// The scene file's document ({ "objects": [...] }).
Json GameScene(const CityPlan& plan);

struct TemplateFile {
    std::string name;  // "City/Building": content/Templates/City/Building.json
    Json document;
};
std::vector<TemplateFile> CityTemplates();

}  // namespace citygen
