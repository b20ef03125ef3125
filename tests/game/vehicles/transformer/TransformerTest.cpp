// The robot hero folding into his car and back: the two routines step by step on their
// seconds (0.3 s of T-pose and 3.54 s of folding one way, 3.54 s the other), the one-second
// lock-out between requests and the failed request without room, the health the robot and its
// car share through both forms, the car going home when the hero dies at its wheel, the car's
// drowning and its template check, and the robot body's collision sounds.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "TransformerFixture.h"

namespace {

using namespace game;
using Form = TransformerForm;

class TransformerTest : public vehicle_testing::TransformerWorld {
protected:
    // The robot folded into his car (0.3 s + 3.54 s and a step).
    DrivableVehicle& Folded() {
        transformer->Transform();
        For(0.3f + 3.54f + 0.06f);
        EXPECT_EQ(transformer->currentForm, Form::Car);
        DrivableVehicle* car = CarForm();
        EXPECT_NE(car, nullptr);
        return *car;
    }
};

TEST_F(TransformerTest, TheHeroFoldsIntoHisCarAndBackOnTheSeconds) {
    // The very first request of play is taken: its lock-out does not start at 0 s.
    ASSERT_LT(engine::Time::GameTime(), 1.0);
    transformer->Transform();
    EXPECT_TRUE(transformer->transformating);
    For(0.26f);
    EXPECT_TRUE(robot->ActiveSelf()) << "the T-pose wait";
    EXPECT_FALSE(shape->ActiveSelf());
    For(0.06f);  // 0.32 s
    EXPECT_FALSE(robot->ActiveSelf());
    EXPECT_TRUE(shape->ActiveSelf());
    EXPECT_FLOAT_EQ(shapeAnimator->GetFloat("SpeedMultipler"), -1.f) << "robot to car plays backwards";
    EXPECT_TRUE(shapeAnimator->GetBool("Transformating"));
    EXPECT_TRUE(hero->rigidbody->IsKinematic());
    EXPECT_TRUE(box->Enabled());
    For(1.77f);  // halfway through the folding
    EXPECT_GT(box->Size().z, 1.f);
    EXPECT_LT(box->Size().z, 3.f) << "the box grows with the folding";
    For(1.73f);  // 3.82 s
    EXPECT_EQ(transformer->currentForm, Form::Robot);
    EXPECT_EQ(CarForm(), nullptr);
    For(0.06f);  // 3.88 s
    ASSERT_EQ(transformer->currentForm, Form::Car);
    EXPECT_FALSE(transformer->transformating);
    DrivableVehicle* car = CarForm();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    EXPECT_EQ(hero->GetTransform().Parent(), &car->GetTransform()) << "the body rides in its car";
    EXPECT_NEAR(glm::distance(car->GetTransform().Position(), glm::vec3(0.f, 0.5f, 3.f)), 0.f, 0.05f);
    EXPECT_TRUE(entry->inVehicle);
    ASSERT_NE(car->CurrentDriver.Get(), nullptr);
    EXPECT_TRUE(car->CurrentDriver->IsPlayer());
    EXPECT_FALSE(shape->ActiveSelf());
    EXPECT_FALSE(box->Enabled());

    // Car to robot: the car goes home at once, the robot stands after 3.54 s.
    car->GetTransform().SetPosition(glm::vec3(10.f, 0.5f, 3.f));
    transformer->Transform();
    EXPECT_TRUE(transformer->transformating);
    EXPECT_EQ(CarForm(), nullptr);
    EXPECT_FALSE(car->Owner().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(hero->GetTransform().Position(), glm::vec3(10.f, 0.f, 0.f)), 0.f, 0.05f);
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_FLOAT_EQ(shapeAnimator->GetFloat("SpeedMultipler"), 1.f);
    EXPECT_TRUE(shape->ActiveSelf());
    transformer->Transform();  // a second request while a routine runs: nothing
    For(3.48f);
    EXPECT_EQ(transformer->currentForm, Form::Car);
    EXPECT_TRUE(transformer->transformating);
    For(0.08f);  // 3.56 s
    EXPECT_EQ(transformer->currentForm, Form::Robot);
    EXPECT_FALSE(transformer->transformating);
    EXPECT_TRUE(robot->ActiveSelf());
    EXPECT_FALSE(shape->ActiveSelf());
    EXPECT_FALSE(hero->rigidbody->IsKinematic());
    EXPECT_TRUE(hero->Enabled()) << "the hero has his controls back";
}

TEST_F(TransformerTest, ARequestWithoutRoomIsSpentAndLocksTheNextForASecond) {
    engine::SceneObject& wall = Wall(glm::vec3(0.f, 0.75f, 3.f));
    Steps(1);
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating) << "the wall stands where the car would";
    world->DestroyImmediate(&wall);
    Steps(1);
    For(0.5f);
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating) << "within a second of the failed one";
    For(0.5f);
    transformer->Transform();
    EXPECT_TRUE(transformer->transformating);
}

