#pragma once
// The game scene's traffic manager. Two seconds after the scene starts it reads the two road
// maps (the lanes of the cars and the pavements of the pedestrians) into networks sorted by
// sector, blends the civilian markers into one pedestrian mix per sector, and warms the pool
// with copies of every template it will need. Then, once a second, it tops up cars and
// pedestrians on road points of the active sectors farther than the dynamic sector size from
// the camera, at most one of each per second, up to its two maxima. Every car gets a driver:
// a traffic driver for ordinary cars, a chasing autopilot for police cars (by the wanted
// stars) and for robot cars in disguise (by the player's level). Its counts are kept only
// through the pool's before-return callbacks on what it spawned, so every way back to the pool
// gives its count back.
//
// It also turns an edge of a network into the line a car or a walker follows, offset to the
// right of the centre line, and picks where a mover goes next; it spawns and seats race cars,
// and clears or calms the traffic on request.
//
// Axes: x to the right, y up, z forward. For a horizontal direction u, u × up points to the
// left of u, so lanes lie at minus that normal: to the right for both directions of travel.

#include <array>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/population/BaseNPC.h"
#include "game/population/traffic/CivilianWeightObject.h"
#include "game/population/traffic/PrefabDistribution.h"
#include "game/population/traffic/RoadNetwork.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/vehicles/transformer/TransformerAutopilot.h"
#include "game/vehicles/DrivableVehicle.h"

namespace engine {
class Collider;
}

namespace game {

class Racer;

class DummyDriver;

class TrafficManager : public engine::Component {
public:
    // Spawns at a road point: 1 when something was spawned there, else 0.
    using SpawnAtPoint = std::function<int32_t(RoadPoint& point)>;

    // The longest connection the road map's builder leaves undivided (metres).
    static constexpr float NodesMaxDistance = 50.f;
    // Seconds from creation to the start, and between two top-ups.
    static constexpr float StartDelay = 2.f;
    static constexpr float SpawnPeriod = 1.f;
    // Copies the warm-up prepares of each template.
    static constexpr int32_t PreparedCopies = 5;
    // Copies each civilian marker's templates get at start.
    static constexpr int32_t MarkerCopies = 2;
    // A pedestrian's place is free without a collider this near its line's start.
    static constexpr float PedestrianPlaceRadius = 0.5f;
    // A driver sits this far above the car's driver point.
    static constexpr float DriverLift = 0.5f;
    // The wanted stars run from 0 to 5.
    static constexpr int32_t MaxStars = 5;

    // --- editor-set, in declaration order
    uint32_t CollisionDetectionLayes = 0;  // layers that make a spawn place occupied
    float RoadLineSize = 3.f;              // lane width
    engine::Ref<TrafficDriver> TrafficDriverPrefab;
    engine::Ref<Autopilot> AutopilotPrefab;
    engine::Ref<Autopilot> RacerAutopilotPrefab;
    engine::Ref<TransformerAutopilot> TransformerAutopilotPrefab;
    std::vector<engine::Ref<DrivableVehicle>> VehiclesPrefab;
    std::vector<engine::Ref<DrivableVehicle>> CopVehiclesPrefab;
    std::vector<engine::Ref<DrivableVehicle>> TransformerVehiclesPrefab;
    std::vector<engine::Ref<DrivableVehicle>> OnlyPlayerVehicles;  // only warmed in the pool
    engine::Ref<game::VehicleDriversWeight> VehicleDriversWeight;
    // The live maxima; the quality settings set them, the police rule raises them.
    int32_t MaxCountVehicles = 0;
    int32_t MaxCountPedestrians = 0;
    float SideWalkLineSize = 0.3f;  // sidewalk line width
    bool DebugShowLines = false;    // logs the per-sector pedestrian mixes
    // Text resources (paths under Resources/, without extension): the lane graph and the
    // sidewalk graph.
    std::string SerializedMapForVehicle;
    std::string SerializedMapForPedestrian;
    engine::Ref<engine::SceneObject> CiviliansWeightPoints;  // parent of the civilian markers
    float CopsSpawnCooldown = 1.f;  // seconds before police come again once their quota was full
    int32_t CopsPerStar = 1;
    float TransformerSpawnCooldown = 0.f;  // seconds between robot-car waves; replaced at start
    int32_t TransformersMaxCountOnHighLevel = 3;

