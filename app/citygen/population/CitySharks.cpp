/*
 * Builds the JSON that describes the sharks: four templates keyed by path, an animator document,
 * and a scene group with the swimming lane and its sharks. The parts find each other by string.
 * The scene group and the spawn marker both name City/Shark, and that template's health component
 * names the carcass and the splash. The functions keep no state and can be called in any order,
 * and only the scene group depends on the city plan.
 */
#include "citygen/population/CitySharks.h"

#include <cmath>
#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// One visible primitive with a mesh and a material but no collider. Bodies built from these pieces
// are touched only through the colliders their parent adds.
Json Piece(const char* name, Json position, Json scale, const char* mesh, const char* material) {
    return {{"name", name},
            {"position", std::move(position)},
            {"scale", std::move(scale)},
            {"components", Json::array({Component("MeshFilter", {{"Mesh", mesh}}), Component("MeshRenderer", {{"Materials", {material}}})})}};
}

// The enemy shark, facing +z: it senses a swimmer 12 m off, bites 2 m ahead of its middle.
Json EnemyShark() {
    // Both paths must match keys returned by SharkTemplates, which supplies the carcass and the
    // splash.
    Json health = {{"Health", {{"Max", 150}, {"Current", 150}}},
                   {"DestroyReplace", "City/SharkCarcass"},
                   {"Explosion", "City/SharkSplash"},
                   {"ReplacementDestroyTime", 6}};
    // The jaws start inactive, and the bite's events mark when they open and close. Their ball
    // spans z = 2 - 1.8 = 0.2 to 3.8, while the body box ends at 3.6 / 2 = 1.8, so the bite
    // reaches 2 m past the nose.
    Json jaws = {{"name", "Jaws"},
                 {"position", Json::array({0, 0, 2})},
                 {"active", false},
                 {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 1.8}}), Component("SharkAttackOnTrigger")})}};
    // The references inside SharkAttackManager are paths that start at this root's name, so
    // renaming Shark or Jaws means changing them too. The area mask has the single bit 1 << 5 =
    // 32, which keeps the agent on the lane HarbourSharks marks with kAreaWater. The body is
    // kinematic and without gravity, so physics neither sinks it nor pushes it off the agent's
    // course.
    return {{"name", "Shark"},
            {"layer", "BigDynamic"},
            {"components", Json::array({Component("Body", {{"Mass", 400}, {"UseGravity", false}, {"IsKinematic", true}}),
                                        Component("BoxCollider", {{"Size", Json::array({1, 1, 3.6})}}),
                                        Component("SphereCollider", {{"IsTrigger", true}, {"Radius", 12}}),
                                        Component("NavMeshAgent", {{"Speed", 4},
                                                                   {"AngularSpeed", 240},
                                                                   {"Acceleration", 6},
                                                                   {"Radius", 0.8},
                                                                   {"Height", 1},
                                                                   {"BaseOffset", kSharkAboveLane},
                                                                   {"AreaMask", 1 << kAreaWater}}),
                                        Component("Animator", {{"Controller", "Shark"}}),
                                        Component("SpecificDamage"),
                                        Component("VehicleStatus", health),
                                        Component("SharkAttackManager", {{"animatorController", "Shark"},
                                                                         {"agent", "Shark"},
                                                                         {"vehicleStatus", "Shark"},
                                                                         {"attackTrigger", "Shark/Jaws"}})})},
            {"children", Json::array({Piece("Body", Json::array({0, 0, 0}), Json::array({1, 1, 3.6}), "Sphere", "SharkSkin"),
                                      Piece("Fin", Json::array({0, 0.7, -0.2}), Json::array({0.1, 0.8, 0.6}), "Cube", "SharkSkin"),
                                      Piece("Tail", Json::array({0, 0.2, -1.9}), Json::array({0.1, 1, 0.5}), "Cube", "SharkSkin"), jaws})}};
}

}  // namespace

std::vector<TemplateFile> SharkTemplates() {
    Json carcass = Piece("SharkCarcass", Json::array({0, 0, 0}), Json::array({1, 0.6, 3.2}), "Sphere", "SharkSkin");
    // A blast that reaches nothing: the shark's end throws no one about.
    Json splash = {{"name", "SharkSplash"}, {"components", Json::array({Component("Explosion", {{"AffectedLayerMask", 0}, {"MaxDamage", 0}, {"MaxForce", 0}})})}};
    // The marker a summoned shark starts as: a kinematic trigger box that meets the water or
    // the ground it is put in.
    Json marker = {{"name", "SharkSpawn"},
                   {"components", Json::array({Component("Body", {{"UseGravity", false}, {"IsKinematic", true}}),
                                               Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({2, 2, 2})}}),
                                               Component("SharkWaterCheck", {{"enemyShark", "City/Shark"}})})}};
    // These keys are the names the rest of the file refers to: City/Shark from the marker and from
    // HarbourSharks, the carcass and the splash from EnemyShark. Change a key and its references
    // together.
    return {{"City/Shark", EnemyShark()}, {"City/SharkCarcass", carcass}, {"City/SharkSplash", splash}, {"City/SharkSpawn", marker}};
}

