/*
 * Builds the data for the scene's one-shot sounds and plays nothing itself. The manager object
 * holds the clip table and refers to its two sound objects by template name, while the second
 * function supplies the templates under those names. The two functions share no state and can be
 * called in either order, but a name changed in one must be changed in the other.
 */
#include "citygen/scene/CitySounds.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json PointSoundManagerObject() {
    // One short clip for each kind the city's play asks for; the mission's failure by name.
    auto kind = [](const char* type, double length) {
        // The kind serves as entry name, type and clip name alike, so a clip can be found by any
        // of them.
        return Json{{"name", type}, {"type", type}, {"clip", {{"name", type}, {"length", length}}}, {"volume", 1}};
    };
    Json clips = Json::array({kind("Explosion", 2.5), kind("hit", 0.3), kind("CarHit", 0.6), kind("CarHitHuman", 0.5),
                              kind("CarHitCar", 0.8), kind("Klaxon", 1), kind("StrongCarHit", 1), kind("KickHumen", 0.4),
                              kind("KickCar", 0.5), kind("KickObj", 0.4), kind("NormalLanding", 0.3), kind("HardLanding", 0.6),
                              kind("RopeShoot", 0.4), kind("Mech", 0.8), kind("TransformationMain", 1.5),
                              kind("GetAchievment", 1.2), kind("GetCollectionItem", 0.6), kind("Fail", 1.5)});
    // Shares the type "Fail" with the entry above, so only the name tells the two apart.
    clips.push_back({{"name", "QwestFailed"}, {"type", "Fail"}, {"clip", {{"name", "QwestFailed"}, {"length", 1.5}}}, {"volume", 1}});
    return {{"name", "PointSoundManager"},
            {"components", Json::array({Component("PointSoundManager", {{"pointSound", "City/PointSound"},
                                                                        {"SamplePointSound3D", "City/PointSound3D"},
                                                                        {"Volume", 1},
                                                                        {"AudioClips", std::move(clips)}})})}};
}

std::vector<TemplateFile> PointSoundTemplates() {
    // Takes the fields by value, so PlayOnAwake is forced off for both templates whatever the
    // caller lists.
    auto sound = [](const char* name, Json fields) {
        fields["PlayOnAwake"] = false;
        return Json{{"name", name}, {"components", Json::array({Component("AudioSource", std::move(fields))})}};
    };
    return {{"City/PointSound", sound("PointSound", {{"SpatialBlend", 1}, {"MaxDistance", 80}})},
            {"City/PointSound3D", sound("PointSound3D", {{"SpatialBlend", 1}, {"MinDistance", 2}, {"MaxDistance", 40}})}};
}

}  // namespace citygen
