/*
 * Turns a CityPlan into the JSON of the game scene, and supplies the templates that its ground,
 * streets, blocks, piers and walls are copied from. GameScene calls one builder per part of the
 * city, and these place their boxes through FlatBox and BoxCopy, which stretch unit-box templates
 * to the size wanted. CityTemplates defines those templates under the same "City/..." names the
 * builders use, so both sides have to change together. Objects refer to one another by path
 * strings such as "HUD/Crosshair", so renaming or re-parenting an object breaks the references to
 * it. The functions keep no state and only read the plan.
 */
#include "citygen/CityScene.h"

#include <cstdint>
#include <string>
#include <utility>

namespace citygen {

namespace {

Json V(const Vec& v) { return Json::array({v.x, v.y, v.z}); }
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The "fields" key is left out when there is nothing to set, so a component without settings is
// written as its type alone.
Json Component(const char* type, Json fields = Json::object()) {
    Json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

// Yields an array of two components rather than an object; unitBox in CityTemplates appends them
// one at a time to the collider it starts with.
Json Cube(const char* material) {
    return Json::array({Component("MeshFilter", {{"Mesh", "Cube"}}), Component("MeshRenderer", {{"Materials", {material}}})});
}

// A copy of a unit-box template stretched over `box`, placed relative to `origin`.
Json BoxCopy(const char* tpl, const std::string& name, const Box& box, const Vec& origin = {}) {
    // The scale equals the box's size only because the template is a cube of side 1: a box 20 wide
    // gets scale 20. The origin must be the position of the parent the copy will hang under; with
    // the default of zero the parent has to stand at the world origin.
    Json o = {{"template", tpl}, {"name", name}, {"position", V(Minus(box.centre, origin))}};
    // Only a pitched box, such as a sloping ramp, gets a rotation; for the others the key is
    // absent and the template's own orientation stays.
    if (box.pitch != 0) o["rotation"] = Json::array({box.pitch, 0, 0});
    o["scale"] = V(box.size);
    return o;
}

// Replaces the material of this one copy through an override and leaves the template as it is. It
// assigns the whole "overrides" entry, so overrides set earlier on the same object would be lost.
Json WithMaterial(Json o, const char* material) {
    o["overrides"] = {{"MeshRenderer", {{"Materials", {material}}}}};
    return o;
}

// Makes an upright box over a ground rectangle from its lower and upper heights. For a crosswalk,
// -0.09 to 0.01 gives a centre at y -0.04 and a height of 0.1. The top has to be above the bottom,
// or the height comes out zero or negative.
Box FlatBox(const Rect& r, double bottom, double top) {
    return {{r.CentreX(), (bottom + top) / 2, r.CentreZ()}, {r.Width(), top - bottom, r.Depth()}};
}

// The group gets no position, so children given in world coordinates keep them as long as its own
// parents are unmoved too.
Json Group(const char* name, Json children) {
    return {{"name", name}, {"children", std::move(children)}};
}

Json Ground() {
    Json tiles = Json::array();
    // Land fills only the part north of the quay edge, cut into four tiles at x = 0 and at this
    // middle z. With a quay edge at -100 and a half size of 300, the cut would lie at z = 100.
    // South of the edge lies the basin floor, which is lower.
    const double split = (kQuayEdgeZ + kHalfSize) / 2;
    const Rect rects[] = {{-kHalfSize, kQuayEdgeZ, 0, split},
                          {0, kQuayEdgeZ, kHalfSize, split},
                          {-kHalfSize, split, 0, kHalfSize},
                          {0, split, kHalfSize, kHalfSize}};
    int n = 1;
    for (const Rect& r : rects) tiles.push_back(BoxCopy("City/Ground", "Ground " + std::to_string(n++), FlatBox(r, kGroundBottomY, 0)));
    Json floor = BoxCopy("City/Ground", "Basin Floor",
                         FlatBox({-kHalfSize, -kHalfSize, kHalfSize, kQuayEdgeZ}, kGroundBottomY, kBasinFloorY));
    // The basin floor comes from the same template as the land, so it has to be marked here on its
    // own as not walkable; otherwise the navigation mesh would have no sign that the sea bed
    // differs from the streets.
    floor["components"] = Json::array({Component("NavMeshSource", {{"Shape", "Colliders"}, {"Area", kAreaNotWalkable}})});
    tiles.push_back(floor);
    return Group("Ground", tiles);
}

Json Streets(const CityPlan& plan) {
    Json roads = Json::array();
    for (const Street& s : plan.streets) {
        roads.push_back(BoxCopy("City/Road", "Street " + s.id, FlatBox(s.Surface(), -0.5, 0)));
    }
    Json walks = Json::array();
    int n = 0;
    // Crosswalks end 0.01 above the road's top at y = 0, so the two surfaces do not coincide and
    // the stripes stay visible. They are sunk 0.09 into the road, which gives their box a
    // thickness of 0.1.
    for (const Crosswalk& c : plan.crosswalks) walks.push_back(BoxCopy("City/Crosswalk", "Crosswalk " + std::to_string(n++), FlatBox(c.rect, -0.09, 0.01)));
    roads.push_back(Group("Crosswalks", walks));
    return Group("Streets", roads);
}

// The block's object stands at the centre of its rectangle at height 0, and its children are
// placed relative to it. With a block centred on x = 30, a building at x = 42 gets local x = 12.
// Each child must have this origin subtracted exactly once: without it the child would be shifted
// by the block's position a second time.
Json BlockObject(const Block& b) {
    const Vec origin{b.rect.CentreX(), 0, b.rect.CentreZ()};
    Json children = Json::array();
    Json pavement = BoxCopy("City/Pavement", "Pavement", FlatBox(b.rect, -0.3, kCurbHeight), origin);
    // A park differs from other blocks here in the look of its pavement only; the slab keeps the
    // same template, layer, collider and height.
    if (b.kind == BlockKind::Park) pavement = WithMaterial(pavement, "Grass");
    children.push_back(pavement);
    for (const Building& bd : b.buildings)
        children.push_back(WithMaterial(BoxCopy("City/Building", bd.name, bd.box, origin), bd.material.c_str()));
    // The counter restarts for trees, benches and steps, so names are unique within a kind.
    // Terraces and ramps are not numbered: if a block has several, they share one name and a path
    // cannot tell them apart.
    int n = 0;
    for (const Vec& t : b.trees)
        children.push_back({{"template", "City/Tree"}, {"name", "Tree " + std::to_string(n++)}, {"position", V(Minus(t, origin))}});
    n = 0;
    for (const Box& bench : b.benches) children.push_back(WithMaterial(BoxCopy("City/Prop", "Bench " + std::to_string(n++), bench, origin), "Wood"));
    for (const Box& t : b.terraces) children.push_back(BoxCopy("City/Prop", "Terrace", t, origin));
    n = 0;
    for (const Box& s : b.steps) children.push_back(BoxCopy("City/Prop", "Step " + std::to_string(n++), s, origin));
    for (const Box& r : b.ramps) children.push_back(BoxCopy("City/Prop", "Ramp", r, origin));
    return {{"name", b.name}, {"position", V(origin)}, {"children", children}};
}

Json Harbour(const CityPlan& plan) {
    // The water stops at the inner faces of the south, west and east walls and at the quay edge in
    // the north, so it does not run into the walls.
    const Rect basin{-(kHalfSize - kWallThickness), -(kHalfSize - kWallThickness), kHalfSize - kWallThickness, kQuayEdgeZ};
    // The trigger volume hangs below the object's origin, which is the surface. With a depth of 4
    // its centre would be at -2 and it would reach from 0 down to -4, the basin floor. The visible
    // plane's scale is divided by 10 because that mesh measures 10 units a side at scale 1.
    const double depth = kWaterSurfaceY - kBasinFloorY;
    // The water object stands at the surface: swimmers read the water height from it.
    Json water = {{"name", "Harbour Water"},
                  {"layer", "Water"},
                  {"position", Json::array({basin.CentreX(), kWaterSurfaceY, basin.CentreZ()})},
                  {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                         {"Center", Json::array({0, -depth / 2, 0})},
                                                                         {"Size", Json::array({basin.Width(), depth, basin.Depth()})}})})},
                  {"children", Json::array({{{"name", "Surface"},
                                             {"layer", "Water"},
                                             {"scale", Json::array({basin.Width() / 10, 1, basin.Depth() / 10})},
                                             {"components", Json::array({Component("MeshFilter", {{"Mesh", "Plane"}}),
                                                                         Component("MeshRenderer", {{"Materials", {"Water"}}})})}}})}};
    Json children = Json::array({water});
    int n = 1;
    // Piers are solid from the basin floor up to curb height, so their tops are level with the
    // pavements. They are numbered from 1, unlike crosswalks, trees and benches.
    for (const Pier& p : plan.piers)
        children.push_back(WithMaterial(BoxCopy("City/Pavement", "Pier " + std::to_string(n++), FlatBox(p.rect, kBasinFloorY, kCurbHeight)), "Wood"));
    return Group("Harbour", children);
}

