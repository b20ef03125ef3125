#include "citygen/population/CityMotions.h"

#include <cmath>
#include <functional>

namespace citygen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The walking cycles last one second each, so that a blend of them runs in step and moves
// the body at the speeds' blend: the hero walks at 2.5 m/s and runs at 5.
constexpr double kCycle = 1.0;
constexpr int kKeysPerCycle = 8;

double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

// A bone's curve over a cycle: its turn about x (and z) at each key, from the cycle's phase
// (0 .. 2 pi).
Json Curve(const std::function<double(double)>& pitch, double roll = 0.0) {
    Json keys = Json::array();
    for (int i = 0; i < kKeysPerCycle; ++i) {
        const double phase = 2.0 * kPi * i / kKeysPerCycle;
        keys.push_back(Json::array({kCycle * i / kKeysPerCycle, Tenth(pitch(phase)), 0, Tenth(roll)}));
    }
    return keys;
}

// A bone held at one turn.
Json Held(double pitch, double roll = 0.0) { return Json::array({Json::array({0, Tenth(pitch), 0, Tenth(roll)})}); }

// How far a gait swings the limbs, in degrees. A bone turned by a positive x swings its lower
// end backwards (a leg's foot, an arm's hand) and leans the spine forwards.
struct Gait {
    double leg, knee, arm, elbow, lean;
};

// Legs in opposite phase, each arm against its leg; a knee bends most as its leg swings
// through.
Json GaitPose(const Gait& g) {
    auto knee = [&](double shift) {
        return [=](double p) { return g.knee * 0.5 * (1.0 + std::cos(p + shift)); };
    };
    return {
        {"LeftUpperLeg", Curve([&](double p) { return -g.leg * std::sin(p); })},
        {"RightUpperLeg", Curve([&](double p) { return g.leg * std::sin(p); })},
        {"LeftLowerLeg", Curve(knee(0.0))},
        {"RightLowerLeg", Curve(knee(kPi))},
        {"LeftUpperArm", Curve([&](double p) { return g.arm * std::sin(p); }, -6)},
        {"RightUpperArm", Curve([&](double p) { return -g.arm * std::sin(p); }, 6)},
        {"LeftLowerArm", Held(-g.elbow)},
        {"RightLowerArm", Held(-g.elbow)},
        {"Spine", Held(g.lean)},
    };
}

Json Cycle(double velocity, Json pose) {
    Json clip = {{"length", kCycle}, {"loop", true}};
    if (velocity > 0) clip["rootMotion"] = {{"velocity", Json::array({0, 0, velocity})}, {"turnSpeed", 0}};
    clip["pose"] = std::move(pose);
    return clip;
}

// Standing: arms a little away from the body, swaying with the breath.
Json Idle() {
    return Cycle(0, {{"LeftUpperArm", Curve([](double p) { return 1.5 * std::sin(p); }, -6)},
                     {"RightUpperArm", Curve([](double p) { return 1.5 * std::sin(p); }, 6)},
                     {"LeftLowerArm", Held(-8)},
                     {"RightLowerArm", Held(-8)},
                     {"Spine", Curve([](double p) { return 1.0 + std::sin(p); })}});
}

// Off the ground: knees drawn up and arms raised at the top, legs reaching down to land.
Json Jump() {
    auto keys = [](double a, double b, double c) {
        return Json::array({Json::array({0, a, 0, 0}), Json::array({0.3, b, 0, 0}), Json::array({0.6, c, 0, 0})});
    };
    return {{"length", 0.6},
            {"loop", false},
            {"pose",
             {{"LeftUpperLeg", keys(-35, -60, -25)},
              {"RightUpperLeg", keys(-10, -35, -10)},
              {"LeftLowerLeg", keys(50, 90, 30)},
              {"RightLowerLeg", keys(30, 70, 25)},
              {"LeftUpperArm", keys(-60, -110, -45)},
              {"RightUpperArm", keys(-60, -110, -45)},
              {"LeftLowerArm", keys(-20, -30, -20)},
              {"RightLowerArm", keys(-20, -30, -20)},
              {"Spine", keys(10, 15, 5)}}}};
}

// Flight: the body laid along the way forward from the hips, one fist ahead, the legs
// together and stirring a little.
Json Fly() {
    Json pose = {{"Hips", Held(75)},
                 {"Spine", Held(-8)},
                 {"Head", Held(-40)},
                 {"RightUpperArm", Held(-165, 5)},
                 {"RightLowerArm", Held(-5)},
                 {"LeftUpperArm", Held(10, -15)},
                 {"LeftLowerArm", Held(-15)},
                 {"LeftUpperLeg", Curve([](double p) { return 4.0 * std::sin(p); })},
                 {"RightUpperLeg", Curve([](double p) { return -4.0 * std::sin(p); })},
                 {"LeftLowerLeg", Held(10)},
                 {"RightLowerLeg", Held(15)}};
    return Cycle(0, std::move(pose));
}

// The figure's bones as the figure names them (those it names as the animator does are left
// out).
Json FigureAvatar() {
    return {{"bones",
             {{"Hips", "mixamorig:Hips"},
              {"LeftUpperLeg", "LeftUpLeg"},
              {"RightUpperLeg", "RightUpLeg"},
              {"LeftLowerLeg", "LeftLeg"},
              {"RightLowerLeg", "RightLeg"},
              {"LeftUpperArm", "LeftArm"},
              {"RightUpperArm", "RightArm"},
              {"LeftLowerArm", "LeftForeArm"},
              {"RightLowerArm", "RightForeArm"}}}};
}

// A pedestrian stands, and strolls while "Walk" is on. Standing holds the body still (its
// root motion is none), strolling carries it at 1.4 m/s.
Json PedestrianController() {
    auto state = [](const char* name, const char* clip, const char* to, const char* mode) {
        return Json{{"name", name},
                    {"clip", clip},
                    {"transitions", Json::array({{{"to", to},
                                                  {"conditions", Json::array({{{"parameter", "Walk"}, {"mode", mode}}})},
                                                  {"duration", 0.2}}})}};
    };
    return {{"parameters", Json::array({{{"name", "Walk"}, {"type", "Bool"}}})},
            {"layers", Json::array({{{"name", "Base Layer"},
                                     {"states", Json::array({state("Stand", "Figure/Stand", "Walk", "If"),
                                                             state("Walk", "Figure/Stroll", "Stand", "IfNot")})}}})}};
}

// Standing still on purpose: the idle pose with a root motion of nothing, so that a body the
// animation carries stops.
Json Stand() {
    Json clip = Idle();
    clip["rootMotion"] = {{"velocity", Json::array({0, 0, 0})}, {"turnSpeed", 0}};
    return clip;
}

}  // namespace

std::vector<AnimationFile> FigureAnimationFiles() {
    return {
        {"Animation/Avatars/Figure.json", FigureAvatar()},
        {"Animation/Clips/Figure/Idle.json", Idle()},
        {"Animation/Clips/Figure/Walk.json", Cycle(2.5, GaitPose({25, 35, 20, 15, 4}))},
        {"Animation/Clips/Figure/Run.json", Cycle(5.0, GaitPose({45, 80, 45, 70, 12}))},
        {"Animation/Clips/Figure/Jump.json", Jump()},
        {"Animation/Clips/Figure/Fly.json", Fly()},
        {"Animation/Clips/Figure/Stand.json", Stand()},
        {"Animation/Clips/Figure/Stroll.json", Cycle(1.4, GaitPose({18, 25, 14, 12, 2}))},
        {"Animation/Pedestrian.json", PedestrianController()},
    };
}

}  // namespace citygen
