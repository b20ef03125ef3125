// The game scene's on-screen controls and the vehicles to try beside the hero's spawn.
//
// The control panels: the character panel with its walking and flying sub-panels, each with a
// move stick ("Horizontal", "Vertical") bottom left, a look pad ("Horizontal_R",
// "Vertical_R") over the right half, the fire button whose own look pad takes the view while
// it is held ("Aim", "Fire"), and held buttons pressing the named virtual buttons the phone
// preset reads ("Jump", "Sprint", "Fly", "ShootRope", "SuperKick"); the car panel with a
// steering wheel and the motorcycle panel with a steering stick, both with pedals that drive
// "Vertical"; and the get-in and get-out buttons of the entry manager, which stand outside the
// panels so that they stay whatever panel is open.

#include <string>

#include "citygen/vehicles/CityHeavyVehicles.h"
#include "citygen/vehicles/CityTwoWheelers.h"
#include "citygen/vehicles/CityVehicleDamage.h"
#include "citygen/population/CityFigures.h"
#include "citygen/interface/CityMarks.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kControls = "UI/Canvas/Game/Controls";

Json HandlerCall(const std::string& path, const char* method) {
    return Json::array({{{"Target", path}, {"Component", "ButtonHandler"}, {"Method", method}}});
}

Json Caption(const char* text, int size = 24) {
    Json caption = Label("Caption", text, Json::array({0, 0}), size);
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    return caption;
}

// An image that shows a control and catches no pointer (a stick's ring and thumb).
Json Decal(const char* name, double size, double alpha) {
    return Element(name, Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, alpha})}, {"CatchesPointers", false}})}),
                   Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({size, size}));
}

// A look pad's value is the finger's movement as a share of the screen's longer side; the
// camera turns 8 radians for a whole one, so half of it turns about 230 degrees for a swipe
// across the screen.
constexpr double kLookSensitivity = 0.5;

// What walking and flying share: the move stick bottom left, the look pad over the right half
// behind the buttons, and the fire button, whose own look pad steers the view while it aims
// and fires.
Json LookMoveControls(const std::string& panel) {
    Json look = Element("LookPad",
                        Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, 0})}}),
                                     Component("TouchPad", {{"HorizontalAxisName", "Horizontal_R"},
                                                            {"VerticalAxisName", "Vertical_R"},
                                                            {"Sensitivity", kLookSensitivity}})}),
                        Json::array({0.5, 0, 1, 1}));
    const std::string fire = panel + "/Fire";
    Json fireButton = Element("Fire",
                              Json::array({Component("UI.Image", {{"Color", Json::array({0.9, 0.3, 0.2, 0.7})}}),
                                           Json{{"type", "JoyPad"},
                                                {"enabled", false},
                                                {"fields", {{"Thumb", fire + "/Thumb"},
                                                            {"Base", fire + "/Base"},
                                                            {"HorizontalAxisName", "Horizontal_R"},
                                                            {"VerticalAxisName", "Vertical_R"},
                                                            {"PadControlStyle", "Look"},
                                                            {"Multipler", kLookSensitivity}}}},
                                           Component("ButtonHandler"),
                                           Component("LookControlsSwitcher", {{"TouchPad", panel + "/LookPad"},
                                                                              {"JoyPad", fire},
                                                                              {"ButtonHandler", fire}})}),
                              Json::array({1, 0, 1, 0}), Json::array({180, 180}), Json::array({-130, 130}));
    fireButton["children"] = Json::array({Decal("Base", 120, 0), Decal("Thumb", 60, 0), Caption("Fire", 30)});
    return Json::array({look, Stick("MoveStick", panel + "/MoveStick", Json::array({0, 0, 0, 0}), Json::array({420, 420}),
                                    Json::array({230, 230}), "Both", "Horizontal", "Vertical"),
                        fireButton});
}

// The super kick's button: the hero's kick shows it only while a target is in reach.
Json KickButton() {
    Json b = HeldButton("SuperKick", "SuperKick", ControlPath("Character/Walk/SuperKick"), -460, 90);
    b["active"] = false;
    return b;
}

// A vehicle button that calls the entry manager; hidden until the manager shows it.
Json VehicleButton(const char* objectName, const char* method, double x, Json children = Json::array()) {
    Json b = Element(objectName,
                     Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.5, 0.9, 0.9})}}),
                                  Component("UI.Button", {{"OnClick", Json::array({{{"Target", "PlayerInteractionsManager"},
                                                                                    {"Component", "PlayerInteractionsManager"},
                                                                                    {"Method", method}}})}})}),
                     Json::array({1, 0, 1, 0}), Json::array({140, 140}), Json::array({x, 520}));
    b["active"] = false;
    b["children"] = std::move(children);
    return b;
}

}  // namespace

