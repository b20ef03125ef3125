// The heavy vehicles to try, on the plaza across the street from the hero's start.
//
// The tank stands on four wheel colliders a side that drive its tracks; its turret is a body of
// its own on a hinge over the hull, its barrel under it with the muzzle at the end, and its
// launcher fires the rocket template as its shell. The helicopter rests on its hull, its
// blades over it; its guns are a minigun under the nose and a launcher at two pods. The mech
// is moved by its animator ("Mech"): it faces its body's -z, and its walk and turn clips carry
// the body. Each has its panel: a stick, fire buttons and a reload ring; the helicopter's
// climb and sink buttons drive "Vertical_Heli", the mech's quarter-turn buttons hold
// "TurnLeft" and "TurnRight".

#include "citygen/vehicles/CityHeavyVehicles.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Paths to the shared parts are this prefix plus the part's object name. GarageCar searches for
// the same text, slash included, when it repoints a car at its own parts, so the two spellings
// have to stay equal.
constexpr const char* kParts = "Vehicle Parts/";
// These are layer numbers, not masks: each has to be shifted before use, as the helicopter's
// GroundLayerMask does.
constexpr int kTerrainLayer = 8, kSimpleStaticLayer = 10, kComplexStaticLayer = 12;

// The prefix is turned into a std::string first because two char pointers cannot be added. The
// result is a plain path that nothing checks here, so a name must match a part built in
// HeavyVehicleParts letter for letter.
std::string Part(const char* name) { return std::string(kParts) + name; }

// The size goes in as the object's scale, so anything nested under a box would be stretched with
// it. That is why the boxes are kept as leaves, and the tank's Muzzle is a sibling of its Barrel
// and not its child.
Json Box(const char* name, const char* material, const Vec& at, const Vec& size) {
    return {{"name", name}, {"layer", "Vehicle"}, {"position", V(at)}, {"scale", V(size)}, {"components", Cube(material)}};
}

// A point has no components: it is a named spot in its parent's space that other components refer
// to by path, such as a muzzle or a track bone.
Json VehiclePoint(const char* name, const Vec& at) { return {{"name", name}, {"position", V(at)}}; }

// The root's box gives way to a hull box on the health object, and the body is let go.
void HullOnHealth(Json& vehicle, const Vec& hull, double hullCentre, Json material = nullptr) {
    // The components are reached by position: the body has to be at 0 and the root's box at 1 when
    // the vehicle comes in, so this runs before anything else reorders the list.
    Json& components = vehicle["components"];
    components[0]["fields"]["IsKinematic"] = false;
    // Removing the box moves what follows it down one place. Tank, Helicopter and Mech rely on
    // this when they fill components[1]["fields"] as the driving component; without the erase they
    // would write their fields into the box.
    components.erase(1);
    // The new collider goes on the child named Health. If a vehicle had no such child, the loop
    // would add nothing and the vehicle would be left without the box removed above.
    for (Json& child : vehicle["children"]) {
        if (child["name"] == "Health") {
            // The box gets no centre of its own, so its height comes from moving the Health
            // object. For the tank, a centre of 1.05 and a height of 1.1 put the hull from 0.5 to
            // 1.6, clear of the ground so that the wheels carry it.
            child["position"] = Json::array({0, hullCentre, 0});
            Json box = Component("BoxCollider", {{"Size", V(hull)}});
            // A null material means the field is left out altogether; the tank and the helicopter
            // take that path, and the mech passes a frictionless one.
            if (!material.is_null()) box["fields"]["Material"] = material;
            child["components"].push_back(box);
        }
    }
}

// Replaces the stock body with the given boxes. The list is moved into the child named Model, so
// the vehicle is expected to have exactly one: a second match would receive a moved-from value.
void SetModel(Json& vehicle, Json children) {
    for (Json& child : vehicle["children"]) {
        if (child["name"] == "Model") {
            // The boxes are measured in metres from the vehicle's root. A scale left on Model
            // would stretch them, and an offset would lift them, so the scale is dropped here and
            // the position zeroed below.
            child.erase("scale");
            child["position"] = Json::array({0, 0, 0});
            child["children"] = std::move(children);
        }
    }
}

// --- the tank -----------------------------------------------------------------------------

