#pragma once
// The demo city as a plan: streets, crossings, blocks with their buildings, the park, the
// plaza with its stairs, the parking deck with its ramp, the harbour, and the named places.
// Plain data that the scene and the street files are written from; one seed, one plan.
//
// Axes: x runs east, z north, y up; distances are metres. The city is the 1 km square around
// the origin, which is the default sector grid (10 sectors of 100 m a side, centred on a sector
// manager at the origin). Streets run along the sector borders, so every block lies in one
// sector. The harbour basin takes the southern row of sectors.

#include <cstdint>
#include <string>
#include <vector>

namespace citygen {

inline constexpr double kHalfSize = 500;       // the city's square: -500..500 in x and z
inline constexpr int kStreetLines = 9;         // streets each way, 100 apart, at -400..400
inline constexpr double kStreetSpacing = 100;
inline constexpr double kLaneWidth = 3.5;
inline constexpr double kSidewalkWidth = 4;    // the pavement's rim beside the road
inline constexpr double kCurbHeight = 0.2;     // pavement top; roads lie at 0
inline constexpr double kWallThickness = 1;    // the wall around the city, inside the square
inline constexpr double kWallHeight = 6;
inline constexpr double kQuayEdgeZ = -415;     // where the land ends and the basin begins
inline constexpr double kBasinFloorY = -8;
inline constexpr double kWaterSurfaceY = -1;
inline constexpr double kGroundBottomY = -10;

struct Vec {
    double x = 0, y = 0, z = 0;
};

struct Rect {
    double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    double Width() const { return maxX - minX; }
    double Depth() const { return maxZ - minZ; }
    double CentreX() const { return (minX + maxX) / 2; }
    double CentreZ() const { return (minZ + maxZ) / 2; }
    Rect Inset(double d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
};

// A solid box; `pitch` tilts it about its x axis (degrees, positive tips its north end down).
struct Box {
    Vec centre;
    Vec size;
    double pitch = 0;
};

enum class StreetAxis { NorthSouth, EastWest };

struct Street {
    std::string id;  // "NS3": the fourth street from the west; "EW0": the quay road
    StreetAxis axis = StreetAxis::NorthSouth;
    double line = 0;            // x of a north-south street, z of an east-west one
    double from = 0, to = 0;    // its ends along its axis (south to north, west to east)
    int lanes = 2;              // half each way, driving on the right
    double Width() const { return lanes * kLaneWidth; }
    // The roadway, curb to curb.
    Rect Surface() const {
        return axis == StreetAxis::NorthSouth ? Rect{line - Width() / 2, from, line + Width() / 2, to}
                                              : Rect{from, line - Width() / 2, to, line + Width() / 2};
    }
};

struct Crossing {
    std::string id;  // "X3-4": where NS3 meets EW4
    int northSouth = 0, eastWest = 0;
    Vec position;
};

// A painted crossing over a road, and the two pavement points it joins.
struct Crosswalk {
    Rect rect;
    Vec from, to;
};

struct Building {
    std::string name;
    Box box;
    std::string material;
    Vec door;  // on the pavement in front of it
};

enum class BlockKind { Regular, Tower, Park, Plaza, Parking, Quay };

struct Block {
    std::string name;  // "Block 3-4": column 3 from the west, row 4 from the quay
    int column = 0, row = 0;
    BlockKind kind = BlockKind::Regular;
    Rect rect;  // the raised pavement, from curb to curb
    std::vector<Building> buildings;
    std::vector<Vec> trees;
    std::vector<Box> benches;
    std::vector<Box> steps;  // stairs up to the terrace
    std::vector<Box> terraces;
    std::vector<Box> ramps;
};

struct Pier {
    Rect rect;
};

struct Place {
    std::string name;
    Vec position;
    double yaw = 0;  // degrees, 0 faces north, 90 east
};

// What waits near the hero's spawn, placed on free ground in the spawn's view along the
// street: on the pavement ahead a coin and a pedestrian, behind him the damage-meter dummy; on
// the road by the curb the car and the motorcycle to try and the spot where a parked car
// appears. The spawn faces along the pavement, the road on his right.
struct StartArea {
    Place car, motorcycle, parking, coin, pedestrian, damageMeter;
    // On the plaza across the street.
    Place tank, helicopter, mech;
    // At the kerb ahead of him, past the motorcycle.
    Place bicycle;
};

struct CityPlan {
    uint32_t seed = 0;
    std::vector<Street> streets;
    std::vector<Crossing> crossings;
    std::vector<Crosswalk> crosswalks;
    std::vector<Block> blocks;
    std::vector<Pier> piers;
    std::vector<Place> places;
    StartArea start;
};

CityPlan PlanCity(uint32_t seed);

// The centre line of a block's pavement ring: its corners, counter-clockwise from south-west.
std::vector<Vec> SidewalkLoop(const Block& block);

}  // namespace citygen