// The parked car made to drive: a dynamic body on four wheel colliders (the front pair
// steered), its hull box on the health object a little above the ground, the model over it.
// The body's origin rests at the ground once the springs carry the car. Its body dents where
// it is rammed (the lower body and cabin are finely cut for it) and each tyre bursts when
// struck going faster than 45 mph.
Json OnFourWheels(Json car, const std::string& root, const Vec& size) {
    const double hullHeight = size.y - 0.4, hullCentre = 0.4 + hullHeight / 2;
    Json& components = car["components"];
    components[0]["fields"]["IsKinematic"] = false;
    components.erase(1);  // the root box: the hull on the health object takes its place
    Json hull = Component("BoxCollider", {{"Size", Json::array({size.x, hullHeight, size.z})}});
    for (Json& child : car["children"]) {
        if (child["name"] == "Health") {
            // The hull is the car's own: what meets it (another car's sensor too) meets a vehicle.
            child["layer"] = "Vehicle";
            child["position"] = Json::array({0, hullCentre, 0});
            child["components"].push_back(hull);
        } else if (child["name"] == "Model") {
            child["position"] = Json::array({0, hullCentre, 0});
            child["scale"] = Json::array({size.x, hullHeight, size.z});
            Json parts = Json::array();
            for (Json& box : child["children"])
                if (box["name"] != "Windows") {
                    box["components"][0]["fields"]["Mesh"] = "GridCube";
                    parts.push_back(root + "/Model/" + box["name"].get<std::string>());
                }
            child["components"] = Json::array({Component("CarBodyParts", {{"meshRenderers", parts}})});
        }
    }
    const double x = size.x / 2 - 0.15, z = size.z / 2 - 0.85;
    auto wheel = [&](const char* name, double wx, double wz) {
        Json tyre = {{"name", "Tyre"},
                     {"children", Json::array({{{"name", "Mesh"},
                                                {"rotation", Json::array({0, 0, 90})},
                                                {"scale", Json::array({0.7, 0.12, 0.7})},
                                                {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                            Component("MeshRenderer", {{"Materials", {"Asphalt"}}})})}}})}};
        const std::string wheelPath = root + "/" + name;
        return Json{{"name", name},
                    {"position", Json::array({wx, 0.42, wz})},
                    {"components", Json::array({Component("WheelCollider", {{"Radius", 0.35}, {"SuspensionDistance", 0.3}}),
                                                Component("SimpleWheelController", {{"WheelModel", wheelPath + "/Tyre"}})})},
                    {"children", Json::array({tyre, TyreTrigger(root, wheelPath, wx < 0 ? -1 : 1)})}};
    };
    for (Json w : {wheel("Wheel FL", -x, z), wheel("Wheel FR", x, z), wheel("Wheel RL", -x, -z), wheel("Wheel RR", x, -z)})
        car["children"].push_back(std::move(w));
    components.push_back(Component("SteeringWheels", {{"Wheels", Json::array({root + "/Wheel FL", root + "/Wheel FR"})}}));
    components.push_back(Component("CarDamage", {{"demolutionRange", 0.8}}));
    components.push_back(Component("SpeedCalculator"));
    return car;
}

namespace {

// The entry points in the order the entry's side rule reads them. A car is entered from the
// driver's door (point 0, on its -x side) and left to the other side by point 1; a motorcycle
// is mounted from whichever side the hero stands, point 0 being the one on its +x side.
Json EnterPoints(const char* kind, const std::string& root) {
    if (std::string(kind) == "DrivableMotorcycle") return Json::array({root + "/Enter Right", root + "/Enter Left"});
    return Json::array({root + "/Enter Left", root + "/Enter Right"});
}

// A vehicle's body of a few boxes in its box's unit space (the model is scaled to the
// vehicle's size): a car's lower body and cabin, a motorcycle's frame, tank, seat and its two
// tyres' silhouettes.
Json BodyBoxes(const char* kind) {
    auto box = [](const char* name, const char* material, const Vec& at, const Vec& size) {
        return Json{{"name", name}, {"layer", "Vehicle"}, {"position", V(at)}, {"scale", V(size)}, {"components", Cube(material)}};
    };
    if (std::string(kind) == "DrivableMotorcycle")
        return Json::array({box("Frame", "Concrete", {0, -0.05, 0}, {0.35, 0.3, 0.75}), box("Tank", "HeroSuit", {0, 0.15, 0.15}, {0.6, 0.2, 0.25}),
                            box("Seat", "Asphalt", {0, 0.12, -0.15}, {0.5, 0.1, 0.3}),
                            box("Front Tyre", "Asphalt", {0, -0.27, 0.36}, {0.2, 0.46, 0.26}),
                            box("Rear Tyre", "Asphalt", {0, -0.27, -0.36}, {0.2, 0.46, 0.26})});
    return Json::array({box("Lower Body", "CarPaint", {0, -0.17, 0}, {1, 0.66, 1}), box("Cabin", "CarPaint", {0, 0.33, -0.08}, {0.88, 0.34, 0.55}),
                        box("Windows", "Glass", {0, 0.33, -0.08}, {0.9, 0.26, 0.5})});
}

}  // namespace

