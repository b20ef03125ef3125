// The parked car of the game scene as it is shot to pieces: it smokes once hurt, catches fire
// when nearly gone, burns down and explodes into the city's wreck, whose wheels fly off; the
// pool takes it back, its wheels on again, a few seconds later.

#include <gtest/gtest.h>


#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/damage/DestroyedCar.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "DesktopPlayWorld.h"

namespace {

using game::VehicleStatus;

class CarWreckTest : public testing_support::DesktopPlayWorld {};

TEST_F(CarWreckTest, TheParkedCarSmokesBurnsAndLeavesAWreckThatGoesBackToThePool) {
    engine::SceneObject* o = world->Find("Vehicles/Test Car");
    ASSERT_NE(o, nullptr);
    auto* car = o->GetComponent<game::DrivableCar>();
    ASSERT_NE(car, nullptr);
    VehicleStatus* status = car->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->DestroyReplace && status->Explosion && status->SmokePoint.Get());
    game::HitEntity* hero = game::PlayerManager::Instance() ? game::PlayerManager::Instance()->Player() : nullptr;
    auto shoot = [&](float share) {
        status->OnHit(game::DamageType::Bullet, hero, share * status->Health.Max, o->GetTransform().Position(),
                      glm::vec3(0.f, 0.f, 1.f), 0.f);
    };
    shoot(0.4f);
    EXPECT_EQ(status->currentSmokeState, VehicleStatus::SmokeState::Low);
    ASSERT_NE(status->currentSmoke.Get(), nullptr);
    EXPECT_TRUE(status->currentSmoke.Get()->ActiveInHierarchy());
    shoot(0.45f);
    EXPECT_EQ(status->currentSmokeState, VehicleStatus::SmokeState::Critical);
    EXPECT_TRUE(status->burned);
    // It burns down on its own.
    for (int i = 0; i < 60 * 60 && o->ActiveInHierarchy(); ++i) Frames(1);
    EXPECT_FALSE(o->ActiveInHierarchy());
    engine::SceneObject* wreck = status->destroyedObject.Get();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->Name().rfind("CarWreck", 0), 0u) << wreck->Name();
    EXPECT_TRUE(wreck->ActiveInHierarchy());
    // Its four wheels fly off, and are back on it when the pool takes it.
    auto* destroyed = wreck->GetComponent<game::DestroyedCar>();
    ASSERT_NE(destroyed, nullptr);
    ASSERT_EQ(destroyed->startedTranforms.size(), 4u);
    for (const auto& wheel : destroyed->startedTranforms) EXPECT_EQ(wheel.Object.Get()->GetTransform().Parent(), nullptr);
    Frames(int(status->ReplacementDestroyTime * 60.f) + 30);
    EXPECT_FALSE(wreck->ActiveInHierarchy());
    for (const auto& wheel : destroyed->startedTranforms)
        EXPECT_EQ(wheel.Object.Get()->GetTransform().Parent(), &wreck->GetTransform());
}

}  // namespace