    // --- run-time state
    int32_t currentVehicleCount = 0;
    int32_t currentCopsVehicleCount = 0;
    int32_t maxCopsVehicle = 0;
    // The wanted stars at the last tick, for calling the chase off when they go.
    int32_t chaseStars = 0;
    int32_t currStarsCount = 0;
    int32_t currentTransformersCount = 0;
    int32_t currentPedestrianCount = 0;
    float lastTransformerSpawnTime = 0.f;
    float lastCopsSpawnTime = 0.f;
    float deffTransformerSpawnTime = 0.f;
    bool awaked = false;
    bool startDue = false;
    bool isAllowedSpawnTraffic = true;
    std::unordered_map<int32_t, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<engine::Ref<CivilianWeightObject>> civilianWeightObjects;
    std::vector<engine::Ref<BaseNPC>> spawnedNpcs;
    std::vector<engine::Ref<DrivableVehicle>> spawnedVehicle;
    std::vector<engine::Ref<DrivableVehicle>> spawnableVeicle;

    // The registered manager; throws "TrafficManager is not initialized" when there is none.
    static TrafficManager& Instance();
    static TrafficManager* InstanceOrNull() { return instance.Live(); }

    // --- start-up
    // Registers the manager unless one is.
    void OnCreate() override;
    // Until started, schedules the start 2 s later; going off before then puts it off until
    // the manager is back on.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Once started, ticks the 1 s timer (the first tick at once).
    void OnFrame() override;
    // The start: both networks, the timer, the markers and their mixes, the warm-up.
    void DeferredStart();
    // Reads both road maps and sorts their points by the sector manager's grid (the default
    // grid without one). A resource that is missing logs "Missing SerializedMapForVehicle" (or
    // "...Pedestrian"); one that is no road map is logged too; either network stays empty.
    void LoadRoadPoints();
    // The per-sector pedestrian mixes, from the markers below CiviliansWeightPoints.
    void InitDistribution();
    // Starts the pool warm-up again.
    void PreInitPrefabs();

    const RoadNetwork& RoadPoints() const { return roadNetwork; }
    const RoadNetwork& SidewalkPoints() const { return sidewalkNetwork; }
    // For tests and tools: networks made elsewhere.
    void SetRoadPoints(RoadNetwork roads, RoadNetwork sidewalks);

    // --- spawning
    // The once-a-second top-up: one car and one pedestrian at most, each below its maximum.
    void SlowUpdate();
    // Visits the active sectors from a random one, and each one's points from a random one,
    // calling the spawner on points farther than the dynamic sector size from the camera,
    // until `countToSpawn` were spawned. Returns how many were.
    int32_t SpawnTraffic(int32_t countToSpawn, const RoadNetwork& network, const SpawnAtPoint& spawnAtPoint);
    int32_t SpawnVehicleAtPoint(RoadPoint& point);
    int32_t SpawnPedestrtianAtPoint(RoadPoint& point);
    // Whether a police car may come now; sizes the police quota from the wanted stars, and
    // raises both maxima at 1, 3 and 5 stars of the evaluation before.
    bool CheckCopsSpawn();
    // The robot-car quota by the player's level: a third, two thirds or all of
    // TransformersMaxCountOnHighLevel below level 9, to 16 and above.
    int32_t TransformersMaxCount() const;
    // Stores the value rounded down to a multiple of 3.
    void SetTransformersMaxCount(int32_t value);
    void UpdateTransformerSpawnRate();
    void ResetTransformersSpawnTime();

    // --- slots that drivers and NPCs take and give back
    void TakePedestrianSlot(BaseNPC* npc);
    void FreePedestrianSlot() { --currentPedestrianCount; }
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount; }
    // Both maxima become the value truncated.
    void ChangeTrafficDensity(float value);