std::string ControlPath(const std::string& rest) { return std::string(kControls) + "/" + rest; }

// The pedals: the gas and the brake drive "Vertical", which the pedal group holds while its
// panel is open.
Json Pedals(const std::string& panel) {
    const std::string pedals = panel + "/Pedals";
    auto pedal = [&](const char* name, const char* down, double x, const float colour[3]) {
        const std::string path = pedals + "/" + name;
        Json b = Element(name,
                         Json::array({Component("UI.Image", {{"Color", Json::array({colour[0], colour[1], colour[2], 0.7})}}),
                                      Component("ButtonOnDown", {{"OnDownEvents", HandlerCall(path, down)}}),
                                      Component("ButtonOnUp", {{"OnUpEvents", HandlerCall(path, "SetAxisNeutralState")}}),
                                      Component("ButtonHandler", {{"Name", "Vertical"}})}),
                         Json::array({1, 0, 1, 0}), Json::array({150, 220}), Json::array({x, 150}));
        b["children"] = Json::array({Caption(name)});
        return b;
    };
    const float gas[3] = {0.3f, 0.8f, 0.3f}, brake[3] = {0.8f, 0.3f, 0.3f};
    Json group = Element("Pedals", Json::array({Component("ControlButtonManager", {{"AxisName", "Vertical"}})}));
    group["children"] = Json::array({pedal("Gas", "SetAxisPositiveState", -110, gas), pedal("Brake", "SetAxisNegativeState", -280, brake)});
    return group;
}


// A round button in the bottom-right corner that holds the virtual button `name` while it
// is pressed.
Json HeldButton(const char* objectName, const char* name, const std::string& path, double x, double y) {
    Json b = Element(objectName,
                     Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, 0.6})}}),
                                  Component("ButtonOnDown", {{"OnDownEvents", HandlerCall(path, "SetDownState")}}),
                                  Component("ButtonOnUp", {{"OnUpEvents", HandlerCall(path, "SetUpState")}}),
                                  Component("ButtonHandler", {{"Name", name}})}),
                     Json::array({1, 0, 1, 0}), Json::array({120, 120}), Json::array({x, y}));
    b["children"] = Json::array({Caption(name)});
    return b;
}

// A stick in a corner area: the finger goes down anywhere in the area, the ring and the thumb
// jump there, and the thumb's offset (up to 100 units) is the axes' value.
Json Stick(const char* name, const std::string& path, Json anchors, Json size, Json at, const char* axes, const char* horizontal,
           const char* vertical) {
    Json stick = Element(name,
                         Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, 0.08})}}),
                                      Component("Joystick", {{"Thumb", path + "/Thumb"},
                                                             {"Base", path + "/Base"},
                                                             {"axesToUse", axes},
                                                             {"horizontalAxisName", horizontal},
                                                             {"verticalAxisName", vertical}})}),
                         std::move(anchors), std::move(size), std::move(at));
    stick["children"] = Json::array({Decal("Base", 200, 0.25), Decal("Thumb", 90, 0.6)});
    return stick;
}

Json Panel(const char* name, Json components, Json children, bool active) {
    Json p = Element(name, std::move(components));
    if (!active) p["active"] = false;
    p["children"] = std::move(children);
    return p;
}

// An inactive copy-source the entry copies from the pool: a driving controller of a kind.
Json ControllerPart(const char* name, const char* kind, const char* type) {
    return {{"name", name}, {"active", false}, {"components", Json::array({Component(type, {{"VehicleType", kind}})})}};
}