constexpr double kTankWheelX = 1.5, kTankWheelY = 0.55;
// Front to back, 1.4 apart. The wheel loop in Tank counts to four by itself, so a change in the
// number of entries has to be made there too.
constexpr double kTankWheelZ[4] = {2.1, 0.7, -0.7, -2.1};

// Builds the stock vehicle, swaps its hull and model, adds the wheels, tracks and turret as
// children, and last fills the driving component with paths to them. The paths are plain text, so
// renaming a child means changing its path as well.
Json Tank(const Place& at) {
    // HeavyVehicleParts repeats these three numbers for "Tank Specific"; keep the two in step.
    const Vec size{3.4, 2.6, 6.6};
    // The path holds as long as the last part equals the name given to Vehicle below and the tank
    // is placed under an object called "Vehicles".
    const std::string root = "Vehicles/Test Tank";
    Json tank = Vehicle("Test Tank", "DrivableTank", "Tank Controller", "Tank Specific", at, size, 6000);
    HullOnHealth(tank, {3.4, 1.1, 6.4}, 1.05);
    SetModel(tank, Json::array({Box("Hull", "Concrete", {0, 1.05, 0}, {3.2, 1.1, 6.4}),
                                Box("Glacis", "Concrete", {0, 1.3, 3.1}, {3.0, 0.6, 0.6})}));
    // Index 0 is the left side and 1 the right. Within a side the three lists run in parallel:
    // entry i of each belongs to the same wheel, because they are filled together at the end of
    // each pass.
    Json wheels[2] = {Json::array(), Json::array()}, colliders[2] = {Json::array(), Json::array()},
         bones[2] = {Json::array(), Json::array()};
    for (int side = 0; side < 2; ++side) {
        const char* s = side == 0 ? "L" : "R";
        const double x = side == 0 ? -kTankWheelX : kTankWheelX;
        for (int i = 0; i < 4; ++i) {
            // Gives "Wheel L0" to "Wheel L3" and "Wheel R0" to "Wheel R3", 0 being the front. The
            // names have to be unique among the tank's children, since the wheels are referred to
            // by path.
            const std::string wheel = std::string("Wheel ") + s + std::to_string(i);
            tank["children"].push_back(
                {{"name", wheel},
                 {"position", Json::array({x, kTankWheelY, kTankWheelZ[i]})},
                 {"components",
                  Json::array({Component("WheelCollider", {{"Radius", 0.45},
                                                           {"SuspensionDistance", 0.25},
                                                           {"Mass", 60},
                                                           {"SuspensionSpring", {{"Spring", 120000}, {"Damper", 12000}, {"TargetPosition", 0.5}}},
                                                           // Tracks skid sideways as the tank turns on the spot.
                                                           {"SidewaysFriction", {{"ExtremumSlip", 0.2}, {"ExtremumValue", 0.35},
                                                                                 {"AsymptoteSlip", 0.5}, {"AsymptoteValue", 0.25},
                                                                                 {"Stiffness", 1}}}})})}});
            // The model starts 0.25 under the collider's centre, at 0.30, which is where the wheel
            // hangs with its suspension fully let out. The quarter turn that lays the cylinder's
            // axis across the tank is on the inner Mesh, so the outer object keeps a plain
            // rotation. Its 0.9 across is twice the collider's 0.45 radius.
            Json model = {{"name", wheel + " Model"},
                          {"position", Json::array({x, kTankWheelY - 0.25, kTankWheelZ[i]})},
                          {"children", Json::array({{{"name", "Mesh"},
                                                     {"rotation", Json::array({0, 0, 90})},
                                                     {"scale", Json::array({0.9, 0.3, 0.9})},
                                                     {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                                                                 Component("MeshRenderer", {{"Materials", {"Asphalt"}}})})}}})}};
            tank["children"].push_back(model);
            // The joined string is a temporary that lives until the end of this statement, long
            // enough for VehiclePoint to copy the name into the Json. The bone lies at 0.55 - 0.6
            // = -0.05, just under the root's level.
            Json bone = VehiclePoint((wheel + " Track").c_str(), {x, kTankWheelY - 0.6, kTankWheelZ[i]});
            tank["children"].push_back(bone);
            colliders[side].push_back(root + "/" + wheel);
            wheels[side].push_back(root + "/" + wheel + " Model");
            bones[side].push_back(root + "/" + wheel + " Track");
        }
        // One solid block stands for the whole track of a side. Its name is spelled out, unlike
        // the wheels' L and R, and the TrackObject paths below use that spelling.
        Json track = Box(side == 0 ? "Track Left" : "Track Right", "Asphalt", {x, 0.5, 0}, {0.6, 0.9, 6.2});
        tank["children"].push_back(track);
    }
    // The turret: a body of its own on a hinge about the hull's up axis.
    Json barrel = {{"name", "MainGun"},
                   {"position", Json::array({0, 0.1, 1.1})},
                   {"children", Json::array({Box("Barrel", "Asphalt", {0, 0, 1.5}, {0.25, 0.25, 3.0}), VehiclePoint("Muzzle", {0, 0, 3.1})})}};
    // The turret's box is 0.8 high about 2.05, so its underside is at 1.65, five centimetres above
    // the hull's top at 1.6; lowering it would make the two colliders overlap. The hinge needs the
    // Body on the same object, and its axis is the up axis, so the turret can turn but not tip.
    Json tower = {{"name", "Tower"},
                  {"layer", "Vehicle"},
                  {"position", Json::array({0, 2.05, -0.3})},
                  {"components", Json::array({Component("Body", {{"Mass", 600}, {"AngularDrag", 2}}),
                                              Component("BoxCollider", {{"Size", Json::array({2.3, 0.8, 2.6})}}),
                                              Component("HingeJoint", {{"ConnectedBody", root}, {"Axis", Json::array({0, 1, 0})}})})},
                  {"children", Json::array({Box("Turret", "HeroSuit", {0, 0, 0}, {2.3, 0.8, 2.6}), barrel})}};
    tank["children"].push_back(tower);
    // Index 1 is the driving component because HullOnHealth has taken the root's box out. The
    // reference stays good since nothing is added to the components after this.
    Json& fields = tank["components"][1]["fields"];
    // The gun is not a child of the tank: it is one of the shared parts that HeavyVehicleParts
    // builds, found by name.
    fields["GunController"] = Part("Tank Gun");
    // The Transform lists name the visible wheel models and the Collider lists the physical
    // wheels; swapping them would still give valid paths, but to objects of the wrong kind.
    fields["WheelTransformLeft"] = wheels[0];
    fields["WheelTransformsRight"] = wheels[1];
    fields["WheelCollidersLeft"] = colliders[0];
    fields["WheelCollidersRight"] = colliders[1];
    fields["TrackBoneTransformsLeft"] = bones[0];
    fields["TrackBoneTransformsRight"] = bones[1];
    fields["TrackObjectLeft"] = root + "/Track Left";
    fields["TrackObjectRight"] = root + "/Track Right";
    fields["Tower"] = root + "/Tower";
    fields["MainGun"] = root + "/Tower/MainGun";
    // The muzzle is a tenth of a metre past the barrel's end (3.1 against 1.5 + 3.0 / 2 = 3.0).
    // Added up through the turret and gun it lies at 2.15 high and -0.3 + 1.1 + 3.1 = 3.9 ahead of
    // the tank's root.
    fields["MainGunOut"] = root + "/Tower/MainGun/Muzzle";
    fields["MaxSpeed"] = 60;
    fields["ExitRightMinDistance"] = 2.5;
    fields["ExitLeftMinDistance"] = 2.5;
    return tank;
}

