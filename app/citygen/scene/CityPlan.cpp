#include "citygen/scene/CityPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "citygen/scene/CityRandom.h"

namespace citygen {

namespace {

constexpr double kAlley = 3;          // between neighbouring buildings
constexpr double kDoorOut = 2;        // a door point lies this far out on the pavement
constexpr double kCrosswalkWidth = 3;
constexpr double kCrosswalkGap = 1;   // from the crossing's box to the crosswalk
constexpr double kStepRise = 0.25, kStepTread = 0.4;
constexpr int kSteps = 12;
constexpr double kDeckHeight = 6, kRampRun = 30, kRampWidth = 7, kRampThickness = 0.5;

// Coordinates are kept to the centimetre, so that the files read as plain numbers.
double Cm(double v) { return std::round(v * 100.0) / 100.0; }
Vec Cm(Vec v) { return {Cm(v.x), Cm(v.y), Cm(v.z)}; }

double LineOf(int i) { return -400 + kStreetSpacing * i; }

struct Streets {
    std::vector<Street> northSouth, eastWest;
};

Streets PlanStreets(CityRandom& rnd) {
    Streets s;
    // Two avenues each way, never at the city's edge nor on the quay.
    auto avenues = [&](int count) {
        std::vector<int> picked;
        while (int(picked.size()) < count) {
            int i = rnd.Between(1, kStreetLines - 2);
            if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
        }
        return picked;
    };
    const std::vector<int> nsAvenues = avenues(2), ewAvenues = avenues(2);
    const double inner = kHalfSize - kWallThickness;
    for (int i = 0; i < kStreetLines; ++i) {
        Street st;
        st.id = "NS" + std::to_string(i);
        st.axis = StreetAxis::NorthSouth;
        st.line = LineOf(i);
        st.from = LineOf(0);  // from the quay road to the north wall
        st.to = inner;
        st.lanes = std::count(nsAvenues.begin(), nsAvenues.end(), i) ? 4 : 2;
        s.northSouth.push_back(st);
    }
    for (int j = 0; j < kStreetLines; ++j) {
        Street st;
        st.id = "EW" + std::to_string(j);
        st.axis = StreetAxis::EastWest;
        st.line = LineOf(j);
        st.from = -inner;
        st.to = inner;
        st.lanes = std::count(ewAvenues.begin(), ewAvenues.end(), j) ? 4 : 2;
        s.eastWest.push_back(st);
    }
    return s;
}

// The pavement of a block between the streets (or the wall) around it.
Rect BlockRect(const Streets& s, int column, int row) {
    const double inner = kHalfSize - kWallThickness;
    Rect r;
    r.minX = column == 0 ? -inner : s.northSouth[size_t(column - 1)].line + s.northSouth[size_t(column - 1)].Width() / 2;
    r.maxX = column == kStreetLines ? inner : s.northSouth[size_t(column)].line - s.northSouth[size_t(column)].Width() / 2;
    r.minZ = s.eastWest[size_t(row)].line + s.eastWest[size_t(row)].Width() / 2;
    r.maxZ = row == kStreetLines - 1 ? inner : s.eastWest[size_t(row + 1)].line - s.eastWest[size_t(row + 1)].Width() / 2;
    return r;
}

// Splits a length into 2 or 3 parts at random points; returns the inner cut positions.
std::vector<double> Cuts(CityRandom& rnd, double lo, double hi, int parts) {
    const double len = hi - lo;
    if (parts == 2) return {lo + len * rnd.Between(40, 60) / 100.0};
    return {lo + len * rnd.Between(28, 38) / 100.0, lo + len * rnd.Between(62, 72) / 100.0};
}

const char* const kFacades[] = {"Brick", "Concrete", "Plaster", "Sandstone"};

void PlanRegular(CityRandom& rnd, Block& b) {
    const Rect lots = b.rect.Inset(kSidewalkWidth);
    const int nx = rnd.Between(2, 3), nz = rnd.Between(2, 3);
    std::vector<double> xs = {lots.minX}, zs = {lots.minZ};
    for (double c : Cuts(rnd, lots.minX, lots.maxX, nx)) xs.push_back(c);
    for (double c : Cuts(rnd, lots.minZ, lots.maxZ, nz)) zs.push_back(c);
    xs.push_back(lots.maxX);
    zs.push_back(lots.maxZ);
    int n = 0;
    for (int a = 0; a < nx; ++a) {
        for (int c = 0; c < nz; ++c) {
            if (nx == 3 && nz == 3 && a == 1 && c == 1) continue;  // a courtyard
            Rect lot{xs[size_t(a)] + (a > 0 ? kAlley / 2 : 0), zs[size_t(c)] + (c > 0 ? kAlley / 2 : 0),
                     xs[size_t(a + 1)] - (a < nx - 1 ? kAlley / 2 : 0), zs[size_t(c + 1)] - (c < nz - 1 ? kAlley / 2 : 0)};
            const double height = 3.0 * rnd.Between(3, 14) + 1;
            Building bd;
            bd.name = "Building " + std::to_string(b.column) + "-" + std::to_string(b.row) + "-" + std::to_string(n++);
            bd.box = {Cm(Vec{lot.CentreX(), kCurbHeight + height / 2, lot.CentreZ()}), Cm(Vec{lot.Width(), height, lot.Depth()})};
            bd.material = kFacades[rnd.Between(0, 3)];
            // The door faces the street: south or north first, else west or east.
            if (c == 0) bd.door = {lot.CentreX(), kCurbHeight, lot.minZ - kDoorOut};
            else if (c == nz - 1) bd.door = {lot.CentreX(), kCurbHeight, lot.maxZ + kDoorOut};
            else if (a == 0) bd.door = {lot.minX - kDoorOut, kCurbHeight, lot.CentreZ()};
            else bd.door = {lot.maxX + kDoorOut, kCurbHeight, lot.CentreZ()};
            bd.door = Cm(bd.door);
            b.buildings.push_back(bd);
        }
    }
}

void PlanTower(CityRandom& rnd, Block& b) {
    const double side = rnd.Between(30, 44), height = rnd.Between(90, 160);
    Building t;
    t.name = "Tower " + std::to_string(b.column) + "-" + std::to_string(b.row);
    t.box = {Cm(Vec{b.rect.CentreX(), kCurbHeight + height / 2, b.rect.CentreZ()}), Vec{side, height, side}};
    t.material = "Glass";
    t.door = Cm(Vec{b.rect.CentreX(), kCurbHeight, b.rect.CentreZ() - side / 2 - kDoorOut});
    b.buildings.push_back(t);
}

void PlanPark(CityRandom& rnd, Block& b) {
    const Rect ground = b.rect.Inset(kSidewalkWidth + 3);
    for (double x = ground.minX; x <= ground.maxX; x += 12)
        for (double z = ground.minZ; z <= ground.maxZ; z += 12)
            if (rnd.Chance(55))
                b.trees.push_back(Cm(Vec{std::clamp(x + rnd.Between(-3, 3), ground.minX, ground.maxX), kCurbHeight,
                                         std::clamp(z + rnd.Between(-3, 3), ground.minZ, ground.maxZ)}));
    // A bench at the middle of each side, just inside the pavement.
    const Rect edge = b.rect.Inset(kSidewalkWidth + 0.5);
    const Vec bench{2, 0.5, 0.6};
    const double y = kCurbHeight + bench.y / 2;
    b.benches.push_back({Cm(Vec{edge.CentreX(), y, edge.minZ}), bench});
    b.benches.push_back({Cm(Vec{edge.CentreX(), y, edge.maxZ}), bench});
    b.benches.push_back({Cm(Vec{edge.minX, y, edge.CentreZ()}), Vec{bench.z, bench.y, bench.x}});
    b.benches.push_back({Cm(Vec{edge.maxX, y, edge.CentreZ()}), Vec{bench.z, bench.y, bench.x}});
}

// A terrace in the middle of the square with a flight of stairs up its south side.
void PlanPlaza(CityRandom& rnd, Block& b) {
    const double side = rnd.Between(24, 32), top = kSteps * kStepRise;
    const double cx = b.rect.CentreX(), cz = b.rect.CentreZ() + 4;
    b.terraces.push_back({Cm(Vec{cx, kCurbHeight + top / 2, cz}), Vec{side, top, side}});
    const double south = cz - side / 2, width = 6;
    for (int k = 0; k < kSteps; ++k) {
        const double h = (k + 1) * kStepRise;
        const double z0 = south - (kSteps - k) * kStepTread, z1 = south - (kSteps - 1 - k) * kStepTread;
        b.steps.push_back({Cm(Vec{cx, kCurbHeight + h / 2, (z0 + z1) / 2}), Cm(Vec{width, h, z1 - z0})});
    }
}

// A parking deck at the north of the block and a ramp up to its roof from the south.
void PlanParking(CityRandom& rnd, Block& b) {
    const Rect lots = b.rect.Inset(kSidewalkWidth);
    const double side = 40;
    const double cx = lots.CentreX() + rnd.Between(-8, 8), south = lots.maxZ - side;
    Building deck;
    deck.name = "Parking Deck " + std::to_string(b.column) + "-" + std::to_string(b.row);
    deck.box = {Cm(Vec{cx, kCurbHeight + kDeckHeight / 2, south + side / 2}), Vec{side, kDeckHeight, side}};
    deck.material = "Concrete";
    deck.door = Cm(Vec{cx - side / 2 - kDoorOut, kCurbHeight, south + side / 2});
    b.buildings.push_back(deck);
    // The ramp's top face runs from the pavement up to the roof's south edge.
    const double slope = std::atan2(kDeckHeight, kRampRun);
    const double length = std::sqrt(kDeckHeight * kDeckHeight + kRampRun * kRampRun);
    const Vec mid{cx, kCurbHeight + kDeckHeight / 2, south - kRampRun / 2};
    const Vec up{0, std::cos(slope), -std::sin(slope)};
    Box ramp;
    ramp.centre = Cm(Vec{mid.x, mid.y - up.y * kRampThickness / 2, mid.z - up.z * kRampThickness / 2});
    ramp.size = Cm(Vec{kRampWidth, kRampThickness, length});
    ramp.pitch = std::round(-slope * 180.0 / std::numbers::pi * 1000.0) / 1000.0;
    b.ramps.push_back(ramp);
}

std::vector<Crosswalk> PlanCrosswalks(const Streets& s) {
    std::vector<Crosswalk> out;
    const double out2 = kSidewalkWidth / 2;
    for (int i = 0; i < kStreetLines; ++i) {
        for (int j = 0; j < kStreetLines; ++j) {
            const Street& ns = s.northSouth[size_t(i)];
            const Street& ew = s.eastWest[size_t(j)];
            const double x = ns.line, z = ew.line, hx = ns.Width() / 2, hz = ew.Width() / 2;
            // Over the north-south street, north of the crossing and (but at the quay) south of it.
            for (int side : {1, -1}) {
                if (side < 0 && j == 0) continue;
                const double z0 = z + side * (hz + kCrosswalkGap), z1 = z0 + side * kCrosswalkWidth;
                const double zc = (z0 + z1) / 2;
                out.push_back({Rect{x - hx, std::min(z0, z1), x + hx, std::max(z0, z1)}, Cm(Vec{x - hx - out2, kCurbHeight, zc}),
                               Cm(Vec{x + hx + out2, kCurbHeight, zc})});
            }
            // Over the east-west street, east and west of the crossing.
            for (int side : {1, -1}) {
                const double x0 = x + side * (hx + kCrosswalkGap), x1 = x0 + side * kCrosswalkWidth;
                const double xc = (x0 + x1) / 2;
                out.push_back({Rect{std::min(x0, x1), z - hz, std::max(x0, x1), z + hz}, Cm(Vec{xc, kCurbHeight, z - hz - out2}),
                               Cm(Vec{xc, kCurbHeight, z + hz + out2})});
            }
        }
    }
    return out;
}

// A point in the middle of one side of a block's pavement ring.
Vec SidewalkPoint(const Block& b, int side) {
    const Rect r = b.rect.Inset(kSidewalkWidth / 2);
    switch (side & 3) {
        case 0: return {r.CentreX(), kCurbHeight, r.minZ};
        case 1: return {r.maxX, kCurbHeight, r.CentreZ()};
        case 2: return {r.CentreX(), kCurbHeight, r.maxZ};
        default: return {r.minX, kCurbHeight, r.CentreZ()};
    }
}

}  // namespace

std::vector<Vec> SidewalkLoop(const Block& block) {
    const Rect r = block.rect.Inset(kSidewalkWidth / 2);
    return {Cm(Vec{r.minX, kCurbHeight, r.minZ}), Cm(Vec{r.maxX, kCurbHeight, r.minZ}), Cm(Vec{r.maxX, kCurbHeight, r.maxZ}),
            Cm(Vec{r.minX, kCurbHeight, r.maxZ})};
}

CityPlan PlanCity(uint32_t seed) {
    CityRandom rnd(seed);
    CityPlan plan;
    plan.seed = seed;
    const Streets s = PlanStreets(rnd);
    plan.streets = s.northSouth;
    plan.streets.insert(plan.streets.end(), s.eastWest.begin(), s.eastWest.end());
    for (int i = 0; i < kStreetLines; ++i)
        for (int j = 0; j < kStreetLines; ++j)
            plan.crossings.push_back({"X" + std::to_string(i) + "-" + std::to_string(j), i, j,
                                      Vec{s.northSouth[size_t(i)].line, 0, s.eastWest[size_t(j)].line}});
    plan.crosswalks = PlanCrosswalks(s);

    // The hero starts in one of the four middle blocks; the special blocks lie elsewhere inside.
    const int spawnColumn = rnd.Between(4, 5), spawnRow = rnd.Between(3, 4);
    std::vector<std::pair<int, int>> inner;
    for (int c = 1; c < kStreetLines; ++c)
        for (int r = 0; r < kStreetLines - 1; ++r)
            if (c != spawnColumn || r != spawnRow) inner.push_back({c, r});
    auto take = [&] {
        const size_t k = size_t(rnd.Between(0, int(inner.size()) - 1));
        auto picked = inner[k];
        inner.erase(inner.begin() + std::ptrdiff_t(k));
        return picked;
    };
    std::vector<std::pair<std::pair<int, int>, BlockKind>> special;
    for (int k = 0; k < 4; ++k) special.push_back({take(), BlockKind::Tower});
    for (int k = 0; k < 2; ++k) special.push_back({take(), BlockKind::Park});
    special.push_back({take(), BlockKind::Plaza});
    special.push_back({take(), BlockKind::Parking});

    for (int r = 0; r < kStreetLines; ++r) {
        for (int c = 0; c <= kStreetLines; ++c) {
            Block b;
            b.name = "Block " + std::to_string(c) + "-" + std::to_string(r);
            b.column = c;
            b.row = r;
            b.rect = BlockRect(s, c, r);
            for (const auto& [at, kind] : special)
                if (at.first == c && at.second == r) b.kind = kind;
            switch (b.kind) {
                case BlockKind::Regular: PlanRegular(rnd, b); break;
                case BlockKind::Tower: PlanTower(rnd, b); break;
                case BlockKind::Park: PlanPark(rnd, b); break;
                case BlockKind::Plaza: PlanPlaza(rnd, b); break;
                case BlockKind::Parking: PlanParking(rnd, b); break;
                case BlockKind::Quay: break;
            }
            plan.blocks.push_back(std::move(b));
        }
    }
    Block quay;
    quay.name = "Quay";
    quay.kind = BlockKind::Quay;
    quay.row = -1;
    quay.rect = {-(kHalfSize - kWallThickness), kQuayEdgeZ, kHalfSize - kWallThickness,
                 s.eastWest[0].line - s.eastWest[0].Width() / 2};
    plan.blocks.push_back(quay);

    // Two piers out into the basin, at least 100 m apart.
    const int pierA = rnd.Between(-40, 40) * 10;
    int pierB = pierA;
    while (std::abs(pierB - pierA) < 100) pierB = rnd.Between(-40, 40) * 10;
    for (int x : {pierA, pierB}) plan.piers.push_back({Rect{x - 4.0, kQuayEdgeZ - 40, x + 4.0, kQuayEdgeZ}});

    auto blockAt = [&](int c, int r) -> const Block& { return plan.blocks[size_t(r * (kStreetLines + 1) + c)]; };
    const Block& home = blockAt(spawnColumn, spawnRow);
    // The hero starts on the pavement of his block's south side looking east along it: the
    // pavement open ahead to the next crossing, his block's buildings on his left, the street
    // and the next block's on his right.
    const Vec spawn = Cm(SidewalkPoint(home, 0));
    plan.places.push_back({"HeroSpawn", spawn, 90});
    // Metres ahead (east) and to his right (south); the curb is half a pavement to his right.
    auto near = [&](const char* name, double ahead, double right, double y, double yaw) {
        return Place{name, Cm(Vec{spawn.x + ahead, y, spawn.z - right}), yaw};
    };
    const double kerbside = kSidewalkWidth / 2 + 1.3;  // a parked vehicle's middle, on the road
    plan.start = {near("TestCar", 9, kerbside, 0, -90),   near("TestMotorcycle", 17, kerbside - 0.5, 0, -90),
                  near("ParkingSpot", -12, kerbside, 0, -90), near("CoinSpot", 20, -1.2, kCurbHeight, 0),
                  near("PedestrianSpot", 14, -1, kCurbHeight, 0), near("DamageMeter", -5, -1, kCurbHeight, 0),
                  // On the plaza across the street: the tank faces west along its edge, the mech
                  // south beside the tower (it faces its body's -z).
                  near("TestTank", 38, 13.5, kCurbHeight, -90), near("TestHelicopter", -10, 25.5, kCurbHeight, 0),
                  near("TestMech", 32, 45.5, kCurbHeight, 0), near("TestBicycle", 28, kerbside - 0.5, 0, -90)};
    const Building& shop = home.buildings[size_t(rnd.Between(0, int(home.buildings.size()) - 1))];
    plan.places.push_back({"ShopDoor", shop.door, 0});
    std::vector<const Block*> regular;
    for (const Block& b : plan.blocks)
        if (b.kind == BlockKind::Regular && &b != &home) regular.push_back(&b);
    for (int k = 1; k <= 3; ++k) {
        const size_t pick = size_t(rnd.Between(0, int(regular.size()) - 1));
        plan.places.push_back({"MissionStart " + std::to_string(k), Cm(SidewalkPoint(*regular[pick], rnd.Between(0, 3))), 0});
        regular.erase(regular.begin() + std::ptrdiff_t(pick));
    }
    // Where the hero comes back after a death: the hospital and the police point on two more
    // blocks, and a port on the quay at the landward end of each pier after drowning.
    for (const char* name : {"Hospital", "PolicePoint"}) {
        const size_t pick = size_t(rnd.Between(0, int(regular.size()) - 1));
        plan.places.push_back({name, Cm(SidewalkPoint(*regular[pick], rnd.Between(0, 3))), 0});
        regular.erase(regular.begin() + std::ptrdiff_t(pick));
    }
    int port = 1;
    for (const Pier& p : plan.piers)
        plan.places.push_back({"Port " + std::to_string(port++), Cm(Vec{p.rect.CentreX(), kCurbHeight, kQuayEdgeZ + 3}), 0});
    return plan;
}

}  // namespace citygen