// An inactive model-data part with the hero's seat rig (the bones the hero's rig is bent into).
Json SpecificPart(const char* name, const char* type, bool hasRadio, const Vec& size, const Vec& seat) {
    const std::string path = std::string("Vehicle Parts/") + name + "/Player Seat";
    Json hips = {{"name", "mixamorig:Hips"}, {"position", Json::array({0, 0.5, 0})}};
    Json rig = {{"name", "metarig"}, {"children", Json::array({hips})}};
    Json seatObject = {{"name", "Player Seat"}, {"position", V(seat)}, {"children", Json::array({rig})}};
    Json fields = {{"PlayerOnlySkeleton", path},
                   {"PlayerDriverStatusPosition", Json::array({seat.x, seat.y + 0.5, seat.z})},
                   {"MaxLength", size.z},
                   {"MaxHeight", size.y},
                   {"MaxWidth", size.x},
                   {"HasRadio", hasRadio}};
    Json children = Json::array({seatObject});
    // A car seats traffic drivers too: their rigs alive and dead, their hit box on the hips.
    if (std::string(type) == "CarSpecific") {
        const std::string parts = std::string("Vehicle Parts/") + name;
        children.push_back(SeatRig("NPC Seat", seat, false));
        children.push_back(SeatRig("NPC Seat Dead", seat, true));
        fields["Skeleton"] = parts + "/NPC Seat";
        fields["SkeletonDead"] = parts + "/NPC Seat Dead";
        fields["DriverStatusPosition"] = Json::array({0, 0.3, 0});
    }
    return {{"name", name}, {"active", false}, {"components", Json::array({Component(type, fields)})}, {"children", children}};
}

// A parked vehicle of `kind` at a place: its body and box, the trigger box the hero's
// sensor finds it by, its health, the doors 1.5 beyond its sides and a jump-out point.
Json Vehicle(const char* name, const char* kind, const char* controller, const char* specific, const Place& at, const Vec& size,
             double mass, std::string root) {
    if (root.empty()) root = std::string("Vehicles/") + name;
    const double side = size.x / 2 + 0.7;
    auto point = [](const char* pointName, double x, double y) {
        return Json{{"name", pointName}, {"position", Json::array({x, y, 0})}};
    };
    Json box = Component("BoxCollider", {{"Size", V(size)}, {"Center", Json::array({0, size.y / 2, 0})}});
    Json model = {{"name", "Model"},
                  {"layer", "Vehicle"},
                  {"position", Json::array({0, size.y / 2, 0})},
                  {"scale", V(size)},
                  {"children", BodyBoxes(kind)}};
    Json source = {{"name", "Source"},
                   {"layer", "Vehicle"},
                   {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                         {"Size", V(size)},
                                                                         {"Center", Json::array({0, size.y / 2, 0})}}),
                                               Component("VehicleSource")})}};
    // A car smokes, burns and leaves a wreck; other vehicles only take damage.
    Json health = std::string(kind) == "DrivableCar"
                      ? CarHealth(root)
                      : Json{{"name", "Health"}, {"components", Json::array({Component("VehicleStatus")})}};
    Json fields = {{"carName", name},
                   {"VehicleControllerPrefab", std::string("Vehicle Parts/") + controller},
                   {"VehicleSpecificPrefab", std::string("Vehicle Parts/") + specific},
                   {"VehiclePoints", {{"EnterFromPositions", EnterPoints(kind, root)},
                                      {"JumpOutPosition", root + "/Jump Out"}}},
                   {"ExitRightMinDistance", 2},
                   {"ExitLeftMinDistance", 2}};
    return {{"name", name},
            {"layer", "Vehicle"},
            {"position", V(at.position)},
            {"rotation", Json::array({0, at.yaw, 0})},
            {"components", Json::array({Component("Body", {{"Mass", mass}, {"IsKinematic", true}}), box, Component(kind, fields)})},
            {"children", Json::array({model, source, health, point("Enter Left", -side, 0), point("Enter Right", side, 0),
                                      point("Jump Out", -side - 2, 0), VehicleMapMark()})}};
}