// The tank's shell: the rocket template flying fast and flat.
Json Launcher(const char* name, double damage, double reload, double speed, const char* projectile) {
    // Used for the launchers of all three vehicles. A cartridge holds a single round and the
    // ammunition has no end, so each shot empties it and the reload time counts after every shot.
    // The name serves both as the object's, which paths look up, and as the weapon's.
    return {{"name", name},
            {"active", false},
            {"components", Json::array({Component("RangeWeaponProjectile", {{"Name", name},
                                                                            {"AttackDistance", 200},
                                                                            {"Damage", damage},
                                                                            {"WeaponDamageType", "Explosion"},
                                                                            {"AttackDelay", 0.5},
                                                                            {"RangedWeaponType", "RocketLauncher"},
                                                                            {"ShotSfx", "Gun"},
                                                                            {"RechargeDelay", reload},
                                                                            {"IsFiniteAmmo", false},
                                                                            {"AmmoCartridgeCapacity", 1},
                                                                            {"ammoInCartridgeCount", 1},
                                                                            {"ShootAlarmRange", 30},
                                                                            {"Projectile", projectile},
                                                                            {"ProjectileSpeedRate", speed}})})}};
}

// The delay between shots sets the rate: the helicopter's 0.08 gives 12.5 shots a second, or 100
// damage a second at 8 a shot. The cartridge is so large that reloading hardly comes up: 100000
// rounds at that rate last 8000 seconds.
Json Gun(const char* name, double damage, double delay, const char* sfx, const char* kind) {
    return {{"name", name},
            {"active", false},
            {"components", Json::array({Component("RangedWeapon", {{"Name", name},
                                                                   {"AttackDistance", 150},
                                                                   {"Damage", damage},
                                                                   {"AttackDelay", delay},
                                                                   {"RangedWeaponType", kind},
                                                                   {"ShotSfx", sfx},
                                                                   {"ScatterAngle", 1},
                                                                   {"IsFiniteAmmo", false},
                                                                   {"AmmoCartridgeCapacity", 100000},
                                                                   {"ammoInCartridgeCount", 100000},
                                                                   {"Tracer", "Effects/Tracer"}})})}};
}

