/*
 * Turns a fixed table of stations into JSON scene objects and hooks them into the game's
 * interface. Nothing is simulated here: parts refer to each other by path strings such as
 * "Metro/Station Plaza/Enter", so an object's name and every path that mentions it must change
 * together. The same table feeds both the station objects and the buttons of the panel, which
 * keeps the two in step. The station objects go into the scene first, then the interface's canvas
 * is looked up and given the panel and the get-in button, and last the button's path is handed to
 * the component that uses it.
 */
#include "citygen/population/CityMetro.h"

#include <string>
#include <utility>

#include "citygen/interface/CityCutscenes.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Position and yaw set the frame in which all the station's children are placed, with local z
// pointing the way in. With yaw 90 the stairs, 3 m along local z, lie 3 m along the world's x axis
// from the entrance.
struct Station {
    const char* name;     // its object, "Metro/<name>"
    const char* caption;  // on the panel's button
    Vec position;         // the entrance, on a pavement or the plaza
    double yaw;           // the way he walks in
};

// A few steps ahead of the hero's spawn on his pavement (clear of the pick-ups behind him and
// the fighters' corner further on), the plaza's west side and a north-western block.
const Station kStations[] = {{"Station Market", "MARKET", {56, kCurbHeight, -95}, 90},
                             {"Station Plaza", "PLAZA", {20, kCurbHeight, -160}, 0},
                             {"Station Northwest", "NORTHWEST", {-150, kCurbHeight, 205.5}, 90}};

// Three metres on along the pavement from the entrance: the head of the stairs.
constexpr double kStairs = 3;

Json Point(const char* name, Json at, Json rotation = Json::array({0, 0, 0})) {
    return {{"name", name}, {"position", std::move(at)}, {"rotation", std::move(rotation)}};
}

// IsMainAction is written only when `main` is true; otherwise the field is left out altogether.
// The caller chooses the direction by the alpha of the two colours: 0 to 1 goes black, 1 to 0
// clears.
Json MetroFade(const char* name, Json from, Json to, bool main) {
    Json fields = {{"StartColor", std::move(from)}, {"EndColor", std::move(to)}, {"TimeOut", 0.6}};
    if (main) fields["IsMainAction"] = true;
    return {{"name", name}, {"components", Json::array({Component("AnimatePanel", fields)})}};
}

// The position is the station's own Camera Point, not a child of the cutscene, so the way in and
// the way out share one viewpoint.
Json CameraHold(const std::string& root) {
    return {{"name", "Camera"},
            {"components", Json::array({Component("CustscenCameraControl", {{"CameraMode", kCutsceneCameraPath},
                                                                           {"CameraPosition", root + "/Camera Point"}})})}};
}

// `steps` holds full paths of objects, not the objects themselves, so each one must also be added
// as a child of the cutscene under the same name.
Json Frame(const char* name, Json steps, double time, bool endMainAction) {
    return {{"Name", name}, {"Scenes", std::move(steps)}, {"Time", time}, {"EndMainAction", endMainAction}};
}

// In: the hero walks to the stairs, the camera watching from the kerb behind him; then the
// picture goes black.
Json EnterCutscene(const std::string& root) {
    const std::string self = root + "/Enter";
    Json walk = {{"name", "Walk In"},
                 {"components", Json::array({Component("CutscenePlayerMoveToPoint", {{"IsMainAction", true},
                                                                                    {"EndPosition", root + "/Stairs"},
                                                                                    {"MoveSpeed", 0.6},
                                                                                    {"DistanceToPoint", 0.8}})})}};
    // The walk carries the main action flag and its frame ends on it. The fade is a frame of its
    // own, so that the picture darkens after the walk and not during it.
    Json frames = Json::array({Frame("Walk in", Json::array({self + "/Walk In", self + "/Camera"}), 8, true),
                               Frame("Fade", Json::array({self + "/Fade Out"}), 3, false)});
    return {{"name", "Enter"},
            {"components", Json::array({Component("CutsceneManager", {{"Scenes", frames}})})},
            {"children", Json::array({walk, CameraHold(root), MetroFade("Fade Out", Json::array({0, 0, 0, 0}), Json::array({0, 0, 0, 1}), false)})}};
}

// Out: from black back to the street, the camera on him at the stairs.
Json ExitCutscene(const std::string& root) {
    const std::string self = root + "/Exit";
    // The fade-in is the main action here, as nobody walks. It starts from the opaque black on
    // which the entry ended, so the two cutscenes join without a flash of the street.
    Json frames = Json::array({Frame("Arrive", Json::array({self + "/Fade In", self + "/Camera"}), 3, true)});
    return {{"name", "Exit"},
            {"components", Json::array({Component("CutsceneManager", {{"Scenes", frames}})})},
            {"children", Json::array({MetroFade("Fade In", Json::array({0, 0, 0, 1}), Json::array({0, 0, 0, 0}), true), CameraHold(root)})}};
}

