// The demo city's motorcycle and bicycle played by fingers on the on-screen controls: walked up to by
// the move stick, mounted by the get-in button, ridden 50 m along the street with the gas
// pedal and the steering stick, stopped by the brake pedal and left by the get-out button,
// the hero unhurt. And left parked, each comes to rest without jitter or sinking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Layers.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraManager.h"
#include "game/input/panels/SubPanels.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/rides/BikeController.h"
#include "game/vehicles/rides/MotorcycleController.h"
#include "engine/render/Camera.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class TwoWheelersPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("two-wheelers", 11u);
        ASSERT_FALSE(HasFatalFailure());
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<game::Player>();
        locomotion = heroObject->GetComponent<game::AnimationController>();
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
        Frames(30);
    }

    Vec2 At(const std::string& path) { return Vec2(Control(path).GetTransform().Position()); }

    void WalkTowards(const glm::vec3& target) {
        GameSceneTest::WalkTowards(kStickFinger, stickDown, stickCentre, hero->GetTransform().Position(), target);
    }

    // Walks up to the vehicle (by way of the points `via`) and mounts it by the get-in button.
    void WalkUpAndGetOn(const char* name, std::vector<glm::vec3> via = {}) {
        vehicleObject = world->Find(std::string("Vehicles/") + name);
        ASSERT_NE(vehicleObject, nullptr);
        vehicle = vehicleObject->GetComponent<game::DrivableVehicle>();
        ASSERT_NE(vehicle, nullptr);
        getIn = Control("GetIn").GetComponent<Button>();
        getOut = Control("GetOut").GetComponent<Button>();
        healthBefore = hero->Health.Current;
        const glm::vec3 at = vehicleObject->GetTransform().Position();
        for (const glm::vec3& point : via) {
            ASSERT_TRUE(FramesUntil(900, [&] {
                WalkTowards(point);
                glm::vec3 to = point - hero->GetTransform().Position();
                to.y = 0.f;
                return glm::length(to) < 1.f;
            })) << "the hero " << glm::distance(hero->GetTransform().Position(), point) << " m from the way point";
        }
        ASSERT_TRUE(FramesUntil(900, [&] {
            WalkTowards(at);
            return getIn->Owner().ActiveSelf() && entry->LastDrivableVehicle.Get() == vehicle;
        })) << "the hero " << glm::distance(hero->GetTransform().Position(), at) << " m away, the button on "
            << getIn->Owner().ActiveSelf() << " for "
            << (entry->LastDrivableVehicle.Get() ? entry->LastDrivableVehicle->Owner().Name() : std::string("nothing"))
;
        Push(kStickFinger, stickDown, stickCentre, "", 0.f, 0.f);
        Frames(10);
        getIn->Click();
        ASSERT_TRUE(FramesUntil(700, [&] { return entry->inVehicle; }));
        // Seated: on the motorcycle once his bones are in the driver pose, on the bicycle once
        // its animator has him sitting and the pedals work.
        ASSERT_TRUE(FramesUntil(600, [&] {
            if (auto* bike = dynamic_cast<game::BikeController*>(vehicle->controller.Get())) return !bike->crashed;
            return entry->sitInVehicle;
        }));
    }

    // Rides west along the street with the gas pedal held and the steering stick keeping to the
    // lane `laneOffset` south of where the ride starts, until `done` (at most a minute); the
    // fingers are lifted after.
    template <class F>
    bool RideWestUntil(const std::string& panel, float laneOffset, F done, const char* pedal = "Gas") {
        InputSystem& in = InputSystem::Of(*world);
        const Transform& t = vehicleObject->GetTransform();
        lane = t.Position().z - laneOffset;
        in.BeginTouch(kPedalFinger, At(panel + "/Pedals/" + pedal));
        bool steerDown = false;
        Vec2 steerCentre{0.f};
        const bool came = FramesUntil(3000, [&] {
            const glm::vec3 p = t.Position();
            const glm::vec3 want = glm::normalize(glm::vec3(-1.f, 0.f, (lane - p.z) / 6.f));
            glm::vec3 right = t.Right();
            right.y = 0.f;
            float steer = 1.5f * glm::dot(want, glm::normalize(right));
            if (std::abs(steer) < 0.02f) steer = 0.02f;
            Push(kSteerFinger, steerDown, steerCentre, panel + "/Steer", steer, 0.f);
            lowestUp = std::min(lowestUp, t.Up().y);
            return done();
        });
        in.EndTouch(kPedalFinger);
        Push(kSteerFinger, steerDown, steerCentre, "", 0.f, 0.f);
        Frames(2);
        return came;
    }

    // Rides `metres` west in the lane, then brakes to a stop.
    void RideWest(const std::string& panel, float metres, float laneOffset) {
        const Transform& t = vehicleObject->GetTransform();
        const glm::vec3 start = t.Position();
        const bool rode = RideWestUntil(panel, laneOffset, [&] { return start.x - t.Position().x >= metres; });
        ASSERT_TRUE(rode) << "rode only " << start.x - t.Position().x << " m, " << t.Position().z - lane
                          << " m off the lane, seated " << entry->inVehicle << ", up " << t.Up().y;
        EXPECT_LT(std::abs(t.Position().z - lane), 2.f) << "kept to the lane";
        // Braked in the lane, steering on as a rider does.
        engine::Body* body = vehicleObject->GetComponent<engine::Body>();
        const bool stopped = RideWestUntil(panel, t.Position().z - lane, [&] { return glm::length(body->Velocity()) < 0.5f; }, "Brake");
        ASSERT_TRUE(stopped) << "still at " << glm::length(body->Velocity()) << " m/s";
    }

    // A wall across the street `ahead` metres west of the vehicle, as wide as the road.
    SceneObject& WallAhead(float ahead) {
        SceneObject& wall = world->CreateObject("Test Wall");
        wall.SetLayer(engine::Layers::NameToLayer("SimpleStaticObject"));
        const glm::vec3 at = vehicleObject->GetTransform().Position();
        wall.GetTransform().SetPosition(glm::vec3(at.x - ahead, 1.5f, at.z - 4.f));
        wall.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.f, 3.f, 12.f));
        return wall;
    }

    void GetOff() {
        ASSERT_TRUE(FramesUntil(1500, [&] { return getOut->Owner().ActiveSelf(); }));
        getOut->Click();
        ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
        ASSERT_TRUE(FramesUntil(500, [&] { return hero->IsActiveAndEnabled() && !locomotion->IsGettingInOrOut(); }));
        EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
        EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
        Frames(100);
        EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
        EXPECT_FLOAT_EQ(hero->Health.Current, healthBefore);
        EXPECT_LT(glm::distance(hero->GetTransform().Position(), vehicleObject->GetTransform().Position()), 4.f);
    }

    static constexpr int kStickFinger = 4, kPedalFinger = 5, kSteerFinger = 6;
    bool stickDown = false;
    Vec2 stickCentre{0.f};
    game::Player* hero = nullptr;
    game::AnimationController* locomotion = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    SceneObject* vehicleObject = nullptr;
    game::DrivableVehicle* vehicle = nullptr;
    Button* getIn = nullptr;
    Button* getOut = nullptr;
    float healthBefore = 0.f;
    float lowestUp = 1.f;
    float lane = 0.f;
};

