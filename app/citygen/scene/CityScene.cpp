/*
 * Turns a finished CityPlan into the description of the game scene, one JSON tree of objects with
 * names, places, components and children. Small builders make components, groups and interface
 * elements; larger ones turn the plan's boxes and places into ground, streets, blocks, harbour and
 * wall, or write out service and interface objects. GameScene calls them and gathers their results
 * in one list, whose order matters in places. Objects refer to one another by name paths such as
 * UI/Canvas/Dead, so renaming or moving an object means changing the paths that lead to it.
 */
#include "citygen/scene/CityScene.h"
#include "citygen/ads/CityAdBoard.h"
#include "citygen/scene/CityNavigation.h"
#include "citygen/interface/CityMissions.h"
#include "citygen/population/CityPickUps.h"
#include "citygen/population/CityAnimals.h"
#include "citygen/interface/CityBoss.h"
#include "citygen/population/CityStreetGun.h"
#include "citygen/population/CitySharks.h"
#include "citygen/interface/CityAchievements.h"
#include "citygen/interface/CityOutfits.h"
#include "citygen/interface/CityPhone.h"

#include "citygen/interface/CityShell.h"
#include "citygen/interface/CityStore.h"
#include "citygen/interface/CityStoreHighlights.h"
#include "citygen/interface/CityStoredData.h"
#include "citygen/interface/CityStorePanels.h"
#include "citygen/interface/CityHud.h"
#include "citygen/interface/CityRewardButtons.h"
#include "citygen/vehicles/CityFuel.h"
#include "citygen/vehicles/CityGarage.h"
#include "citygen/vehicles/CityBoat.h"
#include "citygen/vehicles/CityTrain.h"
#include "citygen/interface/CityHelpOffers.h"
#include "citygen/interface/CityTimerAd.h"
#include "citygen/interface/CityRateUs.h"
#include "citygen/interface/CityPlayTime.h"
#include "citygen/interface/CityHudValues.h"
#include "citygen/interface/CityMarks.h"
#include "citygen/interface/CityCutscenes.h"
#include "citygen/interface/CityTraining.h"
#include "citygen/missions/CityRace.h"
#include "citygen/population/CityMetro.h"
#include "citygen/scene/SceneParts.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

namespace citygen {

// Positions and scales in the scene are plain lists in the order x, y, z; this is the one place
// that turns a plan vector into that form.
Json V(const Vec& v) { return Json::array({v.x, v.y, v.z}); }

// One component entry: its type and, when there are any, its fields. A component without settings
// gets no "fields" key at all, so code that later writes into c["fields"] creates the key rather
// than finding it empty.
Json Component(const char* type, Json fields) {
    Json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

// The two components that make an object visible as a cube. The braces around the material make it
// a list of one, since a renderer takes a list of materials.
Json Cube(const char* material) {
    return Json::array({Component("MeshFilter", {{"Mesh", "Cube"}}), Component("MeshRenderer", {{"Materials", {material}}})});
}

// A named parent with nothing but children. It gets no position, so children placed in plan
// coordinates stay at those coordinates as long as the objects above the group have no position
// either. The children must already be an array.
Json Group(const char* name, Json children) {
    return {{"name", name}, {"children", std::move(children)}};
}

// An interface element laid out in its parent: between the anchors, `size` more, at `at`.
Json Element(const char* name, Json components, Json anchors, Json size, Json at) {
    // The layout goes in front of the caller's components, so in a finished element index 0 is the
    // layout and index 1 the first component the caller gave. PushButton and FuelRestartButton
    // reach into the result by these indexes. The anchors come as one list of four, minimum x and
    // y, then maximum x and y: 0.5, 0.5, 0.5, 0.5 pins both corners to the parent's centre, and
    // the size is then the element's full size.
    components.insert(components.begin(), Component("UI.RectLayout", {{"AnchorMin", Json::array({anchors[0], anchors[1]})},
                                                                     {"AnchorMax", Json::array({anchors[2], anchors[3]})},
                                                                     {"SizeDelta", size},
                                                                     {"AnchoredPosition", at}}));
    return {{"name", name}, {"components", std::move(components)}};
}

// A line of centred text in a 700 by 60 box around the parent's centre, moved by `at`. The box
// does not grow with the text or the font size.
Json Label(const char* name, const char* text, Json at, int size) {
    return Element(name, Json::array({Component("UI.Text", {{"Text", text}, {"FontSize", size}, {"Alignment", "MiddleCenter"}})}),
                   Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({700, 60}), std::move(at));
}

// A 260 by 80 button with its caption as a child named "Text". That name is part of the interface:
// the offer popup finds the caption of its main button as Watch/Text.
Json PushButton(const char* name, const char* caption, Json at) {
    Json b = Element(name, Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.5, 0.9, 1})}}), Component("UI.Button")}),
                     Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({260, 80}), std::move(at));
    Json text = Label("Text", caption, Json::array({0, 0}), 30);
    // Index 1 is the UI.Text, behind the layout that Element put first. The caption's box is 700
    // wide over a button of 260, so it must leave the pointer to the button below it, and must not
    // take it beside the button either.
    text["components"][1]["fields"]["CatchesPointers"] = false;
    b["children"] = Json::array({text});
    return b;
}