Json ControlPanels() {
    auto lookMove = [](const std::string& panel) {
        return Json{{"AimJoystick", panel + "/Fire"}, {"RotatePad", panel + "/LookPad"}, {"MoveJoystick", panel + "/MoveStick"}};
    };
    const std::string walkPath = ControlPath("Character/Walk"), flyPath = ControlPath("Character/Fly");
    Json walkFields = lookMove(walkPath);
    walkFields["ControlsType"] = "Character";
    Json walkChildren = LookMoveControls(walkPath);
    for (Json b : {HeldButton("Jump", "Jump", walkPath + "/Jump", -320, 90), HeldButton("Sprint", "Sprint", walkPath + "/Sprint", -320, 230),
                   HeldButton("Fly", "Fly", walkPath + "/Fly", -130, 330), HeldButton("ShootRope", "ShootRope", walkPath + "/ShootRope", -270, 370),
                   KickButton()})
        walkChildren.push_back(b);
    Json walk = Panel("Walk", Json::array({Component("SubCharacterPanel", walkFields)}), walkChildren, true);
    Json flyFields = lookMove(flyPath);
    flyFields["ControlsType"] = "Character";
    Json flyChildren = LookMoveControls(flyPath);
    for (Json b : {HeldButton("Fly", "Fly", flyPath + "/Fly", -130, 330), HeldButton("Sprint", "Sprint", flyPath + "/Sprint", -320, 230)})
        flyChildren.push_back(b);
    Json fly = Panel("Fly", Json::array({Component("SubCharacterPanel", flyFields)}), flyChildren);
    Json character = Panel("Character",
                           Json::array({Component("Animator"),
                                        Component("SubPanelsController", {{"ControlsType", "Character"},
                                                                          {"ControlPanels", Json::array({walkPath, flyPath})}})}),
                           Json::array({walk, fly}), true);
    // Driving: the wheel (one and a half turns each way) steers the car, a sideways stick the
    // motorcycle; the pedals speed up and brake.
    const std::string carPath = ControlPath("Car");
    Json wheel = Element("Wheel", Json::array({Component("UI.Image", {{"Color", Json::array({1, 1, 1, 0.08})}}),
                                               Component("Wheel", {{"WheelImage", carPath + "/Wheel/Rim"}})}),
                         Json::array({0, 0, 0, 0}), Json::array({300, 300}), Json::array({200, 200}));
    Json rim = Decal("Rim", 260, 0.5);
    rim["children"] = Json::array({Caption("Steer")});
    wheel["children"] = Json::array({rim});
    Json car = Panel("Car", Json::array({Component("Animator"), Component("CarControlPanel", {{"ControlsType", "Car"}})}),
                     Json::array({wheel, Pedals(carPath)}));
    Json badge = Label("Badge", "AD", Json::array({50, 50}), 20);
    badge["active"] = false;
    Json controls = Element("Controls", Json::array({Component("MenuPanelManager", {{"FirstOpen", ControlPath("Character")}}),
                                                     Component("ControlsPanelManager")}));
    Json panels = Json::array({character, car, MotoPanel(), BikePanel()});
    for (Json& p : HeavyVehiclePanels()) panels.push_back(std::move(p));
    controls["children"] = panels;
    for (Json b : {VehicleButton("GetIn", "GetIntoVehicle", -130, Json::array({badge})),
                                        VehicleButton("GetOut", "GetOutFromVehicleButton", -300)})
        controls["children"].push_back(std::move(b));
    return controls;
}

Json CameraInput() {
    return {{"name", "CameraInput"}, {"components", Json::array({Component("ThirdPersonInput"), Component("InputManager")})}};
}

namespace {

// The model of a vehicle's data: the city's cars, traffic and the car to try alike, are of one.
Json OfModel(Json specific, const char* model) {
    specific["components"][0]["fields"]["Name"] = model;
    return specific;
}

}  // namespace

Json VehiclesToTry(const StartArea& start) {
    const Vec carSize{2, 1.5, 4.5};
    Json parts = Group("Vehicle Parts", Json::array({ControllerPart("Car Controller", "Car", "CarController"),
                                                     OfModel(SpecificPart("Car Specific", "CarSpecific", true, carSize, {-0.4, 0.3, 0.2}), "Cervo"),
                                                     {{"name", "Driver Proxy"},
                                                      {"active", false},
                                                      {"components", Json::array({Component("DriverStatus")})}}}));
    Json car = Vehicle("Test Car", "DrivableCar", "Car Controller", "Car Specific", start.car, carSize, 1200);
    Json vehicles = Group("Vehicles", Json::array({OnFourWheels(std::move(car), "Vehicles/Test Car", carSize), Motorcycle(start.motorcycle),
                                                   Bicycle(start.bicycle)}));
    for (Json& part : TwoWheelerParts()) parts["children"].push_back(std::move(part));
    for (Json& part : HeavyVehicleParts()) parts["children"].push_back(std::move(part));
    for (Json& vehicle : HeavyVehicles(start)) vehicles["children"].push_back(std::move(vehicle));
    Json entry = {{"name", "PlayerInteractionsManager"},
                  {"components", Json::array({Component("PlayerInteractionsManager", {{"GetInVehicleButton", ControlPath("GetIn")},
                                                                                      {"GetOutVehicleButton", ControlPath("GetOut")}})})}};
    return Json::array({entry, parts, vehicles});
}

}  // namespace citygen
