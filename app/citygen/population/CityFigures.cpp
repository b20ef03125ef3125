#include "citygen/population/CityFigures.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// A bone at `at` (in its parent bone's frame) carrying a shape.
Json Bone(const char* name, const Vec& at, Json shape, Json children = Json::array()) {
    children.insert(children.begin(), std::move(shape));
    return {{"name", name}, {"position", V(at)}, {"children", std::move(children)}};
}

// A primitive mesh of `material`, its middle at `at`, stretched by `scale`.
Json Shape(const char* name, const char* mesh, const char* material, const Vec& at, const Vec& scale) {
    return {{"name", name},
            {"position", V(at)},
            {"scale", V(scale)},
            {"components", Json::array({Component("MeshFilter", {{"Mesh", mesh}}), Component("MeshRenderer", {{"Materials", {material}}})})}};
}

// A limb of two bones hanging down from `at`: the upper part `upper` long, the lower `lower`.
Json Limb(const std::string& side, const char* upperBone, const char* lowerBone, const Vec& at, double upper, double lower,
          double thickness, const char* upperMaterial, const char* lowerMaterial) {
    // The unit capsule is 2 long: half a limb's length is its scale.
    Json lowerPart = Bone((side + lowerBone).c_str(), {0, -upper, 0},
                          Shape("Shape", "Capsule", lowerMaterial, {0, -lower / 2, 0}, {thickness * 0.9, lower / 2, thickness * 0.9}));
    return Bone((side + upperBone).c_str(), at,
                Shape("Shape", "Capsule", upperMaterial, {0, -upper / 2, 0}, {thickness, upper / 2, thickness}), Json::array({lowerPart}));
}

}  // namespace

Json FigureBones(const FigureColours& c) {
    Json head = Bone("Head", {0, 0.62, 0}, Shape("Shape", "Sphere", c.skin, {0, 0.12, 0}, {0.24, 0.27, 0.25}));
    Json spine = Bone("Spine", {0, 0.05, 0}, Shape("Shape", "Cube", c.suit, {0, 0.3, 0}, {0.42, 0.56, 0.24}),
                      Json::array({head, Limb("Left", "Arm", "ForeArm", {-0.27, 0.52, 0}, 0.3, 0.28, 0.11, c.suit, c.skin),
                                   Limb("Right", "Arm", "ForeArm", {0.27, 0.52, 0}, 0.3, 0.28, 0.11, c.suit, c.skin)}));
    // The hips' own block joins the legs; the legs reach the feet 1 m below the hips.
    Json pelvis = Shape("Pelvis", "Cube", c.trousers, {0, 0, 0}, {0.38, 0.18, 0.22});
    return Json::array({pelvis, spine, Limb("Left", "UpLeg", "Leg", {-0.11, -0.03, 0}, 0.47, 0.48, 0.14, c.trousers, c.trousers),
                        Limb("Right", "UpLeg", "Leg", {0.11, -0.03, 0}, 0.47, 0.48, 0.14, c.trousers, c.trousers)});
}

Json SeatRig(const char* name, const Vec& at, bool slumped) {
    auto bone = [](const std::string& boneName, const Vec& pos, const Vec& euler, Json children = Json::array()) {
        return Json{{"name", boneName}, {"position", V(pos)}, {"rotation", V(euler)}, {"children", std::move(children)}};
    };
    // Thighs forward, shins down again, hands forward to the wheel; a dead driver's body and
    // head fall forward.
    auto leg = [&](const std::string& side, double x) {
        return bone(side + "UpLeg", {x, -0.03, 0}, {-90, 0, 0}, Json::array({bone(side + "Leg", {0, -0.47, 0}, {90, 0, 0})}));
    };
    auto arm = [&](const std::string& side, double x) {
        return bone(side + "Arm", {x, 0.52, 0}, {slumped ? -20.0 : -60.0, 0, 0},
                    Json::array({bone(side + "ForeArm", {0, -0.3, 0}, {slumped ? 0.0 : -30.0, 0, 0})}));
    };
    Json spine = bone("Spine", {0, 0.05, 0}, {slumped ? 35.0 : 0.0, 0, 0},
                      Json::array({bone("Head", {0, 0.62, 0}, {slumped ? 30.0 : 0.0, 0, 0}), arm("Left", -0.27), arm("Right", 0.27)}));
    Json hips = bone("hips", {0, 0.25, 0}, {0, 0, 0}, Json::array({spine, leg("Left", -0.11), leg("Right", 0.11)}));
    return {{"name", name}, {"position", V(at)}, {"children", Json::array({{{"name", "metarig"}, {"children", Json::array({hips})}}})}};
}

}  // namespace citygen
