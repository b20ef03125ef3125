#pragma once
// A world set up for fights: the game-event bus, the relation table, the pool, the player
// manager and a hero; NPCs that note every alarm they hear.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/EntityManager.h"
#include "game/missions/GameEventManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/runtime/PoolManager.h"
#include "support/TestWorld.h"

namespace testing_support {

// An NPC host that notes who alarmed it, by the NPC's name.
class ListeningNPC : public game::BaseNPC {
public:
    static inline std::vector<std::string>* heard = nullptr;
    // Runs after each alarm is noted.
    static inline std::function<void(ListeningNPC&)> then;
    void OnAlarm(game::HitEntity* disturber) override {
        if (heard) heard->push_back(Owner().Name() + " <- " + (disturber ? disturber->Owner().Name() : "none"));
        if (then) then(*this);
    }
};

class CombatWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        ListeningNPC::heard = &heard;
        world->CreateObject("Events").AddComponent<game::GameEventManager>();
        engine::SceneObject& factions = world->CreateObject("Factions");
        factions.SetActive(false);
        factions.AddComponent<game::FactionsManager>()->NpcRelationsList = {
            {game::Faction::Civilian, game::Faction::Police, game::Relations::Friendly},
            {game::Faction::Civilian, game::Faction::Gang, game::Relations::Hostile},
            {game::Faction::Police, game::Faction::Gang, game::Relations::Hostile}};
        factions.SetActive(true);
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        players = world->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
    }
    void TearDown() override {
        ListeningNPC::heard = nullptr;
        ListeningNPC::then = nullptr;
        WorldTest::TearDown();
        engine::Preferences().Close();
    }

    // A registered hero at the position.
    game::Human& Hero(glm::vec3 position = glm::vec3(0.f)) {
        engine::SceneObject& o = world->CreateObject("Hero");
        o.GetTransform().SetPosition(position);
        auto& hero = *o.AddComponent<game::Human>();
        hero.Faction = game::Faction::Player;
        hero.Init();
        registry.RegisterPlayer(hero);
        return hero;
    }
    // A registered NPC status with a listening host.
    game::BaseStatusNPC& Npc(const std::string& name, game::Faction faction, glm::vec3 position,
                             game::ActionType temper = game::ActionType::Neutral) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto* links = o.AddComponent<game::SpecificNPCLinks>();
        links->SmartActionType = temper;
        auto* host = o.AddComponent<ListeningNPC>();
        host->SpecificNpcLinks.Reset(links);
        auto& status = *o.AddComponent<game::BaseStatusNPC>();
        host->StatusNpc.Reset(&status);
        status.Faction = faction;
        status.Init();
        return status;
    }
    // Bones "metarig/mixamorig:Hips/Spine" under `root`, each `step` from its parent.
    void Skeleton(engine::SceneObject& root, glm::vec3 step) {
        engine::Transform* parent = &root.GetTransform();
        for (const char* name : {"metarig", "mixamorig:Hips", "Spine"}) {
            engine::SceneObject& bone = world->CreateObject(name);
            bone.GetTransform().SetParent(parent, false);
            bone.GetTransform().SetLocalPosition(step);
            parent = &bone.GetTransform();
        }
    }
    // A ragdoll template: the skeleton, a body on the hips, and a prop the models do not have.
    engine::SceneObject& RagdollTemplate(const std::string& name) {
        engine::SceneObject& root = world->CreateObject(name);
        root.SetActive(false);
        Skeleton(root, glm::vec3(0, 0.5f, 0));
        root.GetTransform().FindChild("metarig/mixamorig:Hips")->Owner().AddComponent<engine::Body>();
        engine::SceneObject& prop = world->CreateObject("Prop");
        prop.GetTransform().SetParent(&root.GetTransform(), false);
        prop.GetTransform().SetLocalPosition(glm::vec3(0, 0, 7));
        world->ConvertToTemplate(root);
        return root;
    }
    // The wake-up bridge's template.
    engine::SceneObject& WakeUpTemplate() {
        engine::SceneObject& root = world->CreateObject("WakeUp");
        root.SetActive(false);
        root.AddComponent<game::RagdollWakeUper>();
        root.AddComponent<game::RagdollStatus>();
        world->ConvertToTemplate(root);
        return root;
    }
    // A human body with a model to copy, its own ragdoll and the wake-up bridge, set up and
    // registered as a pooled body would be.
    template <class T = game::Human>
    T& Body(const std::string& name, glm::vec3 position, game::Faction faction = game::Faction::Civilian) {
        if (!ragdollTemplate) ragdollTemplate = &RagdollTemplate("Ragdoll");
        if (!wakeUpTemplate) wakeUpTemplate = &WakeUpTemplate();
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        engine::SceneObject& model = world->CreateObject("Model");
        model.GetTransform().SetParent(&o.GetTransform(), false);
        model.AddComponent<engine::Animator>();
        Skeleton(model, glm::vec3(0, 0.4f, 0.1f));
        auto& body = *o.AddComponent<T>();
        body.Ragdoll.Reset(ragdollTemplate);
        body.RagdollWakeUper.Reset(wakeUpTemplate);
        body.Faction = faction;
        o.SetActive(true);
        body.Initialization(true);
        return body;
    }

    // Runs `s` seconds of 0.02 s frames.
    void Seconds(float s) { Frames(int(s * 50.f + 0.5f), 0.02f); }

    game::EntityManager& registry = game::EntityManager::Instance();
    game::PoolManager* pool = nullptr;
    game::PlayerManager* players = nullptr;
    std::vector<std::string> heard;
    engine::SceneObject* ragdollTemplate = nullptr;
    engine::SceneObject* wakeUpTemplate = nullptr;
};

}  // namespace testing_support