Json Wall() {
    const double h = kHalfSize, t = kWallThickness;
    // The order must match the names below and the index test in the loop. North and south run the
    // full width and own the corners; west and east are shortened by the thickness at both ends so
    // that the boxes do not overlap. With h = 100 and t = 2, the west wall runs from z = -98 to
    // 98.
    const Rect sides[] = {{-h, h - t, h, h}, {-h, -h, h, -h + t}, {-h, -h + t, -h + t, h - t}, {h - t, -h + t, h, h - t}};
    const char* names[] = {"Wall North", "Wall South", "Wall West", "Wall East"};
    Json walls = Json::array();
    // Index 1 is the south wall, which stands at the far side of the basin where the ground is
    // lower than 0, so it starts at the ground's bottom instead.
    for (int i = 0; i < 4; ++i) walls.push_back(BoxCopy("City/Prop", names[i], FlatBox(sides[i], i == 1 ? kGroundBottomY : 0, kWallHeight)));
    return Group("Wall", walls);
}

// Layers: Default 0, Terrain 8, Character 9, SimpleStaticObject 10, SmallDynamic 11,
// ComplexStaticObject 12, BigDynamic 13, Vehicle 18.
constexpr uint32_t kShootingLayers = (1u << 0) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
                                     (1u << 13) | (1u << 18);