AnimationFile SharkAnimation() {
    // Makes a transition with a single condition on a Bool parameter: If passes while it is true,
    // IfNot while it is false.
    auto to = [](const char* state, const char* parameter, const char* mode) {
        return Json{{"to", state}, {"conditions", Json::array({{{"parameter", parameter}, {"mode", mode}}})}, {"duration", 0.2}};
    };
    // The bite opens the jaws early in its 3 s and closes them a moment later; it goes on
    // while "Attack" holds.
    Json bite = {{"length", 3.0},
                 {"loop", true},
                 {"events", Json::array({{{"time", 0.4}, {"function", "AttackStart"}}, {{"time", 1.0}, {"function", "AttackEnded"}}})}};
    // Attack moves Swim to Bite and clearing it moves Bite back, while Die leads to Dead from
    // either. Dead has no transitions and its clip does not loop, so it is final. State, clip and
    // parameter names are matched as text, so each must be spelt the same wherever it appears.
    Json document = {{"parameters", Json::array({{{"name", "Attack"}, {"type", "Bool"}}, {{"name", "Die"}, {"type", "Bool"}}})},
                     {"clips", {{"Swim", {{"length", 1.5}, {"loop", true}}}, {"Bite", bite}, {"Dead", {{"length", 1.0}, {"loop", false}}}}},
                     {"layers", Json::array({{{"name", "Base Layer"},
                                              {"weight", 1},
                                              {"defaultState", "Swim"},
                                              {"states", Json::array({{{"name", "Swim"},
                                                                       {"clip", "Swim"},
                                                                       {"transitions", Json::array({to("Bite", "Attack", "If"), to("Dead", "Die", "If")})}},
                                                                      {{"name", "Bite"},
                                                                       {"clip", "Bite"},
                                                                       {"transitions", Json::array({to("Swim", "Attack", "IfNot"), to("Dead", "Die", "If")})}},
                                                                      {{"name", "Dead"}, {"clip", "Dead"}}})}}})}};
    return {"Animation/Shark.json", document};
}

Json HarbourSharks(const CityPlan& plan) {
    const double inner = kHalfSize - kWallThickness;
    const double depth = 2;
    // The box is placed by its centre, so y = -4 - 2 / 2 = -5 and it fills -6 to -4, with its top
    // at kSharkLaneY. In z, half the sum of the ends as centre and their distance as size make it
    // run from -inner to the quay's edge.
    Json lane = {{"name", "Shark Lane"},
                 {"position", Json::array({0, kSharkLaneY - depth / 2, (-inner + kQuayEdgeZ) / 2})},
                 {"components", Json::array({Component("NavMeshSource", {{"Shape", "Box"},
                                                                         {"Size", Json::array({2 * inner, depth, kQuayEdgeZ + inner})},
                                                                         {"Area", kAreaWater}})})}};
    Json children = Json::array({lane});
    // Off the quay, at least 40 m from either pier.
    int n = 0;
    // Candidates are tried from west to east, so the sharks take the first clear places. With a
    // pier centred at x = -240, -250 is only 10 m away and is skipped.
    for (double x : {-250.0, -150.0, -50.0, 50.0, 150.0, 250.0}) {
        bool clear = true;
        // The distance is taken along x to the pier's centre line, not its side, and exactly 40 m
        // still counts as clear. With no piers every candidate passes.
        for (const Pier& p : plan.piers) clear = clear && std::fabs(p.rect.CentreX() - x) >= 40;
        if (!clear) continue;
        // The height is -4 + 1.5 = -2.5, the same offset the agent uses as BaseOffset, so the two
        // must change together. Numbers are given only to placed sharks and stay consecutive when
        // candidates are skipped.
        children.push_back({{"name", "Shark " + std::to_string(n++)},
                            {"template", "City/Shark"},
                            {"position", Json::array({x, kSharkLaneY + kSharkAboveLane, kQuayEdgeZ - kSharkOffQuay})},
                            {"rotation", Json::array({0, 90, 0})}});
        // Two sharks are the most; if the piers leave fewer clear places, the group holds fewer,
        // but still the lane.
        if (n == 2) break;
    }
    return Group("Sharks", children);
}

}  // namespace citygen