// The motorcycle faces west at the kerb, the test car parked ahead of it: the rider pulls
// out into the lane and keeps to it.
TEST_F(TwoWheelersPlayTest, TheMotorcycleIsRiddenFiftyMetresAndLeft) {
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetOn("Test Motorcycle"));
    EXPECT_EQ(OpenPanel(), game::ControlsType::Moto);
    EXPECT_FALSE(vehicleObject->GetComponent<engine::Body>()->IsKinematic());
    ASSERT_NO_FATAL_FAILURE(RideWest("Moto", 50.f, 3.f));
    EXPECT_GT(lowestUp, 0.7f) << "stayed on its wheels";
    ASSERT_TRUE(entry->inVehicle) << "still riding at " << vehicleObject->GetTransform().Position().x;
    // Stopped, the lean stick held forward pitches the bike on its springs.
    const Transform& t = vehicleObject->GetTransform();
    const float level = t.Forward().y;
    bool leanDown = false;
    Vec2 leanCentre{0.f};
    Push(kStickFinger, leanDown, leanCentre, "Moto/Lean", 0.f, 1.f);
    Frames(40);
    auto* bound = dynamic_cast<game::MotorcycleController*>(vehicle->controller.Get());
    ASSERT_NE(bound, nullptr);
    EXPECT_GT(bound->leanInput, 0.9f);
    const float pitched = std::abs(std::asin(std::clamp(t.Forward().y, -1.f, 1.f)) - std::asin(level));
    Push(kStickFinger, leanDown, leanCentre, "", 0.f, 0.f);
    Frames(10);
    EXPECT_GT(glm::degrees(pitched), 0.05f);
    EXPECT_FLOAT_EQ(bound->leanInput, 0.f) << "let go";
    ASSERT_NO_FATAL_FAILURE(GetOff());
}

