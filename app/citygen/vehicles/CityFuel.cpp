#include "citygen/vehicles/CityFuel.h"

#include <cstdint>
#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

const std::string kRoot = "DrivingExtras";

// Layers that block a ramp and that it stands on: props 10 and buildings 12. The ground is
// left out (the clearance sphere, half a metre up with a radius of 2.5, would meet every road
// and pavement ahead; on flat ground the ramp stands at the hero's feet), and so are vehicles,
// which the street by the spawn is lined with. The clearance is a metre to each side: the
// pavements run close along the buildings.
constexpr uint32_t kRampObstacles = (1u << 10) | (1u << 12);

// Under the FREE $ button: RAMP, with the video mark or the number of free ramps.
Json RampButton() {
    Json b = PushButton("RampButton", "RAMP", Json::array({120, -310}));
    b["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", kRoot}, {"Component", "Functionality_Manager"}, {"Method", "SpawnRampBtn"}}});
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({0, 1});
    layout["SizeDelta"] = Json::array({180, 60});
    Json quantity = Label("Quantity", "", Json::array({70, 0}), 24);
    Json icon = Element("QuantityIcon", Json::array(), Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({60, 40}));
    icon["children"] = Json::array({quantity});
    b["children"].push_back(Label("AdIcon", "AD", Json::array({70, 20}), 18));
    b["children"].push_back(icon);
    return b;
}

}  // namespace

Json DrivingExtras() {
    Json blocked = Label("Blocked", "NO ROOM FOR A RAMP AHEAD", Json::array({0, 200}), 36);
    blocked["active"] = false;
    return {{"name", kRoot},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 2}}),
                                        Component("Functionality_Manager", {{"FuelPanelDelay", 60},
                                                                            {"player", "Hero"},
                                                                            {"cam", "GameCamera/Main Camera"},
                                                                            {"rampPrefab", "City/SpeedRamp"},
                                                                            {"obstacleLayers", kRampObstacles},
                                                                            {"checkRadius", 1},
                                                                            {"RampSpawnBlockWarning", kRoot + "/Blocked"},
                                                                            {"RampSpawnBtn", kRoot + "/RampButton"},
                                                                            {"AdIcon", kRoot + "/RampButton/AdIcon"},
                                                                            {"QuantityIcon", kRoot + "/RampButton/QuantityIcon"},
                                                                            {"QuantityText", kRoot + "/RampButton/QuantityIcon/Quantity"}})})},
            {"children", Json::array({RampButton(), blocked})}};
}

std::vector<TemplateFile> RampTemplates() {
    // Its long side lies along its local -x, which the placement turns to point away from the
    // hero: the far end is the high one.
    Json deck = {{"name", "Deck"},
                 {"layer", "SimpleStaticObject"},
                 {"position", Json::array({0, 0.35, 0})},
                 {"rotation", Json::array({0, 0, -10})},
                 {"scale", Json::array({4, 0.3, 3})},
                 {"components", Json::array({Component("BoxCollider"), Component("MeshFilter", {{"Mesh", "Cube"}}),
                                             Component("MeshRenderer", {{"Materials", {"Wood"}}})})}};
    Json ramp = {{"name", "SpeedRamp"},
                 {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                       {"Center", Json::array({0, 1, 0})},
                                                                       {"Size", Json::array({4.5, 2, 3.5})}}),
                                             Component("RampAutoDestroy")})},
                 {"children", Json::array({deck})}};
    return {{"City/SpeedRamp", ramp}};
}

}  // namespace citygen