TEST_F(TransformerTest, TheRobotAndItsCarShareOneHealthThroughBothForms) {
    hero->Health.Current = 60.f;
    DrivableVehicle& car = Folded();
    VehicleStatus* status = car.GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->SharesHealth());
    EXPECT_FLOAT_EQ(status->HealthStat().Current, 60.f) << "taking the wheel never mends the robot";
    status->OnHit(DamageType::Bullet, nullptr, 25.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 35.f) << "a shot at the car is a shot at the robot";
    hero->OnHitCustom(5.f);
    EXPECT_FLOAT_EQ(status->HealthStat().Current, 30.f);

    For(1.f);
    transformer->Transform();
    EXPECT_FALSE(status->SharesHealth()) << "the car back in the pool has a health of its own";
    For(3.6f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 30.f);

    // Folding again, into a car the pool issues again, still mends nothing.
    DrivableVehicle& again = Folded();
    EXPECT_FLOAT_EQ(again.GetVehicleStatus()->HealthStat().Current, 30.f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 30.f);
}

TEST_F(TransformerTest, AHeroDyingAtTheWheelSendsHisCarHome) {
    DrivableVehicle& car = Folded();
    VehicleStatus* status = car.GetVehicleStatus();
    hero->OnDieAction(false);
    EXPECT_FALSE(car.Owner().ActiveSelf());
    EXPECT_FALSE(status->SharesHealth()) << "the car left behind would go on hurting the dead hero";
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    hero->Resurrect();
    EXPECT_EQ(transformer->currentForm, Form::Robot);
    EXPECT_TRUE(robot->ActiveSelf());
    EXPECT_FALSE(box->Enabled());
    // The box keeps its measure through the death: the next fold still looks for room.
    // (Nothing holds the revived hero up here: the wall reaches down the way he falls.)
    const glm::vec3 at = hero->GetTransform().Position();
    Wall(at + glm::vec3(0.f, 0.75f, 3.f)).GetTransform().SetLocalScale(glm::vec3(1.f, 40.f, 1.f));
    Steps(1);
    For(1.f);
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating);
}

TEST_F(TransformerTest, TheHerosCarDrownsHimSlowlyBelowTheSea) {
    DrivableVehicle& car = Folded();
    const float before = hero->Health.Current;
    car.GetTransform().SetPosition(glm::vec3(0.f, -20.f, 0.f));
    For(1.f);
    EXPECT_NEAR(before - hero->Health.Current, DrivableCarForTransformer::DamagePerDrow, 0.5f);
}

TEST_F(TransformerTest, ACarTemplateWithoutAControllerIsRefused) {
    auto& car = Vehicle<DrivableCarForTransformer>(glm::vec3(20.f, 0.f, 0.f), "Bare");
    car.VehicleControllerPrefab.Reset();
    try {
        car.Init();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Bare DrivableVehicle is missing VehicleControllerPrefab");
    }
}

TEST(TransformerSounds, ContactsSoundByLayerSpeedAndWeight) {
    const int character = engine::Layers::NameToLayer("Character"), props = engine::Layers::NameToLayer("SmallDynamic"),
              terrain = engine::Layers::NameToLayer("Terrain");
    struct Case {
        int layer;
        bool hasBody;
        float mass, impact, hitTimer;
        TypeOfSound sound;
        bool restarts;
    };
    for (const Case& c : {Case{terrain, false, 0.f, 50.f, -1.f, TypeOfSound::None, false},
                          Case{character, true, 70.f, 7.f, -1.f, TypeOfSound::None, false},
                          Case{character, true, 70.f, 8.f, -1.f, TypeOfSound::CarHitHuman, false},
                          Case{props, false, 0.f, 29.f, -1.f, TypeOfSound::CarHit, false},
                          Case{props, false, 0.f, 30.f, -1.f, TypeOfSound::StrongCarHit, false},
                          Case{props, true, 2.f, 10.f, -0.5f, TypeOfSound::CarHitHuman, true},
                          Case{props, true, 2.f, 10.f, 0.5f, TypeOfSound::None, false},
                          Case{props, true, 50.f, 10.f, -0.5f, TypeOfSound::None, false},
                          Case{props, false, 0.f, 6.f, -1.f, TypeOfSound::None, false}}) {
        SCOPED_TRACE(std::to_string(c.layer) + " at " + std::to_string(c.impact));
        const TransformerHitSound hit = TransformerHitSoundFor({c.layer, c.hasBody, c.mass}, c.impact, c.hitTimer);
        EXPECT_EQ(hit.sound, c.sound);
        EXPECT_EQ(hit.restartsHitTimer, c.restarts);
    }
}

}  // namespace