    // --- requests
    // Police NPCs calm down, and every car an autopilot drives goes back to the pool.
    void CalmDownCops();
    // The stars are gone: every police car still chasing gives up and goes back to the pool
    // (robot cars chase whatever the stars).
    void CallOffChase();
    // Stores the flag; false also clears the traffic.
    void AllowSpawnTraffic(bool value);
    // Every spawned car (but the one the player drives) and every spawned NPC back to the pool.
    void ClearTraffic();
    void TrafficVehicleOutOfRange(DrivableVehicle* vehicle, TrafficDriver* trafficDriver);
    // A race car at a position, counted as traffic; with a driver, seated as a police car's.
    DrivableVehicle* SpawnConcreteVehicleForRace(DrivableVehicle* prefab, const glm::vec3& position,
                                                 const std::string& tag, bool withDriver);
    // A race autopilot for the racer's car, over the way points for `rounds` laps.
    void AddAutopilotForRacer(std::shared_ptr<Racer> racer, std::vector<engine::Ref<engine::Transform>> wayPoints,
                              int32_t rounds);
    // A traffic driver for a car an autopilot gave up, on a random lane point of its sector.
    void AddTrafficDriverForVehicle(DrivableVehicle* vehicle);

    // --- lane geometry

    // The lane segment for driving from `from` to `to` in lane `line` (1 next to the spacer):
    // both ends to the right of the centre line at the spacer plus (line - 0.5) lane widths,
    // mitred at bends, set back at crossings of five or more links, 0.5 above the graph.
    void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int32_t line, glm::vec3& startLine,
                         glm::vec3& endLine) const;
    // The same for a sidewalk line: SideWalkLineSize wide, and not lifted.
    void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int32_t line, glm::vec3& startLine,
                                 glm::vec3& endLine) const;
    // The horizontal normal at `normalPoint` of the edge from `oppositePoint`, pointing to the
    // left of the travel from the opposite point: at a two-link point the normal of the bend's
    // bisector, with the mitre's widening in `turnRadius` (1 on a straight, about 1.41 at a
    // right angle, up to 2); at a hairpin, where the two directions cancel, and at every other
    // point the normal of the edge itself with `turnRadius` 1.
    static glm::vec3 LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint, float& turnRadius);
    // The set-back at a crossing of more than 4 links: `lineDirection` × its LineCount; else
    // zero. `shiftValue` is not used.
    static glm::vec3 CrossRoadShift(const RoadPoint& atPoint, const glm::vec3& lineDirection, float shiftValue);
    // The mean of the spacer widths the two ends give the edge (0 for an end without a link
    // to the other).
    static float CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint);

    // --- routing

    // Moves a mover one edge on: `to` becomes `from`, and a random neighbour of the old `to`
    // that is not the old `from` becomes `to` (at a dead end the mover turns back). The lane is
    // kept along a two-link point whose lane count does not grow (lowered to the new end's
    // count), and picked at random from the new end's lanes otherwise.
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int32_t& line) const;
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int32_t& line, engine::RandomGenerator& random) const;
    // A neighbour to head for: the first link's point with fewer than 2 links, else a random
    // one; null for a point without links.
    static RoadPoint* BestDestinationPoint(const RoadPoint& point);
    static RoadPoint* BestDestinationPoint(const RoadPoint& point, engine::RandomGenerator& random);
    // The chances of the walkers on the pavements: a sequence of their own, drawn from the
    // game's when the manager is made, so that where people turn leaves the cars' chances as
    // they were.
    engine::RandomGenerator& WalkersRandom() { return walkersRandom; }
    // The sidewalk point nearest to `position` among those of its own sector (the first one
    // found among equals); null when that sector has none.
    RoadPoint* FindClosestPedestrianPoint(const glm::vec3& position) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CollisionDetectionLayes", &TrafficManager::CollisionDetectionLayes);
        v.Field("RoadLineSize", &TrafficManager::RoadLineSize);
        v.Field("TrafficDriverPrefab", &TrafficManager::TrafficDriverPrefab);
        v.Field("AutopilotPrefab", &TrafficManager::AutopilotPrefab);
        v.Field("RacerAutopilotPrefab", &TrafficManager::RacerAutopilotPrefab);
        v.Field("TransformerAutopilotPrefab", &TrafficManager::TransformerAutopilotPrefab);
        v.Field("VehiclesPrefab", &TrafficManager::VehiclesPrefab);
        v.Field("CopVehiclesPrefab", &TrafficManager::CopVehiclesPrefab);
        v.Field("TransformerVehiclesPrefab", &TrafficManager::TransformerVehiclesPrefab);
        v.Field("OnlyPlayerVehicles", &TrafficManager::OnlyPlayerVehicles);
        v.Field("VehicleDriversWeight", &TrafficManager::VehicleDriversWeight);
        v.Field("MaxCountVehicles", &TrafficManager::MaxCountVehicles);
        v.Field("MaxCountPedestrians", &TrafficManager::MaxCountPedestrians);
        v.Field("SideWalkLineSize", &TrafficManager::SideWalkLineSize);
        v.Field("DebugShowLines", &TrafficManager::DebugShowLines);
        v.Field("SerializedMapForVehicle", &TrafficManager::SerializedMapForVehicle);
        v.Field("SerializedMapForPedestrian", &TrafficManager::SerializedMapForPedestrian);
        v.Field("CiviliansWeightPoints", &TrafficManager::CiviliansWeightPoints);
        v.Field("CopsSpawnCooldown", &TrafficManager::CopsSpawnCooldown);
        v.Field("CopsPerStar", &TrafficManager::CopsPerStar);
        v.Field("TransformerSpawnCooldown", &TrafficManager::TransformerSpawnCooldown);
        v.Field("TransformersMaxCountOnHighLevel", &TrafficManager::TransformersMaxCountOnHighLevel);
    }