namespace {

// Turns a world position into one relative to b; with the default origin of BoxCopy it changes
// nothing.
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// A copy of a unit-box template stretched over `box`, placed relative to `origin`.
Json BoxCopy(const char* tpl, const std::string& name, const Box& box, const Vec& origin = {}) {
    // The size becomes the scale, which gives the right measures only because the template is a
    // cube of side 1. The position is the centre less the origin: a box centred at (160, 0.5, 60)
    // in a parent standing at (150, 0, 50) is written as (10, 0.5, 10).
    Json o = {{"template", tpl}, {"name", name}, {"position", V(Minus(box.centre, origin))}};
    // Only tilted boxes, such as a ramp, carry a rotation; the others leave the key out. The pitch
    // is in degrees about x and is passed on as the plan gives it.
    if (box.pitch != 0) o["rotation"] = Json::array({box.pitch, 0, 0});
    o["scale"] = V(box.size);
    return o;
}

// Works on its own copy of the object and hands that back, so the result has to be used. The whole
// "overrides" entry is replaced: an override set earlier on the same object would be lost.
Json WithMaterial(Json o, const char* material) {
    o["overrides"] = {{"MeshRenderer", {{"Materials", {material}}}}};
    return o;
}

// A level box over a plan rectangle between two heights, given as bottom and then top. The
// pavement from -0.3 to 0.2 becomes a box 0.5 high with its centre at y -0.05. Swapped heights
// would give a negative size.
Box FlatBox(const Rect& r, double bottom, double top) {
    return {{r.CentreX(), (bottom + top) / 2, r.CentreZ()}, {r.Width(), top - bottom, r.Depth()}};
}

Json Ground() {
    Json tiles = Json::array();
    // The land runs from the quay edge at -415 to 500, so its middle lies at z 42.5 and not at 0.
    // Cut there and at x 0, it makes four equal tiles of 500 by 457.5.
    const double split = (kQuayEdgeZ + kHalfSize) / 2;
    const Rect rects[] = {{-kHalfSize, kQuayEdgeZ, 0, split},
                          {0, kQuayEdgeZ, kHalfSize, split},
                          {-kHalfSize, split, 0, kHalfSize},
                          {0, split, kHalfSize, kHalfSize}};
    int n = 1;
    // The tiles reach from y -10 up to 0. Their full depth shows at the quay edge, where their
    // sides form the wall of the basin.
    for (const Rect& r : rects) tiles.push_back(BoxCopy("City/Ground", "Ground " + std::to_string(n++), FlatBox(r, kGroundBottomY, 0)));
    // Under the water the ground is only a slab from -10 to -8, which leaves 8 m between its top
    // and street level.
    Json floor = BoxCopy("City/Ground", "Basin Floor",
                         FlatBox({-kHalfSize, -kHalfSize, kHalfSize, kQuayEdgeZ}, kGroundBottomY, kBasinFloorY));
    // Marks the floor as not walkable for the navigation mesh. It is flat and wide, so without the
    // mark it could count as ground to walk on under the water.
    floor["components"] = Json::array({Component("NavMeshSource", {{"Shape", "Colliders"}, {"Area", kAreaNotWalkable}})});
    tiles.push_back(floor);
    return Group("Ground", tiles);
}

// The plan's streets as road boxes, with the crosswalks in a group of their own beneath the same
// parent.
Json StreetsObject(const CityPlan& plan) {
    Json roads = Json::array();
    for (const Street& s : plan.streets) {
        roads.push_back(BoxCopy("City/Road", "Street " + s.id, FlatBox(s.Surface(), -0.5, 0)));
    }
    Json walks = Json::array();
    int n = 0;
    // The stripes run along the way across, spaced over the road's width.
    for (const Crosswalk& c : plan.crosswalks)
        walks.push_back(BoxCopy(c.rect.Width() > c.rect.Depth() ? "City/CrosswalkOverX" : "City/CrosswalkOverZ",
                                "Crosswalk " + std::to_string(n++), FlatBox(c.rect, -0.09, 0.01)));
    // Added after the roads, as one more child of "Streets". The crosswalk boxes end at y 0.01,
    // one centimetre above the road, so that the paint is not hidden in its surface.
    roads.push_back(Group("Crosswalks", walks));
    return Group("Streets", roads);
}

// A block as one object standing at the centre of its rectangle at street level, with the contents
// as children relative to that point. Moving the object moves the block whole, but the plan's
// other data, such as places and doors, does not follow.
Json BlockObject(const Block& b) {
    const Vec origin{b.rect.CentreX(), 0, b.rect.CentreZ()};
    Json children = Json::array();
    // The slab goes from -0.3 to the kerb height, so it is sunk into the ground and its edge shows
    // no gap along the road.
    Json pavement = BoxCopy("City/Pavement", "Pavement", FlatBox(b.rect, -0.3, kCurbHeight), origin);
    // A park has the same slab and height as the other blocks and differs only in its surface.
    if (b.kind == BlockKind::Park) pavement = WithMaterial(pavement, "Grass");
    children.push_back(pavement);
    for (const Building& bd : b.buildings)
        children.push_back(WithMaterial(BoxCopy("City/Building", bd.name, bd.box, origin), bd.material.c_str()));
    // The counter starts again for trees, benches and steps, so each kind is numbered from 0
    // within its block. Trees are placed without a scale and keep the size of their template,
    // unlike the box copies around them.
    int n = 0;
    for (const Vec& t : b.trees)
        children.push_back({{"template", "City/Tree"}, {"name", "Tree " + std::to_string(n++)}, {"position", V(Minus(t, origin))}});
    n = 0;
    for (const Box& bench : b.benches) children.push_back(WithMaterial(BoxCopy("City/Prop", "Bench " + std::to_string(n++), bench, origin), "Wood"));
    for (const Box& t : b.terraces) children.push_back(BoxCopy("City/Prop", "Terrace", t, origin));
    n = 0;
    for (const Box& s : b.steps) children.push_back(BoxCopy("City/Prop", "Step " + std::to_string(n++), s, origin));
    // Ramps are the boxes that may be tilted; BoxCopy writes their pitch. Terraces and ramps carry
    // no number, so two of a kind in one block would share a name and could not be told apart by
    // path.
    for (const Box& r : b.ramps) children.push_back(BoxCopy("City/Prop", "Ramp", r, origin));
    return {{"name", b.name}, {"position", V(origin)}, {"children", children}};
}

Json Harbour(const CityPlan& plan) {
    // The basin stops at the inner face of the city wall, at -499 and 499, and at the quay edge in
    // the north. That makes 998 by 84 m, centred at z -457.
    const Rect basin{-(kHalfSize - kWallThickness), -(kHalfSize - kWallThickness), kHalfSize - kWallThickness, kQuayEdgeZ};
    // From the floor at -8 to the surface at -1: 7 m of water. As the object stands at the
    // surface, its trigger box is centred half of that lower, at -3.5, and so fills exactly the
    // space down to the floor. Moving the object's origin would shift both the box and the height
    // that swimmers read.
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
    // The visible surface is a child of the water object and takes its height from it. Its scale
    // is a tenth of the basin's sides, 99.8 by 8.4, which fits a plane mesh of 10 by 10.
    Json children = Json::array({water});
    // Piers are solid from the basin floor up to the kerb height, so their decks are level with
    // the pavement. Their rectangles are used as world coordinates, because the group has no
    // position.
    int n = 1;
    for (const Pier& p : plan.piers)
        children.push_back(WithMaterial(BoxCopy("City/Pavement", "Pier " + std::to_string(n++), FlatBox(p.rect, kBasinFloorY, kCurbHeight)), "Wood"));
    return Group("Harbour", children);
}

Json Wall() {
    const double h = kHalfSize, t = kWallThickness;
    // The north and south walls run the full length, and the west and east walls are shorter by
    // one thickness at each end, so that the corners are not filled twice. The order must match
    // the names below and the index test in the loop.
    const Rect sides[] = {{-h, h - t, h, h}, {-h, -h, h, -h + t}, {-h, -h + t, -h + t, h - t}, {h - t, -h + t, h, h - t}};
    const char* names[] = {"Wall North", "Wall South", "Wall West", "Wall East"};
    Json walls = Json::array();
    // Index 1 is the south wall, which borders the basin. It starts at the bottom of the ground,
    // -10, and so closes the water's south side; the others start at street level. All end 6 m up.
    for (int i = 0; i < 4; ++i) walls.push_back(BoxCopy("City/Prop", names[i], FlatBox(sides[i], i == 1 ? kGroundBottomY : 0, kWallHeight)));
    return Group("Wall", walls);
}

// Layers: Default 0, Terrain 8, Character 9, SimpleStaticObject 10, SmallDynamic 11,
// ComplexStaticObject 12, BigDynamic 13, Vehicle 18.
constexpr uint32_t kShootingLayers = (1u << 0) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
                                     (1u << 13) | (1u << 18);
// Both bits are also in the shooting mask, so what auto aim can pick is also something that a shot
// can hit. Keep it a subset when layers are added.
constexpr uint32_t kAimingLayers = (1u << 9) | (1u << 18);

// The first place with the given name, by a search through the plan's list. The reference points
// into the plan and is good only as long as the plan lives and its places are not changed.
const Place& PlaceNamed(const CityPlan& plan, const std::string& name) {
    for (const Place& p : plan.places)
        if (p.name == name) return p;
    // A name that is not in the plan gives the first place without any sign of it, so a misspelt
    // name puts things there. The list must hold at least one place, as front() on an empty vector
    // is undefined.
    return plan.places.front();
}

}  // namespace