// Into a wall across the street: pulled out of the kerb and ridden into it at a walking
// pace the rider stays on (the bike takes the knock); from 40 m back at full throttle he is
// thrown off it as a ragdoll.
TEST_F(TwoWheelersPlayTest, AHardCrashIntoAWallThrowsTheRiderOffAndASoftOneDoesNot) {
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetOn("Test Motorcycle"));
    engine::Body* body = vehicleObject->GetComponent<engine::Body>();
    SceneObject* wall = &WallAhead(7.f);
    float fastest = 0.f;
    const glm::vec3 before = vehicleObject->GetTransform().Position();
    ASSERT_TRUE(RideWestUntil("Moto", 3.f, [&] {
        fastest = std::max(fastest, glm::length(body->Velocity()));
        return glm::length(body->Velocity()) > 3.f;
    }));
    Frames(150);
    EXPECT_LT(vehicleObject->GetTransform().Position().x, before.x - 4.f) << "rode up to the wall";
    EXPECT_TRUE(entry->inVehicle) << "still in the seat after the knock";
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);

    // Back 40 m from a second wall; the first one gone.
    world->Destroy(wall);
    Frames(1);
    WallAhead(40.f);
    fastest = 0.f;
    const bool thrown = RideWestUntil("Moto", 3.f, [&] {
        fastest = std::max(fastest, glm::length(body->Velocity()));
        return !entry->inVehicle;
    });
    ASSERT_TRUE(thrown) << "still seated at " << fastest << " m/s";
    EXPECT_GT(fastest, 15.f);
    EXPECT_NE(hero->CurrentRagdoll(), nullptr) << "thrown off as a ragdoll";
    EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
}

// The bicycle at the kerb past the motorcycle, walked to along the road (the pavement ahead
// of the hero starts a mission) and pedalled down the street past the motorcycle and the car.
TEST_F(TwoWheelersPlayTest, TheBicycleIsRiddenFiftyMetresAndLeft) {
    SceneObject* bike = world->Find("Vehicles/Test Bicycle");
    ASSERT_NE(bike, nullptr);
    const glm::vec3 intoTheRoad = hero->GetTransform().Position() + glm::vec3(0.f, 0.f, -4.5f);
    const glm::vec3 besideTheBike = bike->GetTransform().Position() + glm::vec3(0.f, 0.f, -1.5f);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetOn("Test Bicycle", {intoTheRoad, besideTheBike}));
    EXPECT_EQ(OpenPanel(), game::ControlsType::Bike);
    ASSERT_NO_FATAL_FAILURE(RideWest("Bike", 50.f, 3.f));
    EXPECT_GT(lowestUp, 0.9f) << "held upright on its wheels";
    // The hop button lifts it off the road for 3 stamina; it lands on its wheels.
    const float ground = vehicleObject->GetTransform().Position().y;
    const float stamina = hero->stats.stamina.Current;
    InputSystem::Of(*world).BeginTouch(kPedalFinger, At("Bike/Hop"));
    float highest = ground;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, vehicleObject->GetTransform().Position().y);
    }
    InputSystem::Of(*world).EndTouch(kPedalFinger);
    EXPECT_GT(highest, ground + 0.3f);
    EXPECT_NEAR(hero->stats.stamina.Current, stamina - 3.f, 1.f);
    Frames(100);
    EXPECT_TRUE(entry->inVehicle) << "landed in the saddle";
    ASSERT_NO_FATAL_FAILURE(GetOff());
}

// Left parked for a minute, each stands upright on its centre stand: after the first seconds
// it neither creeps nor shakes, and it does not sink into the road.
TEST_F(TwoWheelersPlayTest, ParkedTheyComeToRestWithoutJitterOrSinking) {
    const char* names[] = {"Test Motorcycle", "Test Bicycle"};
    SceneObject* bikes[2] = {world->Find("Vehicles/Test Motorcycle"), world->Find("Vehicles/Test Bicycle")};
    ASSERT_NE(bikes[0], nullptr);
    ASSERT_NE(bikes[1], nullptr);
    const glm::vec3 parked[2] = {bikes[0]->GetTransform().Position(), bikes[1]->GetTransform().Position()};
    Frames(5 * 50);
    glm::vec3 settled[2], lowest[2];
    float moved[2] = {0.f, 0.f}, turned[2] = {0.f, 0.f};
    glm::quat settledRotation[2];
    for (int i = 0; i < 2; ++i) {
        settled[i] = lowest[i] = bikes[i]->GetTransform().Position();
        settledRotation[i] = bikes[i]->GetTransform().Rotation();
    }
    for (int f = 0; f < 55 * 50; ++f) {
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            const Transform& t = bikes[i]->GetTransform();
            moved[i] = std::max(moved[i], glm::distance(t.Position(), settled[i]));
            turned[i] = std::max(turned[i], 1.f - std::abs(glm::dot(t.Rotation(), settledRotation[i])));
            lowest[i].y = std::min(lowest[i].y, t.Position().y);
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_LT(glm::distance(settled[i], parked[i]), 0.3f) << "stood where it was parked";
        EXPECT_LT(moved[i], 0.01f) << "no creeping or shaking";
        EXPECT_LT(turned[i], 1e-5f) << "no rocking";
        EXPECT_GT(lowest[i].y, parked[i].y - 0.1f) << "not sinking into the road";
        EXPECT_GT(bikes[i]->GetTransform().Up().y, 0.8f) << "upright on its stand, not lying";
    }
}

}  // namespace
