#include "citygen/interface/CityMarks.h"

#include <string>
#include <utility>

#include "citygen/scene/CityPlan.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Default 0, Water 4, Terrain 8, SimpleStaticObject 10, ComplexStaticObject 12, BigDynamic 13,
// Vehicle 18: what the map camera sees of the city from above.
constexpr uint32_t kMapCityLayers = (1u << 0) | (1u << 4) | (1u << 8) | (1u << 10) | (1u << 12) | (1u << 13) | (1u << 18);
// Icons lie this high over the map, above the roofs the map camera looks down on.
constexpr double kIconHeight = 120;

Json* Named(Json& objects, const std::string& name) {
    for (Json& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// A map mark on its own child object: its icon, its arrow, its colour and its height.
Json MapMark(const char* icon, Json colour, double sortLayer, bool blink = false, bool active = true) {
    Json fields = {{"IconImage", icon}, {"ArrowImage", "MapArrow"}, {"Color", std::move(colour)}, {"SortLayer", kIconHeight + sortLayer}};
    if (blink) fields["blinkIcon"] = true;
    Json mark = {{"name", "Map Mark"}, {"components", Json::array({Component("MarkForMiniMap", fields)})}};
    if (!active) mark["active"] = false;
    return mark;
}

// The HUD's marks: the checkpoint mark with its distance, pulsing between two blues, and the
// switched-off template the target marks are copied from.
Json MarksPanel() {
    auto view = [](const char* name, const std::string& path, Json colourA, Json colourB) {
        Json fields = {{"m_Rect", path},
                       {"m_Image", path},
                       {"m_CanvasGroup", path},
                       {"m_ColorA", std::move(colourA)},
                       {"m_ColorB", std::move(colourB)},
                       {"m_Curve", Json::array({Json::array({0, 0}), Json::array({0.5, 1}), Json::array({1, 0})})}};
        fields["m_DistanceLabel"] = path + "/Distance";
        Json mark = Element(name,
                            Json::array({Component("UI.Image", {{"CatchesPointers", false}}), Component("UI.CanvasGroup", {{"BlocksPointers", false}}),
                                         Component("UIMarkView", fields)}),
                            Json::array({0, 0, 0, 0}), Json::array({36, 36}));
        Json label = Label("Distance", "", Json::array({0, -34}), 22);
        label["components"][1]["fields"]["CatchesPointers"] = false;
        mark["children"] = Json::array({label});
        return mark;
    };
    Json checkpoint = view("Checkpoint", "HUD/Marks/Checkpoint", Json::array({0.2, 0.6, 1, 1}), Json::array({0.6, 0.9, 1, 1}));
    checkpoint["active"] = false;
    // Target marks keep their kind's colour: a plain view, no pulse.
    const std::string path = "HUD/Marks/Mark Template";
    Json target = Element("Mark Template",
                          Json::array({Component("UI.Image", {{"CatchesPointers", false}}), Component("UI.CanvasGroup", {{"BlocksPointers", false}}),
                                       Component("UIMarkViewBase", {{"m_Rect", path}, {"m_Image", path}, {"m_CanvasGroup", path}})}),
                          Json::array({0, 0, 0, 0}), Json::array({36, 36}));
    target["active"] = false;
    Json marks = Element("Marks", Json::array());
    marks["children"] = Json::array({checkpoint, target});
    return marks;
}

// The kinds of target marks the missions ask for: people to take down, pick-ups, cars to take
// and the race car to get back to.
Json MarkManager() {
    auto kind = [](const char* type, Json colour, double hide) {
        return Json{{"markType", type}, {"color", std::move(colour)}, {"scale", Json::array({1, 1, 1})}, {"offset", Json::array({0, 2.2})},
                    {"hideDistance", hide}};
    };
    Json list = Json::array({kind("Kill", Json::array({1, 0.15, 0.1, 1}), 0), kind("Pickup", Json::array({1, 0.85, 0.1, 1}), 3),
                             kind("Steal", Json::array({0.2, 1, 0.3, 1}), 4), kind("Race", Json::array({0.2, 0.6, 1, 1}), 4)});
    return {{"name", "UIMarkManager"},
            {"components", Json::array({Component("MarkListBase", {{"m_Details", list}}),
                                        Component("UIMarkManager", {{"m_Camera", "GameCamera/Main Camera"},
                                                                    {"m_StaticMark", {{"mark", "HUD/Marks/Checkpoint"}}},
                                                                    {"m_DialogWindow", "UI/Canvas/Dialog"},
                                                                    {"m_MarksData", "UIMarkManager"},
                                                                    {"m_MarkParent", "HUD/Marks"},
                                                                    {"m_DinamicMarkTemplate", "HUD/Marks/Mark Template"}})})}};
}

// The map: its camera over the hero in the top-right corner, the world rectangle of the city a
// metre under the bottom of the ground and the harbour's floor (where the plane lies: nothing
// stands or swims on it), the user mark and the widget.
Json Map() {
    Json camera = {{"name", "Map Camera"},
                   {"position", Json::array({0, 300, 0})},
                   {"rotation", Json::array({90, 0, 0})},
                   {"components", Json::array({Component("Camera", {{"Orthographic", true},
                                                                   {"OrthographicSize", 120},
                                                                   {"Depth", 1},
                                                                   {"ClearFlags", "SolidColor"},
                                                                   {"BackgroundColor", Json::array({0.08, 0.1, 0.14, 1})},
                                                                   {"CullingMask", kMapCityLayers},
                                                                   {"ViewportRect", Json::array({0.75, 0.62, 0.23, 0.36})}})})}};
    Json space = {{"name", "World Space"},
                  {"position", Json::array({0, kGroundBottomY - 1, 0})},
                  {"components", Json::array({Component("UI.RectLayout", {{"SizeDelta", Json::array({2 * kHalfSize, 2 * kHalfSize})}})})}};
    Json userMark = {{"name", "User Mark"}, {"active", false}, {"children", Json::array({MapMark("MapUserMark", Json::array({1, 1, 1, 1}), 6)})}};
    Json map = {{"name", "MiniMap"},
                {"components", Json::array({Component("MiniMap", {{"Target", "Hero"},
                                                                 {"MiniMapCamera", "MiniMap/Map Camera"},
                                                                 {"WorldSpace", "MiniMap/World Space"},
                                                                 {"UserMark", "MiniMap/User Mark"},
                                                                 {"tintColor", Json::array({0.3, 0.35, 0.3, 1})}}),
                                            Component("MapWidget", {{"Map", "MiniMap"}, {"FullMapPanel", "FullMapInterface/Full Map"}})})},
                {"children", Json::array({camera, space, userMark})}};
    return map;
}

// The MAP button on the mini-map opens the full map; the full map's panel takes
// the long press that places the user mark, the taps on marks and the pinch zoom, and CLOSE goes
// back. The canvas scales to the 1920 x 1080 the map's touch offsets count in.
Json MapInterface() {
    auto call = [](const char* method) {
        return Json::array({{{"Target", "MiniMap"}, {"Component", "MapWidget"}, {"Method", method}}});
    };
    // A small MAP button just under the top buttons, over the mini-map's upper edge.
    Json open = PushButton("Open Map", "MAP", Json::array({0, -157}));
    open["components"][0]["fields"]["AnchorMin"] = Json::array({0.865, 1});
    open["components"][0]["fields"]["AnchorMax"] = Json::array({0.865, 1});
    open["components"][0]["fields"]["SizeDelta"] = Json::array({180, 60});
    open["components"][2]["fields"]["OnClick"] = call("OpenFullMap");
    Json close = PushButton("Close", "CLOSE", Json::array({0, -60}));
    close["components"][0]["fields"]["AnchorMin"] = Json::array({0.5, 1});
    close["components"][0]["fields"]["AnchorMax"] = Json::array({0.5, 1});
    close["components"][2]["fields"]["OnClick"] = call("CloseFullMap");
    // A faint veil rather than a clear one: the desktop's mouse look takes clicks on clear screen.
    Json full = Element("Full Map", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0.05})}}),
                                                 Component("TouchPadForUserMark", {{"MainRect", "FullMapInterface/Full Map"}, {"miniMap", "MiniMap"}}),
                                                 Component("ZoomPinch")}));
    full["active"] = false;
    full["children"] = Json::array({close});
    auto canvas = [](const char* name, int order, Json child) {
        return Json{{"name", name},
                    {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", order},
                                                                        {"ScaleWithScreenSize", true},
                                                                        {"ReferenceResolution", Json::array({1920, 1080})},
                                                                        {"MatchWidthOrHeight", 0.5}})})},
                    {"children", Json::array({std::move(child)})}};
    };
    // Both over the controls: the button in a gap between them, the full map while it is open.
    return Json::array({canvas("MapInterface", 6, open), canvas("FullMapInterface", 6, full)});
}

}  // namespace