// --- the helicopter -----------------------------------------------------------------------

Json Helicopter(const Place& at) {
    // Repeated in HeavyVehicleParts for "Helicopter Specific"; change both together.
    const Vec size{3.2, 3.0, 10.0};
    const std::string root = "Vehicles/Test Helicopter";
    Json heli = Vehicle("Test Helicopter", "DrivableHelicopter", "Helicopter Controller", "Helicopter Specific", at, size, 1500);
    // The box is 2.2 high about a centre of 1.1, so it reaches down to exactly 0 and the
    // helicopter stands on it, having no wheels. Changing the height means changing the centre to
    // half of it.
    HullOnHealth(heli, {2.6, 2.2, 9.0}, 1.1);
    SetModel(heli, Json::array({Box("Cabin", "CarPaint", {0, 1.3, 1.2}, {2.6, 2.2, 4.2}), Box("Windows", "Glass", {0, 1.6, 3.2}, {2.4, 1.2, 0.4}),
                                Box("Tail", "CarPaint", {0, 1.6, -2.8}, {0.6, 0.6, 4.4}), Box("Skid Left", "Asphalt", {-1.2, 0.08, 1}, {0.15, 0.15, 4.5}),
                                Box("Skid Right", "Asphalt", {1.2, 0.08, 1}, {0.15, 0.15, 4.5})}));
    // Two crossed bars share one parent whose origin is the mast, so turning that parent spins
    // both. At 2.7 it passes above the cabin, whose top is at 1.3 + 1.1 = 2.4.
    heli["children"].push_back({{"name", "BigBlade"},
                                {"position", Json::array({0, 2.7, 1})},
                                {"children", Json::array({Box("Blades", "Asphalt", {0, 0, 0}, {11, 0.08, 0.4}),
                                                          Box("Blades Across", "Asphalt", {0, 0, 0}, {0.4, 0.08, 11})})}});
    // The tail rotor is thin along x and stands 0.4 to the side, past the tail's half width of
    // 0.3, so that it turns about x without cutting into the tail.
    heli["children"].push_back({{"name", "SmallBlade"},
                                {"position", Json::array({0.4, 1.8, -4.8})},
                                {"children", Json::array({Box("Blades", "Asphalt", {0, 0, 0}, {0.06, 1.8, 0.25})})}});
    heli["children"].push_back(VehiclePoint("Minigun", {0, 0.3, 3.6}));
    heli["children"].push_back(VehiclePoint("Pod Left", {-1.7, 0.6, 0.8}));
    heli["children"].push_back(VehiclePoint("Pod Right", {1.7, 0.6, 0.8}));
    heli["children"].push_back({{"name", "Rotor Sound"}, {"components", Json::array({Component("AudioSource", {{"Loop", true}})})}});
    Json& fields = heli["components"][1]["fields"];
    fields["GunController"] = Part("Helicopter Guns");
    fields["MinigunPoint"] = root + "/Minigun";
    // A list, unlike the single minigun point, since there are two pods. Their x of 1.7 to either
    // side is outside the hull box's half width of 1.3, so rockets start clear of it.
    fields["RocketsPoints"] = Json::array({root + "/Pod Left", root + "/Pod Right"});
    fields["BigBlade"] = root + "/BigBlade";
    fields["SmallBlade"] = root + "/SmallBlade";
    fields["ExitRightMinDistance"] = 2.5;
    fields["ExitLeftMinDistance"] = 2.5;
    return heli;
}

