/*
 * Plans the city once from the seed and gathers its documents as pairs of path and text; nothing
 * is written to disk here. The game scene grows in memory from GameScene and the objects appended
 * to it, and becomes text only when it is complete. Scene objects, street data, road maps and
 * missions that depend on the layout all take the same plan, which keeps their positions in
 * agreement. The order of the calls sets the order of the scene's objects and of the returned
 * files.
 */
#include "citygen/scene/CityFiles.h"

#include "citygen/ads/CityAdBoard.h"
#include "citygen/population/CityFighters.h"
#include "citygen/population/CityMotions.h"
#include "citygen/interface/CityMissions.h"
#include "citygen/missions/CityRace.h"
#include "citygen/population/CityPolice.h"
#include "citygen/population/CitySharks.h"
#include "citygen/roads/CityRoads.h"
#include "citygen/scene/CityScene.h"
#include "citygen/interface/CityShell.h"
#include "citygen/interface/CityBenchmark.h"
#include "citygen/interface/CityRateDialog.h"
#include "citygen/interface/CitySettings.h"
#include "citygen/scene/CitySounds.h"
#include "citygen/population/CityTraffic.h"
#include "citygen/roads/CityTrafficLights.h"
#include "citygen/roads/StreetData.h"
#include "citygen/vehicles/CityRobotCars.h"

namespace citygen {

std::vector<CityFile> CityFiles(uint32_t seed) {
    const CityPlan plan = PlanCity(seed);
    std::vector<CityFile> files;
    Json scene = GameScene(plan);
    // The traffic object is filled in by several functions before it joins the scene. New fields
    // have to be added ahead of the std::move below, which leaves `traffic` null.
    Json traffic = TrafficManagerObject();
    AddTrafficFields(traffic);
    AddAutopilotFields(traffic);
    AddRobotCarFields(traffic);
    scene["objects"].push_back(std::move(traffic));
    scene["objects"].push_back(TrafficTemplates());
    scene["objects"].push_back(AutopilotTemplates());
    scene["objects"].push_back(RobotCarGroup());
    scene["objects"].push_back(FactionsObject());
    scene["objects"].push_back(TrafficLightsObject(plan));
    scene["objects"].push_back(CivilianMarkers(plan));
    scene["objects"].push_back(PointSoundManagerObject());
    scene["objects"].push_back(QualityObject());
    scene["objects"].push_back(GangSpots(plan));
    // FormatJson returns a finished text, so an object pushed to `scene` after this line would not
    // reach the file.
    files.push_back({"Scenes/Game.json", FormatJson(scene)});
    files.push_back({"Scenes/Menu.json", FormatJson(MenuScene())});
    files.push_back({"Scenes/Splash.json", FormatJson(SplashScene())});
    files.push_back({"Scenes/PerformanceDetecting.json", FormatJson(BenchmarkScene())});
    files.push_back({"Scenes/FightTest.json", FormatJson(FightScene())});
    // A template's name becomes its file name: "X" gives "Templates/X.json". The later template
    // loops share this folder and nothing here looks for duplicates, so names have to differ
    // across all the sets.
    for (const TemplateFile& t : CityTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    // Animations bring their whole path with them, unlike templates, so no folder or extension is
    // added.
    for (const AnimationFile& a : FigureAnimationFiles()) files.push_back({a.path, FormatJson(a.document)});
    // The function runs twice, once for the path and once for the document, so both calls must
    // give the same result. The countdown and folding animations below rely on this too.
    files.push_back({SharkAnimation().path, FormatJson(SharkAnimation().document)});
    for (const AnimationFile& a : FighterAnimationFiles()) files.push_back({a.path, FormatJson(a.document)});
    files.push_back({RaceCountdownAnimation().path, FormatJson(RaceCountdownAnimation().document)});
    files.push_back({FoldingAnimation().path, FormatJson(FoldingAnimation().document)});
    for (const TemplateFile& t : PointSoundTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    for (const TemplateFile& t : MissionTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    for (const TemplateFile& t : QualityTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    for (const TemplateFile& t : BenchmarkTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    for (const TemplateFile& t : RateDialogTemplates()) files.push_back({"Templates/" + t.name + ".json", FormatJson(t.document)});
    files.push_back({"City/Streets.json", FormatJson(StreetsFile(plan))});
    files.push_back({"City/Sidewalks.json", FormatJson(SidewalksFile(plan))});
    files.push_back({"City/Places.json", FormatJson(PlacesFile(plan))});
    // The two road maps go in without FormatJson, so its line breaking, whole-number rule and
    // final newline don't apply to them.
    files.push_back({std::string("Resources/") + kVehicleRoadMap + ".json", VehicleRoadMap(plan)});
    files.push_back({std::string("Resources/") + kPedestrianRoadMap + ".json", PedestrianRoadMap(plan)});
    files.push_back({std::string("Resources/") + kMissionFile + ".json", FormatJson(CityMissionFile(plan))});
    files.push_back({kHouseAdsFile, FormatJson(HouseAdCatalogue())});
    return files;
}

}  // namespace citygen
