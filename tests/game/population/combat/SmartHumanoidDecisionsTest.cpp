// The combat AI's choices: whom it fights, whether it fights or flees, which weapon it takes
// at which distance, and how long it searches before it calms down.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/population/DriverStatus.h"
#include "game/population/combat/CombatNpcFixture.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

using namespace game;
using State = SmartHumanoidController::ActionState;

namespace {

// Places a fighter and its possible enemies at chosen distances and checks what the fighter
// decides. Enemies come in through AddPersonalTarget, for those who hurt the NPC, or through
// AddTarget and the sight trigger. FindNearesEnemyTarget picks one of them, and SlowUpdate turns
// that pick into an action state, a weapon, an attack distance and a move speed. Tests call
// SlowUpdate directly where a single decision matters and run Frames where time or physics must
// pass.
class SmartHumanoidDecisionsTest : public testing_support::CombatNpcWorld {};

TEST_F(SmartHumanoidDecisionsTest, TemperAndHealthDecideBetweenFightingAndFleeing) {
    struct Case {
        ActionType temper;
        float health;
        State state;
    };
    // The neutral temper turns at 30 health, with 30 itself still fleeing and 31 fighting. The
    // other two ignore health: a coward runs at 100, an aggressive one fights on at 5.
    const Case cases[] = {{ActionType::Neutral, 30.f, State::RunOut},  {ActionType::Neutral, 31.f, State::Enemy},
                          {ActionType::Coward, 100.f, State::RunOut},  {ActionType::Agressive, 5.f, State::Enemy}};
    for (const Case& c : cases) {
        Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
        HumanoidNPC& npc = Thug(glm::vec3(0.f), c.temper);
        SmartHumanoidController& fighter = Fighter(npc);
        npc.StatusNpc->Health.Current = c.health;
        fighter.AddPersonalTarget(&hero);
        fighter.SlowUpdate();
        EXPECT_EQ(fighter.enemyTarget.Get(), &hero);
        EXPECT_EQ(fighter.currentActionState, c.state) << int(c.temper) << " at " << c.health;
        // Both go before the next case, so that its fighter does not meet the old pair at the same
        // places. The frame lets the removal finish.
        world->Destroy(&npc.Owner());
        world->Destroy(&hero.Owner());
        Frames(1);
    }
}

TEST_F(SmartHumanoidDecisionsTest, AGunReachesTwiceAsFarAtATargetOffTheGroundAndNeedsNoPath) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    ASSERT_EQ(fighter.WeaponController->CurrentArchetype(), WeaponArchetype::Ranged);
    EXPECT_FLOAT_EQ(fighter.RangeAttackDistance, 15.f);
    Human& hero = Hero(glm::vec3(0.f, 0.f, 20.f));
    fighter.AddPersonalTarget(&hero);

    fighter.SlowUpdate();
    EXPECT_FLOAT_EQ(fighter.attackDistance, 15.f);
    EXPECT_FALSE(fighter.attackEnemy) << "20 away on the ground: out of reach";

    // Only the height changes; he is still 20 ahead. Off the ground the reach doubles to 2 * 15 =
    // 30, so 20 is now within it.
    hero.GetTransform().SetPosition(glm::vec3(0.f, 2.f, 20.f));
    fighter.SlowUpdate();
    EXPECT_FLOAT_EQ(fighter.attackDistance, 30.f);
    EXPECT_TRUE(fighter.attackEnemy) << "hovering: shot at without a path";
    EXPECT_NEAR(fighter.enemyTargetPosition.y, 0.f, 1e-3f) << "measured from the ground under him";
    EXPECT_EQ(fighter.currentActionState, State::Enemy);
}

TEST_F(SmartHumanoidDecisionsTest, OverWaterTheTargetsOwnFeetStandInForTheGround) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    // Far beyond the ground's edge nothing lies below him.
    Human& hero = Hero(glm::vec3(500.f, 3.f, 0.f));
    fighter.AddPersonalTarget(&hero);
    fighter.SlowUpdate();
    // With no ground found below him his own position is used, height included. The reach also
    // stays at 15, although he is higher up than the hovering target that doubles it.
    EXPECT_EQ(fighter.enemyTargetPosition, glm::vec3(500.f, 3.f, 0.f)) << "never the world's origin";
    EXPECT_FLOAT_EQ(fighter.attackDistance, 15.f);
}