// --- the mech -----------------------------------------------------------------------------

Json Mech(const Place& at) {
    // Repeated in HeavyVehicleParts for "Mech Specific"; change both together.
    const Vec size{3.0, 5.0, 3.0};
    const std::string root = "Vehicles/Test Mech";
    Json mech = Vehicle("Test Mech", "DrivableMech", "Mech Controller", "Mech Specific", at, size, 5000);
    // Its feet slide on the ground: the animator alone moves it.
    HullOnHealth(mech, {2.6, 4.4, 2.6}, 2.2, {{"DynamicFriction", 0}, {"StaticFriction", 0}, {"FrictionCombine", "Minimum"}});
    // It faces its body's -z: the cockpit's window and the guns point that way.
    SetModel(mech, Json::array({Box("Leg Left", "Asphalt", {-0.9, 1.0, 0}, {0.6, 2.0, 0.8}), Box("Leg Right", "Asphalt", {0.9, 1.0, 0}, {0.6, 2.0, 0.8}),
                                Box("Body", "HeroSuit", {0, 3.2, 0}, {2.6, 2.4, 2.4}), Box("Window", "Glass", {0, 3.6, -1.21}, {1.6, 0.6, 0.05})}));
    // The laser points and the pod hang under Torso, so they follow when it is turned. Their z is
    // negative because that is the mech's front. The pod's muzzle ends up 3.4 + 1.5 = 4.9 high,
    // above the hull box's top at 4.4.
    Json torso = {{"name", "Torso"},
                  {"position", Json::array({0, 3.4, 0})},
                  {"children", Json::array({VehiclePoint("Laser Left", {-1.6, 0, -1.4}), VehiclePoint("Laser Right", {1.6, 0, -1.4}),
                                            {{"name", "Pod"},
                                             {"position", Json::array({0, 1.5, 0})},
                                             {"children", Json::array({Box("Launcher", "Concrete", {0, 0, -0.3}, {0.8, 0.5, 1.2}),
                                                                       VehiclePoint("Muzzle", {0, 0, -1.0})})}}})}};
    mech["children"].push_back(torso);
    Json& components = mech["components"];
    // Added at the end so that the driving component keeps its place at index 1. AnimatePhysics
    // makes the animator step with the physics, which matters here because the clips move a
    // physical body.
    components.push_back(Component("Animator", {{"Controller", "Mech"}, {"UpdateMode", "AnimatePhysics"}}));
    components.push_back(Component("MechAnimationController"));
    // Taken after the two additions above on purpose: adding to a Json array can move its elements
    // in memory, and a reference taken earlier would then dangle.
    Json& fields = components[1]["fields"];
    fields["GunControllerPrefab"] = Part("Mech Guns");
    fields["LasergunPoint1"] = root + "/Torso/Laser Left";
    fields["LasergunPoint2"] = root + "/Torso/Laser Right";
    fields["LauncherPoint1"] = root + "/Torso/Pod/Muzzle";
    fields["rotatedPart"] = root + "/Torso";
    fields["ExitRightMinDistance"] = 2.5;
    fields["ExitLeftMinDistance"] = 2.5;
    return mech;
}

}  // namespace