// Bits 9 and 18 give 512 + 262144 = 262656. Both are in the shooting mask too, so whatever auto
// aim picks is on a layer that shots stop on; keep it a subset when adding layers.
constexpr uint32_t kAimingLayers = (1u << 9) | (1u << 18);

// The first place with the name wins, and an unknown name quietly yields the plan's first place.
// The plan needs at least one place, since front() on an empty list is undefined. The result
// refers into the plan and is valid only as long as the plan is.
const Place& PlaceNamed(const CityPlan& plan, const std::string& name) {
    for (const Place& p : plan.places)
        if (p.name == name) return p;
    return plan.places.front();
}

}  // namespace

// A particle burst that waits to be played: the muzzle, tracer and hit effects.
Json Burst(const char* name, const char* effect, Json colour) {
    // One play gives about 10 particles: 200 a second for 0.05 seconds. Each lives 0.2 seconds at
    // speed 4 and so travels about 0.8 units. The effect component sits on the same object as the
    // particle system.
    return {{"name", name},
            {"components", Json::array({Component("ParticleSystem", {{"Looping", false},
                                                                      {"PlayOnAwake", false},
                                                                      {"Duration", 0.05},
                                                                      {"StartLifetime", 0.2},
                                                                      {"StartSpeed", 4},
                                                                      {"StartSize", 0.1},
                                                                      {"StartColor", std::move(colour)},
                                                                      {"RateOverTime", 200}}),
                                        Component(effect)})}};
}