TEST_F(SmartHumanoidDecisionsTest, TheWeaponFollowsTheDistance) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    Human& hero = Hero();
    fighter.AddPersonalTarget(&hero);
    struct Case {
        float distance;
        WeaponArchetype archetype;
        float attackDistance;
    };
    // The gun is already taken at 2.5, inside the bat's reach of 3.4, so the switch depends on a
    // distance of its own between 1.5 and 2.5. The last case repeats the first to show that the
    // NPC also changes back from gun to bat.
    const Case cases[] = {{1.5f, WeaponArchetype::Melee, 3.4f},
                          {2.5f, WeaponArchetype::Ranged, 15.f},
                          {1.5f, WeaponArchetype::Melee, 3.4f}};
    for (const Case& c : cases) {
        hero.GetTransform().SetPosition(glm::vec3(0.f, 0.f, c.distance));
        fighter.SlowUpdate();
        EXPECT_EQ(fighter.WeaponController->CurrentArchetype(), c.archetype) << c.distance;
        EXPECT_FLOAT_EQ(fighter.attackDistance, c.attackDistance) << c.distance;
    }
}

TEST_F(SmartHumanoidDecisionsTest, AnEmptyGunLeavesTheBatAtMeleeDistance) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
    fighter.AddPersonalTarget(&hero);
    RangedWeapon* gun = GunOf(fighter);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(fighter.WeaponController->CurrentWeapon(), gun);
    // The reserve is emptied first, so that nothing is left to reload from once the cartridge
    // reads 0.
    gun->AmmoOutOfCartridgeCount = 0;
    gun->SetAmmoInCartridgeCount(0);
    // One frame is enough for the change to the bat; the test does not ask for a decision here.
    Frames(1);
    EXPECT_EQ(fighter.WeaponController->CurrentArchetype(), WeaponArchetype::Melee);
    EXPECT_FLOAT_EQ(fighter.attackDistance, 3.4f);
    EXPECT_FALSE(fighter.WeaponController->ActivateWeaponByType(WeaponArchetype::Ranged)) << "the dry gun is skipped";
    // At 5 away the distance alone would call for the gun, but a new decision must not bring the
    // dry one back.
    fighter.SlowUpdate();
    EXPECT_EQ(fighter.WeaponController->CurrentArchetype(), WeaponArchetype::Melee);
}

TEST_F(SmartHumanoidDecisionsTest, WhoHurtTheNpcComesBeforeANearerEnemyInSight) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    Human& hero = Hero(glm::vec3(0.f, 0.f, 10.f));
    BaseStatusNPC& cop = Npc("Cop", Faction::Police, glm::vec3(0.f, 0.f, 3.f));
    // The order of distance is the reverse of the order of choice: civilian at 1, cop at 3, hero
    // at 10.
    BaseStatusNPC& civilian = Npc("Civilian", Faction::NoneFaction, glm::vec3(0.f, 0.f, 1.f));
    fighter.AddTarget(&cop, false);
    fighter.AddTarget(&civilian, false);
    fighter.AddPersonalTarget(&hero);
    float range = 0.f;
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), &hero);
    // The range is the squared distance: 10 * 10 = 100. Compare it with squared values only.
    EXPECT_FLOAT_EQ(range, 100.f);

    // Dead, he is dropped; the cop is the nearest hostile one in sight (the neutral civilian
    // is no enemy, unless the NPC is a maniac).
    hero.Dead = true;
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), &cop);
    EXPECT_TRUE(fighter.personalTargets.empty());
    fighter.IsFCKingManiac = true;
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), &civilian);

    // A target that is gone is dropped from every list.
    world->DestroyImmediate(&civilian.Owner());
    world->DestroyImmediate(&cop.Owner());
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), nullptr);
    // With nobody to fight the range is infinite, so a check for being within some distance fails
    // by itself.
    EXPECT_TRUE(std::isinf(range));
    EXPECT_TRUE(fighter.targetInSightSensor.empty());
}