private:
    enum class CarKind { Ordinary, Police, Transformer };

    void CalcLine(const RoadPoint& from, const RoadPoint& to, int32_t line, float lineSize, float lift,
                  glm::vec3& startLine, glm::vec3& endLine) const;
    engine::Routine StartAfterDelay();
    engine::Routine WarmUp();
    // The warm-up's list of templates met in the markers, the driver table and the cars.
    void CollectWarmUpTemplates(std::vector<engine::SceneObject*>& out, engine::SceneObject* prefab) const;
    void CollectMarkers();
    // Game-clock seconds.
    static float Now();
    // The car's kind for this attempt and its template; null when there is nothing to spawn.
    DrivableVehicle* ChooseCar(CarKind& kind);
    // Whether a collider of the detection layers lies within `radius` of `at`.
    bool PlaceTaken(const glm::vec3& at, float radius);
    // Seats a dummy driver chosen for the car template, with its callbacks.
    void SeatDummyDriver(DrivableVehicle& car, const DrivableVehicle* prefab);
    // Registers the callback that gives a car's count back and drops it from the lists.
    void RegisterVehicleCount(DrivableVehicle& car);
    // Registers the car's callback that resets its faction and sends `driver` home.
    void RegisterDriverReturn(DrivableVehicle& car, engine::SceneObject& driver);
    // The car's driver point raised by 0.5, and its rotation.
    static void DriverPose(DrivableVehicle& car, glm::vec3& position, glm::quat& rotation);
    // Wanted stars from the police standing, held at 0 to 5.
    static int32_t StarsFrom(float policeRelation);
    // Keeps the maxima the police rule is about to raise.
    void SaveMaxima();
    int32_t SectorOf(const glm::vec3& position) const;

    static inline engine::Ref<TrafficManager> instance;

    RoadNetwork roadNetwork;      // listRoadPoints, sectorToRoadPoints
    RoadNetwork sidewalkNetwork;  // listPointsSidewalk, sectorToSidewalkPoints
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::vector<int32_t> currentActiveSectors;
    std::array<engine::Collider*, 1> arrayForOverlapSphereNonAlloc{};
    engine::RandomGenerator walkersRandom{0u};
    engine::RoutineHandle warmUp;
    bool emptyKindLogged = false;
    // The maxima before the police rule raised them, given back once the stars are gone.
    std::array<int32_t, 2> maximaBeforePolice{};
    bool raisedMaxima = false;
};

}  // namespace game