// The pool everything spawned comes from; the shot effects (the muzzle flash light, one
// muzzle effect per kind of shot, the shared tracer) and the hit effects; and the hero's
// reserve ammunition: the catalogue's two ammunition items and a container for each.
Json Armoury() {
    Json pool = {{"name", "PoolManager"}, {"components", Json::array({Component("PoolManager")})}};
    Json flash = {{"name", "FlashLight"},
                  {"components", Json::array({Component("Light", {{"Type", "Point"},
                                                                  {"Color", Json::array({1, 0.8, 0.4, 1})},
                                                                  {"Range", 6}})})}};
    // The four paths start at "Weapons", the group returned at the end, and name the children
    // built below. A new kind of shot needs both a child and a field with its path.
    Json weaponManager = {{"name", "WeaponManager"},
                          {"components", Json::array({Component("WeaponManager", {{"FlashLight", "Weapons/WeaponManager/FlashLight"},
                                                                                  {"GunShotSfx", "Weapons/WeaponManager/GunShotSfx"},
                                                                                  {"LaserShotSfx", "Weapons/WeaponManager/LaserShotSfx"},
                                                                                  {"AlternativeLaserShotSfx", "Weapons/WeaponManager/AlternativeLaserShotSfx"}})})},
                          {"children", Json::array({flash, Burst("GunShotSfx", "GunSFX", Json::array({1, 0.8, 0.3, 1})),
                                                    Burst("LaserShotSfx", "GunSFX", Json::array({0.3, 0.6, 1, 1})),
                                                    Burst("AlternativeLaserShotSfx", "GunSFX", Json::array({1, 0.2, 0.2, 1}))})}};
    Json hitEffects = {{"name", "HitEffects"},
                       {"children", Json::array({Burst("TraceSFX", "TraceSFX", Json::array({1, 1, 0.7, 1})),
                                                 Burst("BloodHitEffect", "BloodHitEffect", Json::array({0.6, 0, 0, 1})),
                                                 Burst("SparksHitEffect", "SparksHitEffect", Json::array({1, 0.9, 0.5, 1}))})}};
    // The item's name serves three times: as the object's name, as the name in the shop variables
    // and as the last part of the path its container looks it up by.
    auto ammoItem = [](const char* name, int id, const char* kind, int perStack, int price) {
        return Json{{"name", name},
                    {"components", Json::array({Component("GameItemAmmo", {{"ID", id},
                                                                         {"Type", "PatronContainer"},
                                                                         {"ShopVariables", {{"price", price},
                                                                                            {"Name", name},
                                                                                            {"MaxAmount", 0},
                                                                                            {"PerStackAmount", perStack}}},
                                                                         {"AmmoType", kind}})})}};
    };
    Json items = {{"name", "Items"},
                  {"children", Json::array({ammoItem("Rounds 9 mm", 9001, "mm9", 30, 100),
                                            ammoItem("Rockets", 9002, "Rocket", 4, 400)})}};
    // The object is named after the kind of ammunition, matching the item's AmmoType, and the item
    // text must repeat the name passed to ammoItem letter for letter, because the path is put
    // together from it.
    auto container = [](const char* kind, const char* item) {
        return Json{{"name", kind},
                    {"components", Json::array({Component("JointAmmoContainer", {{"GameItemAmmo", std::string("Weapons/Items/") + item}})})}};
    };
    Json ammo = {{"name", "AmmoManager"},
                 {"components", Json::array({Component("AmmoManager")})},
                 {"children", Json::array({container("mm9", "Rounds 9 mm"), container("Rocket", "Rockets")})}};
    // This group has to stay a root of the scene under this name, since the paths above begin with
    // it.
    return Group("Weapons", Json::array({pool, weaponManager, hitEffects, items, ammo}));
}