// A point `back` metres behind a place and `up` metres above it. Yaw 0 faces north along z and 90
// faces east along x, so the facing direction is (sin, cos) and is subtracted: 5 back from yaw 0
// takes 5 off z, from yaw 90 it takes 5 off x. A negative `back` lies in front. It stands outside
// the unnamed namespaces, so other files can link to it.
Vec BehindPlace(const Place& place, double back, double up) {
    const double yaw = place.yaw * std::numbers::pi / 180.0;
    return {place.position.x - std::sin(yaw) * back, place.position.y + up, place.position.z - std::cos(yaw) * back};
}

namespace {

// An empty object that marks a position and a facing direction; yaw is the turn about the upright
// y axis.
Json Spot(const std::string& name, const Place& place) {
    return {{"name", name}, {"position", V(place.position)}, {"rotation", Json::array({0, place.yaw, 0})}};
}

// The hero's loadout in the city: his template's four filled slots (fists, pistol, shotgun,
// minigun), then a spare slot for any weapon that stays locked until the store's
// "WeaponSlot bonus" is bought, and an empty melee slot.
Json HeroWeaponSlots() {
    // The paths start at the hero object and run through his template's own children, so they
    // depend on the names in that template.
    const std::string holder = "Hero/WeaponHolder/";
    // Prefab and instance name the same object, because the weapon already hangs in its slot in
    // the template. The placeholder is the parent it hangs under.
    auto filled = [&](const char* type, const std::string& place, const std::string& weapon) {
        return Json{{"WeaponSlotType", type}, {"Placeholder", holder + place}, {"WeaponPrefab", holder + weapon}, {"WeaponInstance", holder + weapon}};
    };
    // The fists fill a slot of type None and have no placeholder, since there is no separate slot
    // object for them.
    Json fists = {{"WeaponSlotType", "None"}, {"WeaponInstance", holder + "Fists"}};
    // Without a weapon entry the slot starts empty. The BuyToUnlock path must lead to the store
    // item, or the slot would have nothing to be unlocked by.
    Json spare = {{"WeaponSlotType", "Universal"}, {"Placeholder", holder + "UniversalSlot"}, {"BuyToUnlock", "Shop/Items/WeaponSlot bonus"}};
    Json melee = {{"WeaponSlotType", "Melee"}, {"Placeholder", holder + "MeleeSlot"}};
    return {{"Slots", Json::array({fists, filled("Additional", "AdditionalSlot", "AdditionalSlot/Pistol"),
                                   filled("Main", "MainSlot", "MainSlot/Shotgun"), filled("Heavy", "HeavySlot", "HeavySlot/Minigun"), spare,
                                   melee})}};
}

// The fuel offer's second way to decline, under the other two: the city starts again.
Json FuelRestartButton() {
    // The two buttons above are centred at y -150 and are 80 high, so they end at -190. This one
    // is 50 high around -228, from -203 to -253, and still fits in the panel, which ends at -260.
    Json b = PushButton("Restart", "RESTART", Json::array({0, -228}));
    // Shrinks the button from the usual 260 by 80 by rewriting its layout, which Element always
    // puts at index 0.
    b["components"][0]["fields"]["SizeDelta"] = Json::array({200, 50});
    return b;
}

// What follows the hero's death: the places he comes back at, the hub with the revive offer,
// and the panels the death sequence shows (the dead panel with its black screen, the fade).
Json HeroDeath(const CityPlan& plan) {
    Json ports = Json::array();
    // The object is called "Police Point" while the plan calls the place "PolicePoint"; the links
    // below use the object's name. Should the plan lack one of the two, PlaceNamed's fallback sets
    // the spot at the plan's first place.
    Json spots = Json::array({Spot("Hospital", PlaceNamed(plan, "Hospital")), Spot("Police Point", PlaceNamed(plan, "PolicePoint"))});
    for (const Place& p : plan.places)
        if (p.name.rfind("Port ", 0) == 0) {
            // A place whose name begins with "Port " is added twice: as a child object and, as a
            // path to that child, in the manager's list of ports. The space belongs to the test,
            // so "Portal" would not match. Two ports of one name would give the same path.
            spots.push_back(Spot(p.name, p));
            ports.push_back("PlayerDieManager/" + p.name);
        }
    // Built only after the loop, because it copies both lists. The manager has no position, so the
    // world positions of its spots hold.
    Json die = {{"name", "PlayerDieManager"},
                {"components", Json::array({Component("PlayerDieManager", {{"Links", {{"MenuManager", "UI/Canvas"},
                                                                                      {"DeadPanel", "UI/Canvas/Dead"},
                                                                                      {"BlackScreen", "UI/Canvas/Dead/BlackScreen"},
                                                                                      {"DeadMessageText", "UI/Canvas/Dead/Message"}}},
                                                                           {"BlackScreenLevel", 1},
                                                                           {"HospitalRessurectPoint", "PlayerDieManager/Hospital"},
                                                                           {"PoliceRessurectPoint", "PlayerDieManager/Police Point"},
                                                                           {"Ports", ports}})})},
                {"children", spots}};
    // The hub's own fields are the links to the fade and the offer; the parts that need the hub
    // add theirs in the lines that follow.
    Json hub = {{"name", "GameManager"},
                {"components", Json::array({Component("GameManager", {{"fadeinImg", "UI/Canvas/FadeIn"}, {"universalPopup", "UI/Canvas/Offer"}, {"uiGame", "UIGame"}})})}};
    // Index 0 is the GameManager component just written, and the following lines merge more fields
    // into it. With update a key that is already there is overwritten, so two parts must not use
    // the same field name.
    hub["components"][0]["fields"].update(PhoneHubFields());
    hub["components"][0]["fields"].update(TrainHubFields());
    hub["components"][0]["fields"].update(RewardButtonHubFields());
    // Goes behind the GameManager component. Put in front of it, it would become index 0 and
    // receive the fields that are merged in afterwards.
    hub["components"].push_back(TrainManagerComponent());
    hub["components"][0]["fields"]["outfit"] = HeroOutfitHubField();
    hub["components"][0]["fields"].update(AnimalHubFields());
    Json game = Element("Game", Json::array({Component("Animator")}));
    // The element's name is part of many paths: the canvas opens UI/Canvas/Game first, and the
    // hero's ability buttons are looked up under its Controls.
    game["children"] = Json::array({ControlPanels(), PauseButton(), StoreButton(), PhoneButton(), RideButton()});
    for (Json& o : TrainControls()) game["children"].push_back(std::move(o));
    for (Json& b : RewardVideoButtons()) game["children"].push_back(std::move(b));
    Json dead = Element("Dead", Json::array({Component("Animator")}));
    // The dead panel, the fade and the offer's panel start switched off, so none of them covers
    // the game at the start; the objects that use them have their paths.
    dead["active"] = false;
    Json black = Element("BlackScreen", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0})}})}));
    // The black screen comes before the message, so the text is drawn over it. The screen starts
    // with an alpha of 0, and the text is empty.
    dead["children"] = Json::array({black, Label("Message", "", Json::array({0, 0}), 60)});
    Json fade = Element("FadeIn", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 1})}})}));
    fade["active"] = false;
    // The box of the offer, 900 by 520 in the middle of the screen. Title, question and the Watch
    // caption are empty here because the popup holds links to them and one panel serves for
    // different offers.
    Json panel = Element("Panel", Json::array({Component("UI.Image", {{"Color", Json::array({0.1, 0.1, 0.15, 0.95})}})}),
                         Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({900, 520}));
    panel["active"] = false;
    panel["children"] = Json::array({Label("Title", "", Json::array({0, 180}), 48), Label("Question", "", Json::array({0, 60}), 30),
                                     PushButton("Watch", "", Json::array({-170, -150})), PushButton("Close", "NO", Json::array({170, -150})),
                                     FuelRestartButton(),
                                     Label("CloseHint", "AD", Json::array({170, -215}), 20)});
    // The popup component sits on the parent and only the panel inside it is switched off. So the
    // component's object stays active while the offer is hidden.
    Json offer = {{"name", "Offer"},
                  {"components", Json::array({Component("UniversalPopup", {{"panel", "UI/Canvas/Offer/Panel"},
                                                                           {"title", "UI/Canvas/Offer/Panel/Title"},
                                                                           {"description", "UI/Canvas/Offer/Panel/Question"},
                                                                           {"mainBtnText", "UI/Canvas/Offer/Panel/Watch/Text"},
                                                                           {"rewardBtn", "UI/Canvas/Offer/Panel/Watch"},
                                                                           {"closeBtn", "UI/Canvas/Offer/Panel/Close"},
                                                                           {"restart", "UI/Canvas/Offer/Panel/Restart"},
                                                                           {"closeAdText", "UI/Canvas/Offer/Panel/CloseHint"}})})},
                  {"children", Json::array({panel})}};
    // Sorting order 5 puts this canvas over the HUD, which has 1. The order of the children is
    // also the order of drawing, the later ones on top.
    Json canvas = {{"name", "Canvas"},
                   {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 5}}), Component("MenuPanelManager", {{"FirstOpen", "UI/Canvas/Game"}})})},
                   {"children", Json::array({game, dead, fade, StoreScreen(), offer})}};
    // The loop's panel is a different variable from the offer's panel above, which has been copied
    // into the offer by now, so moving from it does no harm.
    for (Json& panel : ShellPanels()) canvas["children"].push_back(std::move(panel));
    // Goes right after Game. The training panel then goes to index 2, which gives Game, daily
    // bonus, training, Dead, FadeIn, store, Offer and the shell panels. Both inserts count from
    // the front, so a new child placed before Dead has to be reckoned in here.
    canvas["children"].insert(canvas["children"].begin() + 1, DailyBonusCalendar());
    // Over the controls and the daily bonus, under the screens that cover the game.
    canvas["children"].insert(canvas["children"].begin() + 2, TrainingPanel());
    // Three root objects. The canvas must stay a child of a root named UI, since the links above
    // begin with UI/Canvas.
    return Json::array({die, hub, Group("UI", Json::array({canvas}))});
}

}  // namespace