Json StationObject(const Station& s) {
    const std::string root = std::string("Metro/") + s.name;
    // A pillar with the sign on top, to look at only: nothing to bump into, nothing for the
    // navigation mesh.
    Json pillar = {{"name", "Sign"}, {"position", Json::array({-1.2, 1.5, 0})}, {"scale", Json::array({0.3, 3, 0.3})}, {"components", Cube("Concrete")}};
    Json board = {{"name", "Board"}, {"position", Json::array({-1.2, 3.2, 0})}, {"scale", Json::array({0.2, 0.8, 1.6})}, {"components", Cube("MetroSign")}};
    // The mark and the station point at each other: MainMetro leads back to the station, and the
    // station's MetroMark leads here. The station's button on the panel also sends its click to
    // this object.
    Json mark = {{"name", "Map Mark"},
                 {"components", Json::array({Component("MetroMarkForMiniMap", {{"IconImage", "MapMetro"},
                                                                               {"ArrowImage", "MapArrow"},
                                                                               {"FullMapArrow", false},
                                                                               {"SortLayer", 125},
                                                                               {"MainMetro", root}})})}};
    // Centred at height 1 and 2 high, the box stands on the ground and reaches 2 m from the
    // entrance each way. The stairs at 3 m lie beyond it; even stopping 0.8 m short of them on a
    // straight walk, at 2.2 m, the hero is past its edge.
    Json trigger = Component("BoxCollider", {{"IsTrigger", true}, {"Center", Json::array({0, 1, 0})}, {"Size", Json::array({4, 2, 4})}});
    // The extents are half sizes: the box runs from 1 m behind the entrance to 4 m ahead, so it
    // takes in the stairs.
    Json metro = Component("Metro", {{"EnterPoint", root + "/Enter Point"},
                                     {"MainEnterCutsceneManager", root + "/Enter"},
                                     {"MainExitCutsceneManager", root + "/Exit"},
                                     {"MetroMark", root + "/Map Mark"},
                                     {"DeathBox", {{"center", Json::array({0, 1, 1.5})}, {"extents", Json::array({1.5, 1.5, 2.5})}}}});
    return {{"name", s.name},
            {"position", V(s.position)},
            {"rotation", Json::array({0, s.yaw, 0})},
            {"components", Json::array({trigger, metro})},
            {"children", Json::array({Point("Enter Point", Json::array({0, 0, kStairs})), Point("Stairs", Json::array({0, 0, kStairs})),
                                      Point("Camera Point", Json::array({2.5, 2.2, -2})), pillar, board, mark, EnterCutscene(root),
                                      ExitCutscene(root)})}};
}

// The station panel: a button per station (a tap chooses it, a second rides), and CLOSE.
Json StationPanel() {
    Json children = Json::array({Label("Title", "METRO", Json::array({0, 300}), 60),
                                 Label("Hint", "Tap a station, tap it again to ride", Json::array({0, 220}), 28)});
    // Three stations land at 110, 0 and -110. The loop leaves y at -220, so CLOSE comes at -260,
    // and a station added to the table pushes it further down.
    double y = 110;
    for (const Station& s : kStations) {
        children.push_back(ClickingButton(s.name, s.caption, Json::array({0, y}),
                                          ClickCall(std::string("Metro/") + s.name + "/Map Mark", "MetroMarkForMiniMap", "MarckOnClick")));
        y -= 110;
    }
    // This "Metro" is the scene object that carries the MetroPanel component, not the screen panel
    // of the same name under the canvas.
    children.push_back(ClickingButton("Close", "CLOSE", Json::array({0, y - 40}), ClickCall("Metro", "MetroPanel", "Close")));
    return ScreenPanel("Metro", Json::array({Backdrop(Json::array({0.02, 0.05, 0.12, 0.85}))}), children);
}

// Sets `field` of every component of `type` in the tree of objects.
void SetEverywhere(Json& objects, const char* type, const char* field, const std::string& value) {
    // Walks the whole tree depth first. The field is overwritten where present and created where
    // missing; objects without components or children are passed over.
    for (Json& o : objects) {
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.value("type", "") == type) c["fields"][field] = value;
        if (o.contains("children")) SetEverywhere(o["children"], type, field, value);
    }
}

}  // namespace

void AddMetro(Json& objects, const CityPlan& plan) {
    (void)plan;
    Json stations = Json::array();
    for (const Station& s : kStations) stations.push_back(StationObject(s));
    objects.push_back({{"name", "Metro"},
                       {"components", Json::array({Component("MetroManager", {{"MetroPanel", "Metro"}}),
                                                   Component("MetroPanel", {{"MenuMapSprite", "MapMetro"},
                                                                            {"MetroMapSprite", "MapMetroLine"},
                                                                            {"NormalScale", 20},
                                                                            {"MetroPaneleAnimator", "UI/Canvas/Metro"},
                                                                            {"MenuManager", "UI/Canvas"},
                                                                            {"AnimationSettings", {{"Scale", 2},
                                                                                                   {"StartColor", Json::array({0, 1, 0, 1})},
                                                                                                   {"EndColor", Json::array({1, 1, 1, 1})},
                                                                                                   {"timePerFrame", 2}}}})})},
                       {"children", stations}});
    // Looked up only after the stations are pushed: growing the array may move its elements, and a
    // pointer taken earlier would dangle. Without a canvas the stations stay in the scene, but no
    // panel or button is added.
    Json* canvas = InterfaceCanvas(objects);
    if (!canvas) return;
    (*canvas)["children"].push_back(StationPanel());
    // Shown by a station's trigger, hidden again 7 m away.
    Json button = ClickingButton("MetroButton", "METRO", Json::array({0, -260}), ClickCall("Metro", "MetroManager", "GetInMetro"));
    // Must be set before the loop below, which puts a copy of the button into the game panel.
    button["active"] = false;
    for (Json& panel : (*canvas)["children"])
        if (panel.value("name", "") == "Game") panel["children"].push_back(button);
    SetEverywhere(objects, "PlayerInteractionsManager", "GetInMetroButton", "UI/Canvas/Game/MetroButton");
}

}  // namespace citygen