// Builds the shared objects that the vehicles and the guns name through Part and through the
// controller and specific names given to Vehicle. They refer to each other by name, so their order
// in the returned list does not matter to those paths, but each name does.
Json HeavyVehicleParts() {
    Json tankController = ControllerPart("Tank Controller", "Tank", "TankController");
    // update adds these keys to those ControllerPart has set, or overwrites them, and leaves the
    // rest; assigning a new object would lose the others.
    tankController["components"][0]["fields"].update({{"EngineTorque", 1500}, {"BrakeTorque", 1500}, {"TrackOffset", 0.05}});
    // The gun controller names its launcher by path, and both are switched off here, as the other
    // guns and launchers are.
    Json tankGun = {{"name", "Tank Gun"},
                    {"active", false},
                    {"components", Json::array({Component("TankGunController", {{"LauncherPrefab", Part("Tank Launcher")},
                                                                                {"FirekickForce", 1},
                                                                                {"RotationTorque", 3000}})})}};
    Json flight = ControllerPart("Helicopter Controller", "Copter", "HelicopterController");
    // Each layer number becomes one bit: 256 + 1024 + 4096 = 5376. Terrain, simple and complex
    // static objects count as ground; the "Vehicle" layer is not named here.
    flight["components"][0]["fields"]["GroundLayerMask"] = (1 << kTerrainLayer) | (1 << kSimpleStaticLayer) | (1 << kComplexStaticLayer);
    Json heliSpecific = SpecificPart("Helicopter Specific", "HelicopterSpecific", false, {3.2, 3.0, 10.0}, {-0.5, 0.6, 1.5});
    heliSpecific["components"][0]["fields"]["GetOutAnimationTime"] = 1;
    Json heliGuns = {{"name", "Helicopter Guns"},
                     {"active", false},
                     {"components", Json::array({Component("AudioSource"),
                                                 Component("HelicopterGunController", {{"MinigunPrefab", Part("Helicopter Minigun")},
                                                                                       {"LauncherPrefab", Part("Helicopter Launcher")}})})}};
    Json mechController = ControllerPart("Mech Controller", "Mech", "MechBigfootController");
    // Putting the sound source first moves the controller from index 0 to 1, which is why the next
    // line writes to [1]. The two lines have to stay in this order.
    mechController["components"].insert(mechController["components"].begin(), Component("AudioSource"));
    // The path leads back to this same object, where the sound source was just added.
    mechController["components"][1]["fields"]["EngineAudioSource"] = Part("Mech Controller");
    Json mechGuns = {{"name", "Mech Guns"},
                     {"active", false},
                     {"components", Json::array({Component("AudioSource"),
                                                 Component("MechGunController", {{"LimitedShotDirections", true},
                                                                                 {"RangedWeaponPrefab", Part("Mech Laser")},
                                                                                 {"LauncherPrefab", Part("Mech Launcher")}})})}};
    // The launchers' numbers are damage, reload time and projectile speed. The tank's is slow and
    // strong (120 every 2 seconds, at speed 80), the helicopter's weaker with a short reload (60
    // and 0.3). They share the rocket template, so an edit to that template reaches all three.
    return Json::array({tankController, SpecificPart("Tank Specific", "VehicleSpecific", false, {3.4, 2.6, 6.6}, {0, 1.2, 0}),
                        tankGun, Launcher("Tank Launcher", 120, 2, 80, "Combat/Rocket"), flight, heliSpecific, heliGuns,
                        Gun("Helicopter Minigun", 8, 0.08, "Gun", "Minigun"), Launcher("Helicopter Launcher", 60, 0.3, 50, "Combat/Rocket"),
                        mechController, SpecificPart("Mech Specific", "VehicleSpecific", false, {3.0, 5.0, 3.0}, {0, 3.2, 0}),
                        mechGuns, Gun("Mech Laser", 20, 0.3, "Laser", "Lasergun"), Launcher("Mech Launcher", 80, 1.5, 40, "Combat/Rocket")});
}

// Each vehicle's own references begin with "Vehicles/", so the caller has to put this list
// directly under an object of that name.
Json HeavyVehicles(const StartArea& start) { return Json::array({Tank(start.tank), Helicopter(start.helicopter), Mech(start.mech)}); }

// --- the panels ---------------------------------------------------------------------------

namespace {

Json ReloadRing(const std::string& panel) {
    (void)panel;
    // The ring has the same offset as the Fire button and lies around it. It lets touches through,
    // as otherwise it could take presses meant for the button, and it starts full, as with a
    // loaded weapon.
    return Element("Reload", Json::array({Component("UI.Image", {{"Color", Json::array({1, 0.8, 0.2, 0.8})},
                                                                 {"Type", "Filled"},
                                                                 {"FillMethod", "Radial360"},
                                                                 {"FillAmount", 1},
                                                                 {"CatchesPointers", false}})}),
                   Json::array({1, 0, 1, 0}), Json::array({210, 210}), Json::array({-130, 130}));
}

// The stick's object name and the end of its path have to agree. The three panels drive the same
// two axes, so the helicopter's climb needs an axis of its own.
Json DriveStick(const std::string& panel) {
    return Stick("MoveStick", panel + "/MoveStick", Json::array({0, 0, 0, 0}), Json::array({420, 420}), Json::array({230, 230}), "Both",
                 "Horizontal", "Vertical");
}

}  // namespace