// A particle burst that waits to be played: the muzzle, tracer and hit effects.
Json Burst(const char* name, const char* effect, Json colour) {
    // At 200 particles a second for 0.05 seconds one play gives about 10 of them; each lives 0.2
    // seconds and at speed 4 flies some 0.8 m. The effect component sits on the same object as the
    // particles it belongs to. Neither looping nor playing on awake, the burst stays still until
    // something starts it.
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
    // The manager links its own children by their full path from the root, so the group name at
    // the end, "Weapons", and the names here have to agree. The muzzle effects share one component
    // type and differ in colour: yellow, blue and red.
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
    // The container's name is the kind of ammunition, and its field is the path of the store item
    // that it counts. Another kind needs both an item under Shop/Items and a container here.
    auto container = [](const char* kind, const char* item) {
        return Json{{"name", kind},
                    {"components", Json::array({Component("JointAmmoContainer", {{"GameItemAmmo", std::string("Shop/Items/") + item}})})}};
    };
    Json ammo = {{"name", "AmmoManager"},
                 {"components", Json::array({Component("AmmoManager")})},
                 {"children", Json::array({container("mm9", "Rounds 9 mm"), container("Rocket", "Rockets")})}};
    return Group("Weapons", Json::array({pool, weaponManager, hitEffects, ammo}));
}