TEST_F(SmartHumanoidDecisionsTest, ADriverInAnArmouredVehicleIsShotThroughHisVehicle) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    engine::SceneObject& tank = world->CreateObject("Tank");
    tank.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 8.f));
    auto* vehicle = tank.AddComponent<DrivableVehicle>();
    auto* armour = Child(tank, "Health").AddComponent<VehicleStatus>();
    armour->Faction = Faction::Police;
    engine::SceneObject& cop = world->CreateObject("Driver");
    cop.AddComponent<HitEntity>()->Faction = Faction::Police;
    auto* seat = Child(tank, "Seat").AddComponent<DriverStatus>();
    // The flag decides who takes the hits. The fighter's target stays the seat in both halves of
    // the test; with false the search hands back the vehicle's VehicleStatus in its place, with
    // true the seat itself.
    seat->Init(&cop, false);
    // This link leads from the vehicle to the driver in it.
    vehicle->CurrentDriver.Reset(seat);
    fighter.AddPersonalTarget(seat);
    float range = 0.f;
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), armour);
    seat->Init(&cop, true);
    EXPECT_EQ(fighter.FindNearesEnemyTarget(range), seat) << "an open seat: the driver himself";
}

TEST_F(SmartHumanoidDecisionsTest, LeavingTheSightTriggerForgetsAnNpcButNeverTheHeroNorWhomTheNpcFlees) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    BaseStatusNPC& cop = Npc("Cop", Faction::Police, glm::vec3(0.f, 0.f, 3.f));
    fighter.AddTarget(&cop, false);
    // The state is set by hand because RemoveTarget depends on it: the same call keeps the cop
    // while the NPC flees and forgets him while it fights.
    fighter.currentActionState = State::RunOut;
    fighter.RemoveTarget(&cop, true);
    EXPECT_EQ(fighter.targetInSightSensor.size(), 1u) << "fleeing from him";
    fighter.currentActionState = State::Enemy;
    fighter.RemoveTarget(&cop, true);
    EXPECT_TRUE(fighter.targetInSightSensor.empty());
}

TEST_F(SmartHumanoidDecisionsTest, WhoComesIntoSightIsATargetAndWhoLeavesItIsForgotten) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    BaseStatusNPC& cop = Npc("Cop", Faction::Police, glm::vec3(0.f, 0.f, 20.f));
    // The sight trigger works through physics, so the cop needs a collider and a body. Being
    // kinematic, he stays where the test puts him and does not fall.
    cop.Owner().AddComponent<engine::CapsuleCollider>();
    cop.Owner().AddComponent<engine::Body>()->SetIsKinematic(true);
    // The trigger reports from the physics step, so each move needs a few frames before the list
    // is read.
    Frames(3);
    EXPECT_TRUE(fighter.targetInSightSensor.empty());
    cop.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 4.f));
    Frames(3);
    ASSERT_EQ(fighter.targetInSightSensor.size(), 1u);
    EXPECT_EQ(fighter.targetInSightSensor[0].Get(), &cop);
    cop.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 20.f));
    Frames(3);
    EXPECT_TRUE(fighter.targetInSightSensor.empty());
}

TEST_F(SmartHumanoidDecisionsTest, SomethingInFrontIsWalkedRoundOnTheFreeSideForTheEvadeTime) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    const glm::vec3 ahead(0.f, 0.f, 1.f), right = npc.GetTransform().Right();
    struct Case {
        bool rightBlocked, leftBlocked;
        float side;
    };
    for (const Case& c : {Case{false, false, 1.f}, Case{true, false, -1.f}, Case{true, true, 1.f}}) {
        // The timer and the kept vector from the case before would otherwise answer this one,
        // whatever its sensors say.
        fighter.evadeTimer = 0.f;
        fighter.stashedMoveVector = glm::vec3(0.f);
        fighter.frontBlocked = true;
        fighter.rightBlocked = c.rightBlocked;
        fighter.leftBlocked = c.leftBlocked;
        const glm::vec3 v = fighter.CalculateMoveVectorWithObstaclesAvoid(ahead, true, 1.f);
        // The way round is 45 degrees off the straight line, so its sideways part is 0.7071. Right
        // is taken when both sides are free and also when both are blocked; left only when right
        // alone is blocked.
        EXPECT_NEAR(glm::dot(v, right), c.side * 0.7071f, 1e-3f) << c.rightBlocked << c.leftBlocked;
        // Free again, the NPC keeps the way round for the evade time.
        fighter.DropSensorStatus();
        // Exact equality is meant: with the sensors clear, the kept vector comes back unchanged
        // and not a new one straight ahead.
        EXPECT_EQ(fighter.CalculateMoveVectorWithObstaclesAvoid(ahead, true, 1.f), v);
    }
}

