// Robot cars of the traffic: spawned as disguised cars with their robot's health, turned into
// their robot by their autopilot at the end of the chase, the robot killed, and everything
// back in the pool, twenty times over.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/traffic/FastSpawnArea.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/transformer/CarTransformer.h"
#include "game/vehicles/transformer/Transformer.h"
#include "game/vehicles/transformer/TransformerAutopilot.h"
#include "../../population/traffic/TrafficFixture.h"

namespace {

using namespace game;

// A traffic world whose manager can spawn one kind of transformer car. The car template points at
// the robot template, and the autopilot template supplies the driver that later triggers the
// change.
class RobotCarTest : public traffic_testing::TrafficWorld {
protected:
    // Set on the robot template alone; finding it on a spawned car shows that the car took its
    // health from its robot.
    static constexpr float kRobotHealth = 300.f;

    void SetUp() override {
        TrafficWorld::SetUp();
        // A fixed seed makes the random choices of the traffic the same on each run.
        engine::Random::SetSeed(63);
        FarRoads();
        world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        PlayerInfoManager::SetLevel(1);
        DrivableCar& robotCar = Car("Robot Car");
        robotCar.Owner().AddComponent<CarTransformer>()->NPCRobotPrefab.object.Reset(&RobotTemplate());
        manager->TransformerVehiclesPrefab.emplace_back(&robotCar);
        manager->TransformerAutopilotPrefab.Reset(Inactive("Robot Autopilot").AddComponent<TransformerAutopilot>());
        manager->MaxCountPedestrians = 0;
        manager->TransformerSpawnCooldown = 0.5f;
        // The templates, pedestrian limit and cooldown are in place before the manager starts.
        manager->DeferredStart();
        FarRoads();
        // 70 frames of 1/60 s are about 1.17 s, longer than the spawn cooldown of 0.5 s.
        Frames(70, 1.f / 60.f);
        // The spawns below are asked for one at a time.
        manager->SetEnabled(false);
    }
    void TearDown() override {
        // This time is static and would carry over into the next test, whose clock need not have
        // reached it.
        FastSpawnArea::lastTimeTriggerStay = 0.f;
        TrafficWorld::TearDown();
    }

    engine::SceneObject& RobotTemplate() {
        engine::SceneObject& quiet = Inactive("Robot Quiet");
        quiet.AddComponent<BaseControllerNPC>();
        // The controller has to be a template before the robot's controller list refers to it.
        world->ConvertToTemplate(quiet);
        engine::SceneObject& o = Inactive("Robot");
        auto* body = o.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        o.AddComponent<engine::CapsuleCollider>();
        auto* shape = o.AddComponent<Transformer>();
        engine::SceneObject& model = world->CreateObject("RobotModel");
        model.GetTransform().SetParent(&o.GetTransform(), false);
        engine::SceneObject& folding = world->CreateObject("Folding");
        folding.GetTransform().SetParent(&o.GetTransform(), false);
        // The folding model starts hidden, so a robot at rest shows only its robot model.
        folding.SetActive(false);
        shape->robotModel.Reset(&model);
        shape->transformationModel.Reset(&folding);
        auto* npc = o.AddComponent<HumanoidNPC>();
        auto* status = o.AddComponent<HumanoidStatusNPC>();
        status->Faction = Faction::Transformer;
        status->Health.Setup(kRobotHealth, kRobotHealth);
        // These values differ from one another, so the checks on the car can tell which stat was
        // copied.
        status->Defence.SetValue(DamageType::Bullet, 0.25f);
        status->ExperienceForAKill = 700.f;
        npc->StatusNpc.Reset(status);
        npc->NPCRigidbody.Reset(body);
        // A single entry, of the same type as QuietControllerType, so looking up the quiet
        // controller finds this one.
        npc->Controllers.resize(1);
        npc->Controllers[0].ControllerType = BaseNPC::NPCControllerType::Simple;
        npc->Controllers[0].Controller.object.Reset(&quiet);
        npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
        // Converted last, when the models, stats and controller entry are all on the object.
        world->ConvertToTemplate(o);
        return o;
    }

    DrivableVehicle* SpawnRobotCar() {
        // Marks the spawn area as touched at this moment, just before the manager's update is run
        // by hand.
        FastSpawnArea::lastTimeTriggerStay = float(engine::Time::GameTime());
        const size_t before = manager->spawnedVehicle.size();
        manager->SlowUpdate();
        // The list only grows when a car was really spawned; otherwise the result is null and the
        // caller's assertion stops the round.
        return manager->spawnedVehicle.size() > before ? manager->spawnedVehicle.back().Get() : nullptr;
    }