// An inline clip of the given length.
Json ClipOf(const char* name, double length) { return {{"name", name}, {"length", length}}; }

// The game scene's services beside the city: the pick-up managers, the music
// player, the radio, the underwater view, the cheats, the danger read-out, the stat icons and
// the watch that holds play behind the device's alert while it is offline.
Json Services() {
    // One radio station: the name to show and its list of clips, each given by name and length.
    auto station = [](const char* name, Json clips) {
        return Json{{"Name", name}, {"AudioClips", std::move(clips)}};
    };
    // Each service is a root object of its own. Those that show something refer to panels under
    // HUD by path, which GameScene fills from the HUD pieces; a panel renamed there has to be
    // renamed here.
    return Json::array({
        {{"name", "PickUps"}, {"components", Json::array({PickUpManagerComponent(), Component("CollectionPickUpsManager", {{"collectionsContainer", "Collections"}})})}},
        {{"name", "Music"},
         {"components", Json::array({Component("AudioSource", {{"PlayOnAwake", false}}),
                                     Component("BackgroundMusic", {{"Clips", Json::array({ClipOf("City Theme", 150), ClipOf("Night Drive", 180)})},
                                                                   {"TimeQuestClip", ClipOf("Chase", 90)}})})}},
        {{"name", "Radio"},
         {"components", Json::array({Component("RadioManager",
                                               {{"RadioPanel", "HUD/RadioPanel"},
                                                {"RadioLogoImage", "HUD/RadioPanel/Logo"},
                                                {"RadioNameText", "HUD/RadioPanel/Name"},
                                                {"Stations", Json::array({station("Harbour FM", Json::array({ClipOf("Tide", 200), ClipOf("Gulls", 170)})),
                                                                          station("Downtown Talk", Json::array({ClipOf("Morning Show", 240)}))})}})})}},
        {{"name", "Underwater"},
         {"components", Json::array({Component("UnderwaterEffect", {{"FogColor", Json::array({0.05, 0.3, 0.4, 1})}, {"FogStartDistance", 25}})})}},
        {{"name", "Cheats"}, {"components", Json::array({Component("CheatManager", {{"cheatPanel", "HUD/CheatPanel"}})})}},
        {{"name", "InternetCheck"}, {"components", Json::array({Component("InternetCheck")})}},
        {{"name", "DangerIndicator"},
         {"components", Json::array({Component("DangerIndicator", {{"Panel", "HUD/Danger"}, {"Text", "HUD/Danger/Message"}})})}},
        {{"name", "StatIcons"},
         {"components", Json::array({Component("StatIconList", {{"m_Details", Json::array({{{"statType", "Health"}, {"statShowName", "Health"}},
                                                                                           {{"statType", "Stamina"}, {"statShowName", "Stamina"}}})}})})}},
    });
}