Json HeavyVehiclePanels() {
    // These names tie three things together: the panel here, its ControlsType, and the second
    // argument of ControllerPart in HeavyVehicleParts. The helicopter is "Copter" in each of them.
    const std::string tank = ControlPath("Tank"), copter = ControlPath("Copter"), mech = ControlPath("Mech");
    Json tankPanel = Panel("Tank",
                           Json::array({Component("Animator"), Component("TankControlPanel", {{"ControlsType", "Tank"},
                                                                                              {"Joysticks", Json::array({tank + "/MoveStick"})},
                                                                                              {"ReloadIndicator", tank + "/Reload"}})}),
                           Json::array({DriveStick(tank), ReloadRing(tank), HeldButton("Fire", "Fire", tank + "/Fire", -130, 130)}));
    // Climb and sink: the two buttons drive "Vertical_Heli", held by their group while the
    // panel is open.
    auto climbButton = [&](const char* name, const char* down, double y) {
        // The buttons sit one level deeper than the others, under the Climb group, and the path
        // has to include it.
        const std::string path = copter + "/Climb/" + name;
        Json b = HeldButton(name, "Vertical_Heli", path, -500, y);
        // HeldButton's events are kept, with just their methods changed: pressing pushes the axis
        // up or down, and letting go returns it to neutral. Without the second change the release
        // would not call the neutral method. Both are reached by position, so they depend on the
        // order of components HeldButton gives.
        b["components"][2]["fields"]["OnDownEvents"][0]["Method"] = down;
        b["components"][3]["fields"]["OnUpEvents"][0]["Method"] = "SetAxisNeutralState";
        // The caption is the second component of the button's first child. It is set to "Up" or
        // "Down", as both buttons were made with the axis name.
        b["children"][0]["components"][1]["fields"]["Text"] = name;
        return b;
    };
    // The group carries the manager for the axis, so its AxisName has to be the same text the
    // buttons are given.
    Json climb = Element("Climb", Json::array({Component("ControlButtonManager", {{"AxisName", "Vertical_Heli"}})}));
    climb["children"] = Json::array({climbButton("Up", "SetAxisPositiveState", 330), climbButton("Down", "SetAxisNegativeState", 150)});
    Json copterPanel = Panel("Copter",
                             Json::array({Component("Animator"), Component("HelicopterControlPanel", {{"ControlsType", "Copter"},
                                                                                                      {"MoveJoystick", copter + "/MoveStick"},
                                                                                                      {"ReloadIndicator", copter + "/Reload"}})}),
                             Json::array({DriveStick(copter), ReloadRing(copter), climb, HeldButton("Fire", "Fire", copter + "/Fire", -130, 130),
                                          HeldButton("Fire2", "Fire2", copter + "/Fire2", -320, 130)}));
    // Both offsets are counted leftwards from the right edge, so -500 puts the left-turn button to
    // the left of the right-turn one at -320.
    Json right = HeldButton("RotateRight", "TurnRight", mech + "/RotateRight", -320, 330);
    Json left = HeldButton("RotateLeft", "TurnLeft", mech + "/RotateLeft", -500, 330);
    // They start switched off, and the panel component is given their paths. The flags have to be
    // set before the panel is built, because the list there copies both objects and a later change
    // would not reach the copies.
    right["active"] = false;
    left["active"] = false;
    Json mechPanel = Panel("Mech",
                           Json::array({Component("Animator"), Component("MechControlPanel", {{"ControlsType", "Mech"},
                                                                                              {"MoveJoystick", mech + "/MoveStick"},
                                                                                              {"ReloadIndicator", mech + "/Reload"},
                                                                                              {"RotateRight", mech + "/RotateRight"},
                                                                                              {"RotateLeft", mech + "/RotateLeft"},
                                                                                              {"isBigFoot", true}})}),
                           Json::array({DriveStick(mech), ReloadRing(mech), HeldButton("Fire", "Fire", mech + "/Fire", -130, 130),
                                        HeldButton("Fire2", "Fire2", mech + "/Fire2", -320, 130), right, left}));
    return Json::array({tankPanel, copterPanel, mechPanel});
}

}  // namespace citygen
