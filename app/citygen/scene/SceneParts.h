#pragma once
// The pieces the game scene is written with: a component entry, a coloured cube, a group of
// children, an interface element laid out in its parent and a text label; and the scene's
// parts written in their own files (the control panels and the vehicles to try).

#include <string>

#include <string>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

Json V(const Vec& v);
Json Component(const char* type, Json fields = Json::object());
Json Cube(const char* material);
Json Group(const char* name, Json children);
// Anchors that hold an element at its parent's centre.
inline const Json kCentre = Json::array({0.5, 0.5, 0.5, 0.5});
// An interface element laid out in its parent: between the anchors, `size` more, at `at`.
Json Element(const char* name, Json components, Json anchors = Json::array({0, 0, 1, 1}), Json size = Json::array({0, 0}),
             Json at = Json::array({0, 0}));
Json Label(const char* name, const char* text, Json at, int size = 36);
// A blue 260 x 80 button with a caption, centred at `at`; its click is `["components"][2]`'s
// "OnClick".
Json PushButton(const char* name, const char* caption, Json at);
// A call of `method` on the component `type` of the object at `target`, as a click's list.
Json ClickCall(const std::string& target, const char* type, const char* method);
// An image of one colour filling its element.
Json Backdrop(Json colour);
// A full-screen panel with an animator that a panel manager shows and hides, off at first.
Json ScreenPanel(const char* name, Json components, Json children);
// A push button whose click makes the calls `onClick`.
Json ClickingButton(const char* name, const char* caption, Json at, Json onClick);

// The path of a control under the game's controls ("UI/Canvas/Game/Controls/...").
std::string ControlPath(const std::string& rest);
// A round button in the bottom-right corner that holds the virtual button `name` while it
// is pressed.
Json HeldButton(const char* objectName, const char* name, const std::string& path, double x, double y);
// The gas and brake pedals of a vehicle panel, driving "Vertical" while it is open.
Json Pedals(const std::string& panel);
// A stick in a corner area driving the named axes.
Json Stick(const char* name, const std::string& path, Json anchors, Json size, Json at, const char* axes, const char* horizontal,
           const char* vertical);
// A control panel, hidden unless `active`.
Json Panel(const char* name, Json components, Json children = Json::array(), bool active = false);
// An inactive copy-source the entry copies from the pool: a driving controller of a kind.
Json ControllerPart(const char* name, const char* kind, const char* type = "VehicleController");
// An inactive model-data part with the hero's seat rig.
Json SpecificPart(const char* name, const char* type, bool hasRadio, const Vec& size, const Vec& seat);

// The on-screen control panels under the game interface ("UI/Canvas/Game/Controls").
Json ControlPanels();
// The camera input with its phone preset, under the camera root.
Json CameraInput();
// The entry manager, the vehicles by the hero's spawn and the inactive parts they copy.
Json VehiclesToTry(const StartArea& start);
// A parked vehicle of `kind` at a place: its body and box, the trigger box the hero's sensor
// finds it by, its health, the doors beyond its sides and a jump-out point. `root` is the
// path its own references start from ("Vehicles/<name>" when empty).
Json Vehicle(const char* name, const char* kind, const char* controller, const char* specific, const Place& at, const Vec& size,
             double mass, std::string root = {});
// The vehicle made to drive: a dynamic body on four wheel colliders, the front pair steered.
Json OnFourWheels(Json car, const std::string& root, const Vec& size);
// The point `back` metres behind a place (against its facing) and `up` above it.
Vec BehindPlace(const Place& place, double back, double up);

}  // namespace citygen