// Collects the scene's roots in local variables and returns them under "objects". The plan must
// hold at least one place, because the spawn lookup falls back to the first; the camera, the spawn
// marker and the hero are all placed from that one result.
Json GameScene(const CityPlan& plan) {
    const Place& spawn = PlaceNamed(plan, "HeroSpawn");
    // The camera manager on the camera drives it through the modes beside it; the on-foot
    // mode follows the hero looking at the height of his chest, the empty mode is there for
    // scenes that only look. The camera collision comes first, so that the modes find it when
    // the manager starts one.
    Json mainCamera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", Json::array({spawn.position.x, spawn.position.y + 2.5, spawn.position.z - 5})},
                       {"rotation", Json::array({15, spawn.yaw, 0})},
                       {"components", Json::array({Component("Camera", {{"FarClipPlane", 1000}}),
                                                   Component("CameraManager", {{"ActivateModeOnStart", "GameCamera/ThirdPerson Camera"},
                                                                               {"CameraTarget", "Hero"}})})}};
    // The manager on the camera starts this mode by the path "GameCamera/ThirdPerson Camera", so
    // the name, with its space, and the parent both matter.
    Json onFootMode = {{"name", "ThirdPerson Camera"},
                       {"components", Json::array({Component("ThirdPersonConfig"),
                                                   Component("ThirdPersonCameraMode", {{"offsetBool", true},
                                                                                       {"targetOffset", Json::array({0, 1.5, 0})}})})}};
    Json emptyMode = {{"name", "Empty Camera"}, {"components", Json::array({Component("EmptyConfig"), Component("EmptyCameraMode")})}};
    Json collision = {{"name", "Camera Collision"},
                      {"components", Json::array({Component("CollisionConfig"), Component("CameraCollision")})}};
    Json camera = {{"name", "GameCamera"}, {"children", Json::array({collision, mainCamera, onFootMode, emptyMode})}};
    Json sun = {{"name", "Directional Light"},
                {"rotation", Json::array({50, -30, 0})},
                {"components", Json::array({Component("Light", {{"Type", "Directional"},
                                                                  {"Color", Json::array({1, 0.96, 0.88, 1})},
                                                                  {"Intensity", 1},
                                                                  {"Shadows", "Soft"}})})}};
    // A marker of its own with the hero's starting position and yaw, so the spot can still be
    // found after he has walked away from it.
    Json heroSpawn = {{"name", "HeroSpawn"}, {"position", V(spawn.position)}, {"rotation", Json::array({0, spawn.yaw, 0})}};
    // The hero's body from his template, standing at the spawn point.
    Json hero = {{"name", "Hero"}, {"template", "Hero"}, {"position", V(spawn.position)}, {"rotation", Json::array({0, spawn.yaw, 0})}};
    // Access to the hero for the rest of the game; at start-up it sets him up.
    Json players = {{"name", "PlayerManager"}, {"components", Json::array({Component("PlayerManager")})}};
    Json blocks = Json::array();
    for (const Block& b : plan.blocks) blocks.push_back(BlockObject(b));
    // Everything here is a child of City, which has no position, so the world coordinates used by
    // the builders hold. Only the blocks carry an offset, already taken off their children.
    Json city = Group("City", Json::array({Ground(), Streets(plan), Group("Blocks", blocks), Harbour(plan), Wall()}));
    // The climb of 0.4 is two cell heights of 0.2, so changing either one alters how finely steps
    // are told apart. Which ground counts as road, crosswalk or not walkable comes from the
    // NavMeshSource components on the objects.
    Json navigation = {{"name", "Navigation"},
                       {"components", Json::array({Component("NavMeshBuilder", {{"Settings", {{"AgentRadius", 0.4},
                                                                                               {"AgentHeight", 1.8},
                                                                                               {"AgentClimb", 0.4},
                                                                                               {"AgentSlope", 45},
                                                                                               {"CellSize", 0.5},
                                                                                               {"CellHeight", 0.2},
                                                                                               {"TileSize", 128}}}})})}};
    // The sector grid's defaults (10 sectors of 100 m a side) around the origin cover the city.
    Json sectors = {{"name", "SectorManager"}, {"components", Json::array({Component("SectorManager")})}};
    // The crosshair at the screen centre and the aiming service that keeps it. Shots stop on
    // the ground, buildings, characters, props and vehicles; auto aim looks for characters and
    // vehicles.
    auto centred = [](double size) {
        // Both anchors lie at the same point, so the size is a fixed one and does not stretch with
        // the screen. Size 0 makes CrosshairStart a bare point, while the crosshair itself is 24 a
        // side.
        return Component("UI.RectLayout", {{"AnchorMin", Json::array({0.5, 0.5})},
                                           {"AnchorMax", Json::array({0.5, 0.5})},
                                           {"SizeDelta", Json::array({size, size})}});
    };
    Json hud = {{"name", "HUD"},
                {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 1}})})},
                {"children", Json::array({{{"name", "CrosshairStart"}, {"components", Json::array({centred(0)})}},
                                          {{"name", "Crosshair"},
                                           {"components", Json::array({centred(24), Component("UI.Image")})}}})}};
    Json aiming = {{"name", "TargetManager"},
                   {"components", Json::array({Component("TargetManager", {{"ShootingLayerMask", kShootingLayers},
                                                                          {"AimingLayerMask", kAimingLayers},
                                                                          {"CrosshairImage", "HUD/Crosshair"},
                                                                          {"CrosshairStart", "HUD/CrosshairStart"}})})}};
    // Paths such as "GameCamera/...", "HUD/..." and "Weapons/..." are written from the top, so
    // these objects must be listed as roots and not under a parent.
    return {{"objects", Json::array({camera, sun, heroSpawn, hero, players, sectors, city, navigation, hud, aiming, Armoury()})}};
}

