// The animals of the demo city as the player meets them: the harbour's sharks going for the
// hero once he swims, the horse in the park that he rides, and the deer wandering the parks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/RideFollowCamera.h"
#include "game/input/panels/ControlsType.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/rides/AnimalRideInput.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/population/sharks/SharkAttackManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class AnimalsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("animals", 11u);
        ASSERT_FALSE(HasFatalFailure());
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<game::Player>();
        Frames(30);
    }
    // The hero put down at `at`, at rest.
    void PutHero(const glm::vec3& at) {
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Body>()) body->SetVelocity(glm::vec3(0.f));
        PhysicsWorld::Of(*world)->SyncTransforms();
        Frames(20);
    }
    void WalkTowards(const glm::vec3& target) {
        GameSceneTest::WalkTowards(kStickFinger, stickDown, stickCentre, hero->GetTransform().Position(), target);
    }
    void StopWalking() { Push(kStickFinger, stickDown, stickCentre, "", 0.f, 0.f); }

    static constexpr int kStickFinger = 4, kPedalFinger = 5;
    bool stickDown = false;
    Vec2 stickCentre{0.f};
    game::Player* hero = nullptr;
};

// From the quay the hero walks into the harbour by the move stick. The nearest shark notices
// him once he swims, comes up and bites, 50 a bite; 5 s after its first bite it is dead and
// counted, whether or not it has bitten again.
TEST_F(AnimalsPlayTest, AHarbourSharkGoesForTheSwimmingHeroBitesAndDiesFiveSecondsAfterItsFirstBite) {
    SceneObject* sharkObject = world->Find("Sharks/Shark 0");
    ASSERT_NE(sharkObject, nullptr);
    auto* shark = sharkObject->GetComponent<game::SharkAttackManager>();
    ASSERT_NE(shark, nullptr);
    game::VehicleStatus* health = shark->vehicleStatus.Get();
    ASSERT_NE(health, nullptr);
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_NE(hub, nullptr);
    const glm::vec3 sharkAt = sharkObject->GetTransform().Position();
    PutHero({sharkAt.x, 0.2f, -413.f});
    EXPECT_FALSE(shark->followPlayer) << "a hero on the quay is out of its reach";

    const glm::vec3 out{sharkAt.x, 0.f, -427.f};
    ASSERT_TRUE(FramesUntil(600, [&] {
        WalkTowards(out);
        return hero->IsSwiming;
    })) << "the hero at " << hero->GetTransform().Position().y << " " << hero->GetTransform().Position().z << " in water " << hero->IsInWater;
    ASSERT_TRUE(FramesUntil(1500, [&] {
        WalkTowards(out);
        return hero->GetTransform().Position().z <= out.z + 0.5f;
    })) << "swum to " << hero->GetTransform().Position().z;
    StopWalking();

    const float full = hero->Health.Current;
    ASSERT_TRUE(FramesUntil(1000, [&] { return shark->isDead; })) << "the shark following " << shark->followPlayer << " from "
                                                                   << glm::distance(sharkObject->GetTransform().Position(), hero->GetTransform().Position());
    const int killedBefore = hub->sharkKilled;
    ASSERT_TRUE(FramesUntil(10, [&] { return hero->Health.Current < full; }));
    EXPECT_NEAR(hero->Health.Current, full - 50.f, 0.5f) << "a bite, and no more than his health's regrowth";
    Frames(int(4.8f / 0.02f));
    EXPECT_FALSE(health->Dead);
    Frames(int(0.4f / 0.02f));
    EXPECT_TRUE(health->Dead);
    EXPECT_EQ(hub->sharkKilled, killedBefore + 1);
    EXPECT_FALSE(sharkObject->ActiveSelf()) << "a dead shark leaves the harbour";
    // Gone, it bites no more (his health only comes back).
    for (int i = 0; i < 200; ++i) {
        const float before = hero->Health.Current;
        Frames(1);
        ASSERT_GE(hero->Health.Current, before);
    }
}