TEST_F(SmartHumanoidDecisionsTest, AFleeingNpcSprintsForItsSprintTimeAndThenRuns) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f), ActionType::Coward);
    SmartHumanoidController& fighter = Fighter(npc);
    Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
    fighter.AddPersonalTarget(&hero);
    fighter.SlowUpdate();
    EXPECT_EQ(fighter.currentActionState, State::RunOut);
    EXPECT_TRUE(fighter.moveToDestination);
    EXPECT_FLOAT_EQ(fighter.moveSpeed, 2.5f);
    // About 2.1 s at 60 frames a second, just past the sprint time; the speed then drops from 2.5
    // to 1.
    Frames(int(2.1f * 60));
    fighter.SlowUpdate();
    EXPECT_FLOAT_EQ(fighter.moveSpeed, 1.f);
}

TEST_F(SmartHumanoidDecisionsTest, AnUnarmedNpcRunsFromItsEnemyAndSaysWhy) {
    // Here -1 leaves the gun out altogether, unlike 0, which gives a dry one. With no bat either,
    // the set is empty.
    engine::SceneObject& empty = WeaponSetTemplate("Empty", -1, false);
    HumanoidNPC& npc = Thug(glm::vec3(0.f), ActionType::Agressive, &empty);
    // Opened before the NPC becomes a fighter, because the first message is logged while it takes
    // up its set.
    engine::LogCapture log;
    SmartHumanoidController& fighter = Fighter(npc);
    EXPECT_TRUE(log.Contains("holds no weapon"));
    EXPECT_FALSE(fighter.WeaponController->HasWeapon());
    Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
    fighter.AddPersonalTarget(&hero);
    fighter.SlowUpdate();
    // Its temper would make it fight even at 5 health, so having no weapon outweighs temper.
    EXPECT_EQ(fighter.currentActionState, State::RunOut);
    EXPECT_TRUE(log.Contains("has no weapon and runs"));
    Frames(3);  // the frame step with no weapon in hand
}

TEST_F(SmartHumanoidDecisionsTest, AfterLosingHimTheNpcSearchesHalfASecondLaterAndCalmsDownThreeSecondsOn) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
    fighter.AddPersonalTarget(&hero);
    fighter.InitBackToDummyLogic();
    Frames(30);
    ASSERT_EQ(fighter.currentActionState, State::Enemy);

    // He hides: half a second after the NPC has no target any more it searches, and it stays a
    // fighter for 3 s of that.
    auto lose = [&] {
        // Switched off and not destroyed, so that the same hero can come back for the second
        // round.
        hero.Owner().SetActive(false);
        // The NPC gets up to 2 s to notice. The wait is counted only after that, from the moment
        // the target is gone.
        for (int i = 0; i < 120 && fighter.enemyTarget; ++i) Frames(1);
        EXPECT_EQ(fighter.enemyTarget.Get(), nullptr);
        float waited = 0.f;
        // A start time of 0 means that no search is on. The 2 s limit keeps the loop from running
        // for ever if none begins.
        while (fighter.SearchingStartTime == 0.f && waited < 2.f) {
            Frames(1);
            waited += 1.f / 60.f;
        }
        // The margin of 0.05 s is three frames on either side of half a second.
        EXPECT_GE(waited, 0.45f);
        EXPECT_LE(waited, 0.55f);
        return fighter.SearchingStartTime;
    };
    const float firstSearch = lose();
    ASSERT_GT(firstSearch, 0.f);
    Frames(60);
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Smart);

    // He shows up again before the NPC calms down, and hides once more: the search counts
    // its full time again from the second loss.
    hero.Owner().SetActive(true);
    fighter.AddPersonalTarget(&hero);
    Frames(40);
    // Finding him again has to clear the start time, or the second call of lose would see the old
    // search and stop waiting at once.
    EXPECT_EQ(fighter.SearchingStartTime, 0.f);
    const float secondSearch = lose();
    EXPECT_GT(secondSearch, firstSearch + 1.f);
    // More than 4 s have passed since the first search began, so an NPC that still counted from
    // there would be calm by now.
    Frames(int(2.5f * 60));
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Smart) << "2.5 s into the second search";
    // Together about 3.6 s into the second search, past the 3 s limit.
    Frames(int(1.1f * 60));
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Simple) << "calm 3 s into it";
    // The controller object outlives the change and can still be asked, but it is no longer set up
    // for the NPC.
    EXPECT_FALSE(fighter.IsInited());
}

}  // namespace