// Spawn spots near the hero's start (a pick-up, a parked car, a pedestrian) and the ambient
// zones: wind over the harbour, and a market square whose fountain takes over near it. The
// zones' sources go under "AudioSorses" beside them.
Json SpotsAndAmbience(const Vec& spawn, const StartArea& start) {
    // A spot carries only the respawner, with the template to make and the type it counts as; the
    // thing itself is not part of the scene description. It stands and faces as the place does.
    auto spot = [&](const char* name, const char* tpl, const char* type, const Place& at) {
        return Json{{"name", name},
                    {"position", V(at.position)},
                    {"rotation", Json::array({0, at.yaw, 0})},
                    {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", tpl}, {"ObjectType", type}})})}};
    };
    // One ambient zone: its shape, the distance at which it switches, and the sounds it plays. A
    // template for the sound source is the same for all zones.
    auto zone = [](const char* name, const char* kind, double distance, Json rect, Json points) {
        Json fields = {{"CurrZoneType", kind}, {"SwitchingDistance", distance}, {"AmbiantPointPrefab", "City/AmbientSound"},
                       {"AmbientPoints", std::move(points)}};
        // Only a box zone has a rectangle. Sphere zones pass nullptr, which arrives as a JSON
        // null, and the field is then left out instead of being written as null.
        if (!rect.is_null()) fields["BoxRect"] = std::move(rect);
        return Json{{"name", name}, {"components", Json::array({Component("AmbientSoundPoint", fields)})}};
    };
    // The name serves both the entry and its clip. The upper volume is always 1, so only the lower
    // one is chosen for each sound.
    auto point = [](const char* name, double length, double minVolume) {
        return Json{{"Name", name}, {"AmbientSound", ClipOf(name, length)}, {"MinVolume", minVolume}, {"MaxVolume", 1}};
    };
    Json spots = Group("Spawn Spots", Json::array({spot("Coin Spot", "City/Coin", "Pickup", start.coin),
                                                   spot("Parking Spot", "City/ParkedCar", "Entity", start.parking),
                                                   spot("Pedestrian Spot", "City/Pedestrian", "Entity", start.pedestrian)}));
    Json fountain = zone("Fountain", "Sphere", 8, nullptr, Json::array({point("Fountain", 12, 0.1)}));
    // Relative to the market, whose child it becomes below: the fountain stands in the market's
    // middle and moves with it.
    fountain["position"] = Json::array({0, 0, 0});
    Json market = zone("Market", "Box", 0, Json::array({30, 10, 30}), Json::array({point("Crowd", 30, 0.2), point("Stalls", 25, 0.1)}));
    // 40 m north of the spawn, whichever way the hero faces, because the offset is added to z and
    // not turned by the yaw.
    market["position"] = Json::array({spawn.x, spawn.y, spawn.z + 40});
    market["children"] = Json::array({fountain});
    Json wind = zone("Harbour Wind", "Sphere", 60, nullptr, Json::array({point("Wind", 40, 0.2)}));
    Json ambience = Group("Ambience", Json::array({{{"name", "AudioSorses"}}, wind, market}));
    return Json::array({spots, ambience});
}

Json GameScene(const CityPlan& plan) {
    // The reference stays good through the whole function, as the plan is not changed. If the plan
    // had no place of this name, hero, camera and the things around them would all go to its first
    // place.
    const Place& spawn = PlaceNamed(plan, "HeroSpawn");
    // The camera manager on the camera drives it through the modes beside it; the on-foot
    // mode follows the hero looking at the height of his chest, the empty mode is there for
    // scenes that only look. The camera collision comes first, so that the modes find it when
    // the manager starts one.
    Json mainCamera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", V(BehindPlace(spawn, 5, 2.5))},
                       {"rotation", Json::array({15, spawn.yaw, 0})},
                       {"components", Json::array({Component("Camera", {{"FarClipPlane", 1000}}),
                                                   Component("CameraManager", {{"ActivateModeOnStart", "GameCamera/ThirdPerson Camera"},
                                                                               {"CameraTarget", "Hero"}})})}};
    // The mode is the one that the camera manager starts with, found by the path
    // GameCamera/ThirdPerson Camera. Each mode sits beside its own config component on one object.
    Json onFootMode = {{"name", "ThirdPerson Camera"},
                       {"components", Json::array({Component("ThirdPersonConfig"),
                                                   Component("ThirdPersonCameraMode", {{"offsetBool", true},
                                                                                       {"targetOffset", Json::array({0, 1.5, 0})}})})}};
    Json emptyMode = {{"name", "Empty Camera"}, {"components", Json::array({Component("EmptyConfig"), Component("EmptyCameraMode")})}};
    // The hero's glides and rope flights take the fly camera.
    Json flyMode = {{"name", "Fly Camera"}, {"components", Json::array({Component("FlyConfig"), Component("FlyCameraMode")})}};
    Json collision = {{"name", "Camera Collision"},
                      {"components", Json::array({Component("CollisionConfig"), Component("CameraCollision")})}};
    // Driving follows the vehicle; a death shows the dead camera.
    Json vehicleMode = {{"name", "Vehicle Camera"}, {"components", Json::array({Component("CarConfig"), Component("VehicleCameraMode")})}};
    Json deadMode = {{"name", "Dead Camera"}, {"components", Json::array({Component("DeadConfig"), Component("DeadCameraMode")})}};
    // The parent has no position, so the main camera's world position holds.
    Json camera = {{"name", "GameCamera"},
                   {"children", Json::array({collision, mainCamera, onFootMode, emptyMode, flyMode, vehicleMode, deadMode, CameraInput()})}};
    Json sun = {{"name", "Directional Light"},
                {"rotation", Json::array({50, -30, 0})},
                {"components", Json::array({Component("Light", {{"Type", "Directional"},
                                                                  {"Color", Json::array({1, 0.96, 0.88, 1})},
                                                                  {"Intensity", 1},
                                                                  {"Shadows", "Soft"}})})}};
    // A fixed marker at the place where the hero also starts; he moves away from it, the marker
    // stays.
    Json heroSpawn = {{"name", "HeroSpawn"}, {"position", V(spawn.position)}, {"rotation", Json::array({0, spawn.yaw, 0})}};
    // The hero's body from his template, standing at the spawn point, with the jointed ragdoll
    // he falls into and the bridge that gets him up again (both kept switched off; copies of
    // them are used).
    Json hero = {{"name", "Hero"}, {"template", "Hero"}, {"position", V(spawn.position)}, {"rotation", Json::array({0, spawn.yaw, 0})}};
    // Access to the hero for the rest of the game; at start-up it sets him up.
    Json players = {{"name", "PlayerManager"}, {"components", Json::array({Component("PlayerManager")})}};
    // The stat bars show his health and stamina; his abilities switch the fly, rope, sprint and
    // kick buttons of the character panel; seated, a driver proxy stands in for him; his
    // loadout gains the spare and the melee slot.
    const std::string walk = "UI/Canvas/Game/Controls/Character/Walk/";
    // Changes to the template's components, keyed by component; what is not named keeps the
    // template's value. The ragdoll and wake-up names must match the two switched-off root objects
    // made below. Layer 17 is in neither the shooting nor the aiming mask. Flying has two buttons,
    // one in the walking panel and one in the flying panel.
    hero["overrides"] = {{"Player", {{"Ragdoll", "Hero Ragdoll"},
                                     {"RagdollWakeUper", "Ragdoll WakeUp"},
                                     {"LayerNumber", 17},
                                     {"Health", {{"StatDisplay", "HUD/HealthBar"}}},
                                     {"stats", {{"stamina", {{"StatDisplay", "HUD/StaminaBar"}}}}},
                                     {"DriverStatusPrefab", "Vehicle Parts/Driver Proxy"}}},
                         {"AnimationController", {{"FlyInputs", Json::array({walk + "Fly", "UI/Canvas/Game/Controls/Character/Fly/Fly"})},
                                                  {"ShootRopeButtons", Json::array({walk + "ShootRope"})},
                                                  {"SprintButton", walk + "Sprint"}}},
                         {"SuperKick:SuperKick", {{"SuperKickButton", walk + "SuperKick"}}},
                         {"WeaponController", {{"WeaponSet", HeroWeaponSlots()}}},
                         {"StuffHelper", {{"DefaultClotheses", Json::array({"Shop/Items/Default body", "Shop/Items/Default arms",
                                                                            "Shop/Items/Default legs"})}}}};
    hero["children"] = Json::array({HeroOutfit()});
    Json heroRagdoll = {{"name", "Hero Ragdoll"}, {"template", "HeroRagdoll"}, {"active", false}};
    Json wakeUp = {{"name", "Ragdoll WakeUp"}, {"template", "RagdollWakeUp"}, {"active", false}};
    Json blocks = Json::array();
    for (const Block& b : plan.blocks) blocks.push_back(BlockObject(b));
    // None of these groups has a position, so the plan's coordinates are world coordinates
    // throughout. Only the blocks have an origin of their own.
    Json city = Group("City", Json::array({Ground(), StreetsObject(plan), Group("Blocks", blocks), Harbour(plan), Wall()}));
    // The agent can climb 0.4 m, so a kerb of 0.2 m does not part the pavement from the road. A
    // higher kerb or step in the plan has to stay below this figure to remain walkable.
    Json navigation = {{"name", "Navigation"},
                       {"components", Json::array({Component("NavMeshBuilder", {{"Settings", {{"AgentRadius", 0.4},
                                                                                               {"AgentHeight", 1.8},
                                                                                               {"AgentClimb", 0.4},
                                                                                               {"AgentSlope", 45},
                                                                                               {"CellSize", 0.5},
                                                                                               {"CellHeight", 0.2},
                                                                                               {"TileSize", 128}}},
                                                                             {"Baked", kNavigationBake}})})}};
    // The sector grid's defaults (10 sectors of 100 m a side) around the origin cover the city.
    Json sectors = {{"name", "SectorManager"}, {"components", Json::array({Component("SectorManager")})}};
    // The crosshair at the screen centre and the aiming service that keeps it. Shots stop on
    // the ground, buildings, characters, props and vehicles; auto aim looks for characters and
    // vehicles.
    auto centred = [](double size) {
        // Both objects sit at the screen's centre and differ only in size: the start point has
        // size 0 and is a mere position, the crosshair is 24 by 24.
        return Component("UI.RectLayout", {{"AnchorMin", Json::array({0.5, 0.5})},
                                           {"AnchorMax", Json::array({0.5, 0.5})},
                                           {"SizeDelta", Json::array({size, size})}});
    };
    Json hud = {{"name", "HUD"},
                {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 1}})})},
                {"children", Json::array({{{"name", "CrosshairStart"}, {"components", Json::array({centred(0)})}},
                                          {{"name", "Crosshair"},
                                           {"components", Json::array({centred(24), Component("UI.Image")})}}})}};
    // Added after the crosshair, so these pieces are drawn over it. Other objects find them by
    // paths that begin with HUD/.
    for (Json& piece : HudPieces()) hud["children"].push_back(std::move(piece));
    for (Json& piece : PlayerValueDisplays()) hud["children"].push_back(std::move(piece));
    hud["children"].push_back(MessageLogPanel());
    Json aiming = {{"name", "TargetManager"},
                   {"components", Json::array({Component("TargetManager", {{"ShootingLayerMask", kShootingLayers},
                                                                          {"AimingLayerMask", kAimingLayers},
                                                                          {"CrosshairImage", "HUD/Crosshair"},
                                                                          {"CrosshairStart", "HUD/CrosshairStart"}})})}};
    // The explosion effect player, and a damage meter to try weapons on beside the spawn.
    Json explosionSfx = {{"name", "ExplosionSFX"}, {"template", "Combat/ExplosionSFX"}};
    // Only the position of the place is used; its yaw is left aside and the template's own
    // rotation holds.
    Json dpsMeter = {{"name", "DPSMeter"}, {"template", "Combat/DPSMeter"}, {"position", V(plan.start.damageMeter.position)}};
    // The first part of the scene's root list. The rest is appended below, and since some objects
    // read others when they wake, a new one belongs after those it depends on.
    Json objects = Json::array({camera, sun, heroSpawn, hero, heroRagdoll, wakeUp, players, sectors, city, navigation, hud, aiming, Armoury(), Shop(),
                                explosionSfx, dpsMeter});
    objects.push_back(HealthPack(spawn));
    objects.push_back(Garage(spawn));
    objects.push_back(PickUpSpots(spawn));
    objects.push_back(CollectionSpots(spawn));
    // Builders that return several root objects are unpacked one by one; pushing their array as it
    // is would put a list inside the list. The loop keeps the returned array alive, so its entries
    // can be moved out.
    for (Json& o : Services()) objects.push_back(std::move(o));
    for (Json& o : SpotsAndAmbience(spawn.position, plan.start)) objects.push_back(std::move(o));
    for (Json& o : HeroDeath(plan)) objects.push_back(std::move(o));
    for (Json& o : VehiclesToTry(plan.start)) objects.push_back(std::move(o));
    for (Json& o : CombatInterface()) objects.push_back(std::move(o));
    for (Json& o : ShellObjects()) objects.push_back(std::move(o));
    for (Json& o : HelpOffers()) objects.push_back(std::move(o));
    for (Json& o : StoreDailyObjects()) objects.push_back(std::move(o));
    objects.push_back(TimerAd());
    objects.push_back(RateUs());
    objects.push_back(PlayTimeReporters());
    objects.push_back(DrivingExtras());
    objects.push_back(AdBoard(spawn));
    objects.push_back(HarbourSharks(plan));
    objects.push_back(AnimalsObject(plan));
    objects.push_back(BossSpot(plan));
    objects.push_back(StreetGun(plan));
    // After the player's values, which the level manager reads when it wakes.
    for (Json& o : MissionObjects()) objects.push_back(std::move(o));
    // This call and the other Add calls are given the list itself and not a result to append. They
    // get it as it stands at that moment: objects appended further down are not yet in it, so
    // moving one of these calls up changes what it has to work with.
    AddMarksAndMap(objects);
    AddCutscenePanel(objects);
    for (Json& o : RaceObjects(plan)) objects.push_back(std::move(o));
    AddMetro(objects, plan);
    AddStoreHighlights(objects);
    for (Json& o : AchievementObjects()) objects.push_back(std::move(o));
    for (Json& o : PhoneObjects()) objects.push_back(std::move(o));
    for (Json& o : TrainLine()) objects.push_back(std::move(o));
    objects.push_back(StoredDataSync());
    objects.push_back(TrainingObjects());
    for (Json& o : HarbourBoat(plan)) objects.push_back(std::move(o));
    // The scene is an object with the single key "objects", which holds the root list.
    return {{"objects", objects}};
}

}  // namespace citygen