    Transformer* RobotInUse() {
        // Room for four, though one is expected. Only the first is returned, so further robots
        // would go unnoticed here.
        std::array<Transformer*, 4> robots{};
        return pool->GetItemInUse<Transformer>(robots) > 0 ? robots[0] : nullptr;
    }
    // Issued copies that carry a T.
    template <class T>
    int32_t InUse() {
        std::array<T*, 64> items{};
        return pool->GetItemInUse<T>(items);
    }
};

TEST_F(RobotCarTest, ARobotCarTurnsIntoItsRobotAndComesBackWithItsTemplatesHealthEveryTime) {
    // Repeating the round makes the pool hand out used copies, so state left over from one life
    // shows up in the next.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DrivableVehicle* car = SpawnRobotCar();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(car->GetComponent<CarTransformer>(), nullptr);
        // The raw pointer cannot tell whether the car is gone after a frame; the reference can.
        const engine::Ref<DrivableVehicle> carRef(car);
        Frames(1, 0.02f);  // its start
        ASSERT_NE(carRef.Get(), nullptr);
        VehicleStatus* status = car->GetVehicleStatus();
        ASSERT_NE(status, nullptr);
        EXPECT_FLOAT_EQ(status->Health.Max, kRobotHealth);
        EXPECT_FLOAT_EQ(status->Health.Current, kRobotHealth);
        EXPECT_FLOAT_EQ(status->Defence.GetValue(DamageType::Bullet), 0.25f) << "the robot's defence";
        EXPECT_FLOAT_EQ(status->ExperienceForAKill, 700.f);
        // The hit takes the car below full health. Without it, the check for 300 after the return
        // to the pool would pass even if nothing were reset.
        status->OnHit(DamageType::Explosion, nullptr, 120.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
        EXPECT_EQ(manager->currentTransformersCount, 1);

        // The chase has ended beside the hero.
        auto* pilot = car->GetComponentInChildren<TransformerAutopilot>();
        ASSERT_NE(pilot, nullptr);
        // No frame runs between this call and the checks below, so the car's return and the
        // robot's appearance must both happen inside it.
        pilot->DropPassangers();
        EXPECT_FALSE(car->Owner().ActiveSelf()) << "the car is back in the pool";
        EXPECT_FALSE(pilot->Owner().ActiveSelf()) << "and its driver";
        // The manager must forget the car as well; a leftover entry would point at a pooled object
        // that may be issued again.
        EXPECT_TRUE(std::none_of(manager->spawnedVehicle.begin(), manager->spawnedVehicle.end(),
                                 [car](const engine::Ref<DrivableVehicle>& r) { return r.Get() == car; }));
        EXPECT_FLOAT_EQ(status->Health.Max, kRobotHealth) << "the template's health, never a default one";
        EXPECT_FLOAT_EQ(status->Health.Current, kRobotHealth);
        Transformer* robot = RobotInUse();
        ASSERT_NE(robot, nullptr);
        EXPECT_TRUE(robot->transformating);
        // The count must neither drop nor rise at the change: a drop would let another transformer
        // spawn beside this robot, a rise would use up two slots for one.
        EXPECT_EQ(manager->currentTransformersCount, 1) << "the robot holds the car's slot";

        // About 180 steps of 0.02 s, a little more than the 3.54 s the folding takes.
        Frames(int(3.6f / 0.02f), 0.02f);
        EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
        EXPECT_FALSE(robot->transformating);
        HitEntity* robotHealth = robot->GetComponent<HumanoidStatusNPC>();
        ASSERT_NE(robotHealth, nullptr);
        // The robot starts at its full 300, although its car was damaged before the change.
        EXPECT_FLOAT_EQ(robotHealth->Health.Current, kRobotHealth);
        robotHealth->Die();
        // Again no frame in between: the death itself returns the robot to the pool and frees its
        // slot.
        EXPECT_EQ(RobotInUse(), nullptr);
        EXPECT_EQ(manager->currentTransformersCount, 0);
        // Each kind of copy is counted separately, so a leak names the part that stayed behind.
        EXPECT_EQ(InUse<CarTransformer>(), 0) << "nothing left in the world";
        EXPECT_EQ(InUse<TransformerAutopilot>(), 0);
        EXPECT_EQ(InUse<HumanoidNPC>(), 0);
        // About 1.1 s, which also outlasts the 0.5 s spawn cooldown set in SetUp.
        Frames(int(1.1f / 0.02f), 0.02f);  // the next robot is asked for past the lock-out
    }
}

}  // namespace