// The horse stands on the park's pavement. The hero walks up to it by the move stick, mounts
// it by the get-in button, rides it 30 m along the pavement by the gas pedal with the ride's
// camera behind it, and gets off by the ride button: on his feet beside it, whole, the camera
// on him again, the horse standing.
TEST_F(AnimalsPlayTest, TheParkHorseIsMountedRiddenThirtyMetresAndLeft) {
    SceneObject* horseObject = world->Find("Animals/Horse");
    ASSERT_NE(horseObject, nullptr);
    auto* horse = horseObject->GetComponent<game::DrivableAnimal>();
    auto* rideInput = horseObject->GetComponent<game::AnimalRideInput>();
    ASSERT_TRUE(horse && rideInput);
    EXPECT_FALSE(rideInput->Enabled()) << "nobody rides it yet";
    game::PlayerInteractionsManager* entry = game::PlayerInteractionsManager::Instance();
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_TRUE(entry && hub);
    auto* getIn = Control("GetIn").GetComponent<Button>();
    SceneObject* game = world->Find("UI/Canvas/Game");
    Transform* ride = game ? game->GetTransform().FindChild("RideButton") : nullptr;
    SceneObject* rideButton = ride ? &ride->Owner() : nullptr;
    ASSERT_TRUE(getIn && rideButton);
    const Transform& t = horseObject->GetTransform();
    const glm::vec3 stands = t.Position();
    PutHero(stands - t.Forward() * 5.f + glm::vec3(0.f, 0.f, 0.f));
    const float health = hero->Health.Current;
    ASSERT_TRUE(FramesUntil(900, [&] {
        WalkTowards(stands);
        return getIn->Owner().ActiveSelf() && entry->LastDrivableVehicle.Get() == horse;
    })) << "the hero " << glm::distance(hero->GetTransform().Position(), stands) << " m from the horse";
    StopWalking();
    Frames(10);
    getIn->Click();
    ASSERT_TRUE(FramesUntil(700, [&] { return hub->RidingAnimal(); })) << "mounted " << entry->inVehicle;
    EXPECT_TRUE(entry->inVehicle);
    EXPECT_TRUE(rideInput->Enabled());
    game::RideFollowCamera* rideCamera = hub->animalComponent.playerCamera.Get();
    ASSERT_NE(rideCamera, nullptr);
    EXPECT_EQ(rideCamera->target.Get(), &t);
    EXPECT_FLOAT_EQ(rideCamera->defaultDistance, 6.f);
    ASSERT_TRUE(FramesUntil(200, [&] { return rideButton->ActiveSelf(); })) << "the ride button shows once he sits";
    EXPECT_FALSE(hero->Enabled()) << "riding, his own walking is off";

    // Ridden along the pavement: the camera keeps behind the horse.
    const glm::vec3 from = t.Position();
    InputSystem& in = InputSystem::Of(*world);
    in.BeginTouch(kPedalFinger, Vec2(Control("Car/Pedals/Gas").GetTransform().Position()));
    const bool rode = FramesUntil(600, [&] { return glm::distance(t.Position(), from) >= 30.f; });
    in.EndTouch(kPedalFinger);
    ASSERT_TRUE(rode) << "rode " << glm::distance(t.Position(), from) << " m";
    EXPECT_LT(std::abs(t.Position().z - from.z), 1.f) << "straight along the pavement";
    const Transform& view = game::CameraManager::Instance()->GetCamera()->GetTransform();
    EXPECT_LT(glm::dot(view.Position() - t.Position(), t.Forward()), -3.f) << "the camera rides behind";
    EXPECT_TRUE(hero->GetTransform().IsChildOf(t)) << "he rides along";
    Frames(30);

    Tap("UI/Canvas/Game/RideButton");
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    EXPECT_FALSE(hub->RidingAnimal());
    ASSERT_TRUE(FramesUntil(300, [&] { return hero->IsActiveAndEnabled(); })) << "back on his feet";
    Frames(60);
    EXPECT_FALSE(rideInput->Enabled()) << "a second after he is off, the horse's input is off";
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_EQ(rideCamera->target.Get(), nullptr);
    ASSERT_NE(game::CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(game::CameraManager::Instance()->GetCurrentCameraMode()->Type(), game::Modes::Type::ThirdPerson);
    EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
    EXPECT_FLOAT_EQ(hero->Health.Current, health);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), t.Position()), 4.f);
    const glm::vec3 left = t.Position();
    Frames(100);
    EXPECT_LT(glm::distance(t.Position(), left), 0.05f) << "the horse stands where he left it";
}

// The deer of the parks are on their way from the start: after half a minute each has left the
// spot it stood on and is still about its park.
TEST_F(AnimalsPlayTest, TheParksDeerWander) {
    SceneObject* animals = world->Find("Animals");
    ASSERT_NE(animals, nullptr);
    std::vector<std::pair<Transform*, glm::vec3>> deer;
    for (Transform* child : animals->GetTransform().Children())
        if (child->Owner().Name().rfind("Deer ", 0) == 0) deer.emplace_back(child, child->Position());
    ASSERT_GE(deer.size(), 3u);
    Frames(1500);
    for (const auto& [t, from] : deer) {
        const float moved = glm::distance(glm::vec2(t->Position().x, t->Position().z), glm::vec2(from.x, from.z));
        EXPECT_GT(moved, 1.f) << t->Owner().Name();
        EXPECT_LT(moved, 60.f) << t->Owner().Name();
    }
}

}  // namespace
