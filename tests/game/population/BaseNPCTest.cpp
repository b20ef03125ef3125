/*
 * Exercises the swapping of an NPC's controllers, the way alarms and hits feed the combat
 * controller's target lists, and the controller a respawner gives the NPCs it issues. The fixture
 * makes two inactive controller templates first, because each host links to them by kind. A test
 * then drives a live host directly, or turns a host into a template and lets a spawn spot issue a
 * copy. A replaced controller goes back to the pool instead of being destroyed, so tests go on
 * reading it through the old pointer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/CombatWorld.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/respawn/ObjectRespawner.h"

using namespace game;
using Kind = BaseNPC::NPCControllerType;

namespace {

class NpcControllersTest : public testing_support::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        simple = &ControllerTemplate<BaseControllerNPC>("SimpleController");
        smart = &ControllerTemplate<SmartHumanoidController>("SmartController");
    }
    // A controller template of kind T.
    template <class T>
    engine::SceneObject& ControllerTemplate(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.AddComponent<T>();
        world->ConvertToTemplate(o);
        return o;
    }
    // An NPC host of the faction with a status and the given controller links (an active
    // object, or a template when `asTemplate`).
    BaseNPC& Host(const std::string& name, Faction faction, bool asTemplate = false) {
        engine::SceneObject& o = world->CreateObject(name);
        if (asTemplate) o.SetActive(false);
        auto* npc = o.AddComponent<BaseNPC>();
        auto* status = o.AddComponent<BaseStatusNPC>();
        status->Faction = faction;
        status->Health.Setup(100.f, 100.f);
        npc->StatusNpc.Reset(status);
        // The Smart entry comes last, and the alarm test relies on that when it drops the combat
        // controller with pop_back.
        npc->Controllers.resize(2);
        npc->Controllers[0].ControllerType = Kind::Simple;
        npc->Controllers[0].Controller.object.Reset(simple);
        npc->Controllers[1].ControllerType = Kind::Smart;
        npc->Controllers[1].Controller.object.Reset(smart);
        // Converted last, once the components and links are in place, so that issued copies carry
        // them.
        if (asTemplate) world->ConvertToTemplate(o);
        return *npc;
    }
    // A spawn spot for NPCs of the template, switched on once set up.
    ObjectRespawner& Spot(BaseNPC& prefab, bool guard = false, bool maniac = false) {
        engine::SceneObject& spot = world->CreateObject("Spot");
        // Off while the fields are filled in, so the respawner first comes on with its prefab and
        // flags set. Switching it on is what issues the NPC: tests ask for the controlled object
        // right after this returns, with no frame in between.
        spot.SetActive(false);
        auto* respawner = spot.AddComponent<ObjectRespawner>();
        respawner->ObjectPrefab.object.Reset(&prefab.Owner());
        respawner->ObjectType = RespawnedObjectType::Entity;
        respawner->SpawnGuardNpc = guard;
        respawner->SpawnManiacNpc = maniac;
        spot.SetActive(true);
        return *respawner;
    }
    // A bare hit target with no NPC host, so its faction is what tells friend from foe.
    HitEntity& Stranger(const std::string& name, Faction faction) {
        auto* e = world->CreateObject(name).AddComponent<HitEntity>();
        e->Faction = faction;
        return *e;
    }

    // Set in SetUp before any Host call, which stores these pointers in the controller links.
    engine::SceneObject* simple = nullptr;
    engine::SceneObject* smart = nullptr;
};

TEST_F(NpcControllersTest, SwitchingInstallsAPooledControllerUnderTheNpcAndGivesTheOldOneBack) {
    BaseNPC& npc = Host("Walker", Faction::Civilian);
    BaseControllerNPC* first = nullptr;
    // The second argument receives the controller in force after the call: a new one, the
    // installed one when the kind is the same, or the one kept when the switch fails.
    npc.ChangeController(Kind::Simple, first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Simple);
    EXPECT_TRUE(first->IsInited());
    EXPECT_EQ(first->CurrentControlledNpc.Get(), &npc);
    EXPECT_EQ(first->GetTransform().Parent(), &npc.GetTransform());

    BaseControllerNPC* again = nullptr;
    npc.ChangeController(Kind::Simple, again);
    EXPECT_EQ(again, first);  // the kind is installed already

    BaseControllerNPC* fighter = nullptr;
    npc.ChangeController(Kind::Smart, fighter);
    ASSERT_NE(dynamic_cast<SmartHumanoidController*>(fighter), nullptr);
    EXPECT_FALSE(first->IsInited());
    EXPECT_FALSE(first->Owner().ActiveSelf());  // back in the pool
    EXPECT_EQ(first->CurrentControlledNpc.Get(), nullptr);

    // No template for the kind: logged, and the NPC keeps the controller it has.
    engine::LogCapture log;
    BaseControllerNPC* kept = nullptr;
    // Host links only Simple and Smart, so Pedestrian is a kind without a template.
    EXPECT_NO_THROW(npc.ChangeController(Kind::Pedestrian, kept));
    EXPECT_TRUE(log.Contains("Controller type 'Pedestrian' for NPC 'Walker' not assigned!"));
    EXPECT_EQ(kept, fighter);
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Smart);
    EXPECT_TRUE(fighter->IsInited());
}

TEST_F(NpcControllersTest, AnAlarmFromAnEnemyTurnsTheNpcOnHimAndArmsTheWayBackToCalm) {
    BaseNPC& npc = Host("Cop", Faction::Police);
    npc.ChangeController(Kind::Simple);
    HitEntity& friendOfCops = Stranger("Citizen", Faction::Civilian);
    // A civilian is no enemy of the police, so this alarm leaves the quiet controller in place.
    npc.OnAlarm(&friendOfCops);
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Simple);

    HitEntity& gangster = Stranger("Gangster", Faction::Gang);
    npc.OnAlarm(&gangster);
    // This local hides the fixture's template of the same name. One alarm has both switched the
    // kind and handed over the gangster, who must be in the personal list.
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->personalTargets.size(), 1u);
    EXPECT_EQ(smart->personalTargets[0].Get(), &gangster);
    ASSERT_EQ(smart->targetInSightSensor.size(), 1u);
    EXPECT_TRUE(smart->changeOnDummy);
    // Read before any frame runs, so the delay still has its full starting value.
    EXPECT_FLOAT_EQ(smart->BackToTargetSearching, 0.5f);

    // Without a combat controller the alarm is logged and the NPC stays as it is.
    npc.Controllers.pop_back();
    // Back to the quiet kind first, so that the next alarm has to ask for the combat controller
    // anew and finds its entry gone.
    npc.ChangeController(Kind::Simple);
    engine::LogCapture log;
    EXPECT_NO_THROW(npc.OnAlarm(&gangster));
    EXPECT_TRUE(log.Contains("Controller type 'Smart' for NPC 'Cop' not assigned!"));
}

TEST_F(NpcControllersTest, TheCombatControllerTakesNoFriendNorItselfAndForgetsEverythingWhenPooled) {
    BaseNPC& npc = Host("Thug", Faction::Gang);
    npc.ChangeController(Kind::Smart);
    auto& smart = *dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    HitEntity& brother = Stranger("Brother", Faction::Gang);
    HitEntity& cop = Stranger("Cop", Faction::Police);
    auto* ownPart = world->CreateObject("Arm").AddComponent<HitEntity>();
    // The arm is of an enemy faction, so only its place under the NPC's transform can keep it out
    // of the lists.
    ownPart->Faction = Faction::Police;
    ownPart->GetTransform().SetParent(&npc.GetTransform(), false);

    smart.AddTarget(&brother, false);
    smart.AddTarget(npc.StatusNpc.Get(), false);
    smart.AddTarget(ownPart, false);
    smart.AddTarget(&cop, false);
    smart.AddTarget(&cop, false);
    smart.AddTarget(&cop, true);
    // Of the five calls with false, only the cop's first leaves an entry: the brother shares the
    // faction, the status and the arm belong to the NPC, and a repeat adds nothing. The call with
    // true goes to the secondary list, and being in the first one does not bar him from it.
    ASSERT_EQ(smart.targetInSightSensor.size(), 1u);
    EXPECT_EQ(smart.targetInSightSensor[0].Get(), &cop);
    EXPECT_EQ(smart.secondaryTargetInSightSensor.size(), 1u);

    // A hit makes the attacker a personal target; once armed, it restarts the search delay.
    npc.StatusNpc->OnHit(DamageType::Bullet, &cop, 1.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_EQ(smart.personalTargets.size(), 1u);
    smart.InitBackToDummyLogic();
    // Set to something other than 0.5, so that the restart by the next hit shows.
    smart.BackToTargetSearching = 0.1f;
    npc.StatusNpc->OnHit(DamageType::Bullet, &cop, 1.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(smart.BackToTargetSearching, 0.5f);

    npc.ChangeController(Kind::Simple);
    EXPECT_TRUE(smart.personalTargets.empty());
    EXPECT_TRUE(smart.targetInSightSensor.empty());
    EXPECT_TRUE(smart.secondaryTargetInSightSensor.empty());
    EXPECT_FALSE(smart.changeOnDummy);
    // Its subscriptions went with it.
    npc.StatusNpc->OnHit(DamageType::Bullet, &cop, 1.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_TRUE(smart.personalTargets.empty());
    // The pooled controller keeps neither its old delay nor gets a restarted one from the hit.
    EXPECT_EQ(smart.BackToTargetSearching, 0.f);
}

TEST_F(NpcControllersTest, ARespawnedGuardFightsAsAManiacAndNeverCalmsDownOthersWalkAbout) {
    struct Case {
        const char* what;
        bool guard;
        bool maniac;
        Kind kind;
        bool returns;
    };
    // The guard gets the combat controller and the maniac flag though its own maniac setting is
    // false, while the plain NPC stays Simple with that setting on: the guard setting alone
    // decides. The last column is compared only where a combat controller is installed.
    const Case cases[] = {
        {"guard", true, false, Kind::Smart, false},
        {"plain NPC", false, true, Kind::Simple, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRespawner& respawner = Spot(Host(std::string("Npc ") + c.what, Faction::Gang, true), c.guard, c.maniac);
        engine::SceneObject* out = respawner.GetControlledObject();
        ASSERT_NE(out, nullptr);
        auto* npc = out->GetComponent<BaseNPC>();
        // The quiet kind stays Simple for the guard too; only the installed controller differs.
        EXPECT_EQ(npc->QuietControllerType, Kind::Simple);
        EXPECT_EQ(npc->CurrentControllerType(), c.kind);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController())) {
            EXPECT_TRUE(smart->IsFCKingManiac);
            EXPECT_EQ(smart->changeOnDummy, c.returns);
        }
    }
}

TEST_F(NpcControllersTest, ARespawnedNpcWithoutItsControllerIsLoggedAndStillPlaced) {
    BaseNPC& prefab = Host("Bare", Faction::Gang, true);
    // Cleared on the template before the spot exists, so the issued copy has no links either.
    prefab.Controllers.clear();
    // Must be listening before Spot runs, since the NPC is issued and the message logged inside
    // that call.
    engine::LogCapture log;
    ObjectRespawner& respawner = Spot(prefab);
    EXPECT_TRUE(log.Contains("Controller type 'Simple' for NPC 'Bare"));
    ASSERT_NE(respawner.GetControlledObject(), nullptr);
    EXPECT_TRUE(respawner.GetControlledObject()->ActiveSelf());
}

}  // namespace
