/*
 * Builds the JSON for a pedestrian's status component, its water sensor child and the ragdoll
 * template the status names. The ragdoll is assembled from the inside out: each bone takes its
 * finished child bones as an argument, so head and limbs are made before the chest and hips that
 * hold them. Bones are tied together twice, by nesting and by joints that refer to string ids, and
 * the two must agree. The status finds its sensor by path and its ragdoll by template name.
 */
#include "citygen/population/CityNpcBodies.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Both the template's name and the status's "Ragdoll" value, so the two cannot drift apart.
constexpr const char* kRagdoll = "City/PedestrianRagdoll";

// A bone of the ragdoll at `at` in its parent: a body of `mass`, its collider, a joint to the
// bone `joinedTo` (none for the hips) and a shape in `material`.
Json Bone(const char* name, const char* id, Vec at, double mass, Json collider, const char* joinedTo, Json shape,
          Json children = Json::array()) {
    Json components = Json::array({Component("Body", {{"Mass", mass}, {"Drag", 0.1}, {"AngularDrag", 0.5}}), std::move(collider)});
    // The joint's anchor is the bone's own origin, so a bone turns about the point where it is
    // placed in its parent. `joinedTo` must be the id of another bone, here the parent's.
    if (joinedTo)
        components.push_back(Component("CharacterJoint", {{"ConnectedBody", std::string("#") + joinedTo},
                                                          {"Anchor", Json::array({0, 0, 0})},
                                                          {"Axis", Json::array({1, 0, 0})},
                                                          {"LowTwistLimit", -30},
                                                          {"HighTwistLimit", 30},
                                                          {"Swing1Limit", 30},
                                                          {"Swing2Limit", 30}}));
    children.insert(children.begin(), std::move(shape));
    return {{"name", name}, {"id", id}, {"layer", "SmallDynamic"}, {"position", V(at)}, {"components", std::move(components)},
            {"children", std::move(children)}};
}

// The scale sits on this separate child, not on the bone, so that bones nested under the bone are
// not stretched with it.
Json Shape(const char* mesh, const char* material, Vec at, Vec scale) {
    return {{"name", "Shape"},
            {"layer", "SmallDynamic"},
            {"position", V(at)},
            {"scale", V(scale)},
            {"components", Json::array({Component("MeshFilter", {{"Mesh", mesh}}), Component("MeshRenderer", {{"Materials", {material}}})})}};
}

Json Capsule(double height, double radius, Vec centre) {
    return Component("CapsuleCollider", {{"Radius", radius}, {"Height", height}, {"Center", V(centre)}});
}

// Arms and legs hang down from their joint; the unit capsule is 2 long.
Json Limb(const char* name, const char* id, Vec at, double length, double radius, const char* joinedTo, const char* material,
          double mass, Json children = Json::array()) {
    // Collider and shape are both centred half a length below the joint. An upper arm of 0.58 has
    // its centre at -0.29 and a y scale of 0.29, so it reaches from 0 to -0.58.
    return Bone(name, id, at, mass, Capsule(length, radius, {0, -length / 2, 0}), joinedTo,
                Shape("Capsule", material, {0, -length / 2, 0}, {radius * 2, length / 2, radius * 2}), std::move(children));
}

// The ragdoll's root lies where the living figure's hips are: its hips at the root, the feet a
// metre below.
Json PedestrianRagdoll() {
    Json head = Bone("head", "rd-head", {0, 0.62, 0}, 5, Component("SphereCollider", {{"Radius", 0.13}, {"Center", Json::array({0, 0.12, 0})}}),
                     "rd-chest", Shape("Sphere", "Skin", {0, 0.12, 0}, {0.24, 0.27, 0.25}));
    // The box spans 0.02 to 0.58 above the chest's origin; the head's joint at 0.62 lies just over
    // it, the arms' at 0.52 beside its upper end.
    Json chest = Bone("chest", "rd-chest", {0, 0.05, 0}, 10,
                      Component("BoxCollider", {{"Size", Json::array({0.42, 0.56, 0.24})}, {"Center", Json::array({0, 0.3, 0})}}), "rd-hips",
                      Shape("Cube", "PedestrianCoat", {0, 0.3, 0}, {0.42, 0.56, 0.24}),
                      Json::array({head, Limb("upper_arm.L", "rd-arm-l", {-0.27, 0.52, 0}, 0.58, 0.06, "rd-chest", "PedestrianCoat", 3),
                                   Limb("upper_arm.R", "rd-arm-r", {0.27, 0.52, 0}, 0.58, 0.06, "rd-chest", "PedestrianCoat", 3)}));
    // `thighId` is both the thigh's id and what the shin is joined to. The shin starts at -0.47,
    // the thigh's length, so a change to one needs the other: 0.03 + 0.47 + 0.5 puts the leg's end
    // 1.0 below the hips.
    auto leg = [](const char* side, const char* thighId, const char* shinId, double x) {
        const std::string thigh = std::string("thigh.") + side, shin = std::string("shin.") + side;
        return Limb(thigh.c_str(), thighId, {x, -0.03, 0}, 0.47, 0.07, "rd-hips", "PedestrianTrousers", 6,
                    Json::array({Limb(shin.c_str(), shinId, {0, -0.47, 0}, 0.5, 0.06, thighId, "PedestrianTrousers", 4)}));
    };
    Json hips = Bone("hips", "rd-hips", {0, 0, 0}, 8, Component("BoxCollider", {{"Size", Json::array({0.38, 0.18, 0.22})}}), nullptr,
                     Shape("Cube", "PedestrianTrousers", {0, 0, 0}, {0.38, 0.18, 0.22}),
                     Json::array({chest, leg("L", "rd-thigh-l", "rd-shin-l", -0.11), leg("R", "rd-thigh-r", "rd-shin-r", 0.11)}));
    return {{"name", "PedestrianRagdoll"},
            {"layer", "SmallDynamic"},
            {"children", Json::array({{{"name", "metarig"}, {"layer", "SmallDynamic"}, {"children", Json::array({hips})}}})}};
}

}  // namespace

// `root` is the name path of the template's root object: "Pedestrian" gives
// "Pedestrian/WaterSensor", which must match the name of the sensor child.
Json PedestrianStatus(const std::string& root) {
    // A dead body lies ten seconds; the bridge of the hero's ragdoll gets a living one up.
    return Component("HumanoidStatusNPC", {{"Faction", "Civilian"},
                                           {"Health", {{"Max", 100}, {"Current", 100}}},
                                           {"MainCollider", root},
                                           {"WaterSensor", root + "/WaterSensor"},
                                           {"Ragdollable", true},
                                           {"Ragdoll", kRagdoll},
                                           {"RagdollDestroyTime", 10},
                                           {"RagdollWakeUper", "RagdollWakeUp"}});
}

Json PedestrianWaterSensor() {
    // The sphere reaches from 0.1 to 0.5 above this object's origin.
    return {{"name", "WaterSensor"},
            {"layer", "Character"},
            {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 0.2}, {"Center", Json::array({0, 0.3, 0})}}),
                                        Component("CharacterWaterSensor")})}};
}

std::vector<TemplateFile> NpcBodyTemplates() { return {{kRagdoll, PedestrianRagdoll()}}; }

}  // namespace citygen