std::vector<TemplateFile> CityTemplates() {
    // The collider and the mesh are both one unit a side, so the scale set by BoxCopy sizes them
    // alike. Cube's two components are appended singly; pushing its result whole would put an
    // array inside the component list.
    auto unitBox = [](const char* name, const char* layer, const char* material) {
        Json components = Json::array({Component("BoxCollider")});
        for (const Json& c : Cube(material)) components.push_back(c);
        return Json{{"name", name}, {"layer", layer}, {"components", components}};
    };
    // Works on its own copy of the template and adds the navigation area last. Of the box
    // templates only road and crosswalk get one, so copies of those two carry their area without
    // further settings.
    auto withArea = [](Json o, int area) {
        o["components"].push_back(Component("NavMeshSource", {{"Shape", "Colliders"}, {"Area", area}}));
        return o;
    };
    // The capsule reaches from 0 to 4, the same as the trunk: a cylinder mesh 2 high, scaled by 2
    // and centred at 2. The crown, a sphere 5 across centred at 5.5, spans 3 to 8 and so overlaps
    // the trunk's top by 1. It has no collider, so only the trunk blocks movement or shots. The
    // origin is at the foot, which is where the plan's tree positions go.
    Json tree = {{"name", "Tree"},
                 {"layer", "SimpleStaticObject"},
                 {"components", Json::array({Component("CapsuleCollider", {{"Center", Json::array({0, 2, 0})}, {"Radius", 0.3}, {"Height", 4}})})},
                 {"children", Json::array({{{"name", "Trunk"},
                                            {"layer", "SimpleStaticObject"},
                                            {"position", Json::array({0, 2, 0})},
                                            {"scale", Json::array({0.5, 2, 0.5})},
                                            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                        Component("MeshRenderer", {{"Materials", {"Bark"}}})})}},
                                           {{"name", "Crown"},
                                            {"layer", "SimpleStaticObject"},
                                            {"position", Json::array({0, 5.5, 0})},
                                            {"scale", Json::array({5, 5, 5})},
                                            {"components", Json::array({Component("MeshFilter", {{"Mesh", "Sphere"}}),
                                                                        Component("MeshRenderer", {{"Materials", {"Leaves"}}})})}}})}};
    // The keys are what the builders write as "template", and a copy starts with the material and
    // layer given here. Changing the layer of a template also changes whether shots stop on its
    // copies, since the shooting mask goes by layer.
    return {
        {"City/Ground", unitBox("Ground", "Terrain", "Ground")},
        {"City/Road", withArea(unitBox("Road", "Terrain", "Asphalt"), kAreaRoad)},
        {"City/Crosswalk", withArea(unitBox("Crosswalk", "Terrain", "Crosswalk"), kAreaCrosswalk)},
        {"City/Pavement", unitBox("Pavement", "Terrain", "Pavement")},
        {"City/Building", unitBox("Building", "ComplexStaticObject", "Concrete")},
        {"City/Prop", unitBox("Prop", "SimpleStaticObject", "Concrete")},
        {"City/Tree", tree},
    };
}

}  // namespace citygen
