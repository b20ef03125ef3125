/*
 * Derives the boss from the pedestrian's template instead of describing him anew, so changes to
 * the pedestrian carry over. BossTemplates rewrites the paths, name, id, faction and health in a
 * copy, and BossSpot makes the object that respawns that template near the hero's start.
 */
#include "citygen/interface/CityBoss.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Every path into the pedestrian ("Pedestrian/...") made one into the boss.
void Rename(Json& j) {
    // Only strings that begin with "Pedestrian/" change: "Pedestrian/Hips" becomes "Boss/Hips",
    // while a bare "Pedestrian" stays. Object keys are left alone.
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("Pedestrian/", 0) == 0) j = "Boss" + s.substr(std::string("Pedestrian").size());
        return;
    }
    if (j.is_array() || j.is_object())
        for (Json& child : j) Rename(child);
}

}  // namespace

// Works on a copy, so the caller's pedestrian is untouched.
std::vector<TemplateFile> BossTemplates(const Json& pedestrian) {
    Json boss = pedestrian;
    Rename(boss);
    boss["name"] = "Boss";
    boss.erase("id");
    const std::string self = "#boss";
    boss["id"] = "boss";
    for (Json& c : boss["components"]) {
        Json& fields = c["fields"];
        // These references have to point at the boss's new id, not the pedestrian's. Only fields
        // already present are replaced, so no component gains a reference it did not have.
        for (const char* ref : {"NPCRigidbody", "NPCAnimator", "StatusNpc", "MainCollider"})
            if (fields.contains(ref)) fields[ref] = self;
        if (c["type"] == "HumanoidStatusNPC") {
            fields["Faction"] = "Boss";
            fields["Health"] = {{"Max", 400}, {"Current", 400}};
        }
    }
    return {{"City/Boss", boss}};
}

Json BossSpot(const CityPlan& plan) {
    // If several places bear the name, the last one wins; if none does, the spot falls back to the
    // origin.
    const Place* spawn = nullptr;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = &p;
    // The hero starts looking east; the run mark is 16 m behind him, the boss 8 m further.
    const Vec at = spawn ? Vec{spawn->position.x - 24, spawn->position.y, spawn->position.z} : Vec{};
    return {{"name", "Boss Spot"},
            {"position", V(at)},
            {"components", Json::array({Component("ObjectBossRespawner", {{"ObjectPrefab", "City/Boss"},
                                                                          {"ObjectType", "Entity"},
                                                                          {"RespawnTime", 30},
                                                                          {"QuestName", "CleanSweep"},
                                                                          {"TaskName", "Take down a troublemaker"}})})}};
}

}  // namespace citygen