Json VehicleMapMark() { return MapMark("MapCar", Json::array({1, 0.85, 0.2, 1}), 0); }

void AddMarksAndMap(Json& objects) {
    if (Json* hud = Named(objects, "HUD")) (*hud)["children"].push_back(MarksPanel());
    if (Json* hero = Named(objects, "Hero")) (*hero)["children"].push_back(MapMark("MapHero", Json::array({0.2, 0.9, 1, 1}), 8));
    // Everything but the map layer.
    if (Json* gameCamera = Named(objects, "GameCamera"))
        if (Json* main = Named((*gameCamera)["children"], "Main Camera"))
            for (Json& c : (*main)["components"])
                if (c["type"] == "Camera") c["fields"]["CullingMask"] = ~(1u << kMiniMapLayer);
    // One map mark per mission, child i for the mission whose MMMarkId is i; hidden until it
    // offers itself, then blinking.
    if (Json* events = Named(objects, "GameEventManager")) {
        Json list = {{"name", "MapMarks"}, {"children", Json::array()}};
        for (int i = 0; i < 2; ++i) {
            Json mark = MapMark("MapMission", Json::array({1, 0.3, 0.9, 1}), 4, true, false);
            mark["name"] = "Mission Mark " + std::to_string(i);
            list["children"].push_back(mark);
        }
        (*events)["children"].push_back(list);
        for (Json& c : (*events)["components"])
            if (c["type"] == "GameEventManager") c["fields"]["MapMarksListTransform"] = "GameEventManager/MapMarks";
    }
    objects.push_back(MarkManager());
    objects.push_back(Map());
    for (Json& o : MapInterface()) objects.push_back(std::move(o));
}

}  // namespace citygen
