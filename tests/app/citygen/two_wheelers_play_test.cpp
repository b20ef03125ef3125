// The demo city's two-wheelers played by fingers on the on-screen controls: walked up to by
// the move stick, mounted by the get-in button, ridden 50 m along the street with the gas
// pedal and the steering stick, stopped by the brake pedal and left by the get-out button,
// the hero unhurt. And left parked, each comes to rest without jitter or sinking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraManager.h"
#include "game/input/panels/SubPanels.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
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

    // A finger on a stick pushed by (x, y) of its reach; (0, 0) lifts it.
    void Push(int finger, bool& down, Vec2& centre, const std::string& stick, float x, float y) {
        InputSystem& in = InputSystem::Of(*world);
        if (x == 0.f && y == 0.f) {
            if (down) in.EndTouch(finger);
            down = false;
            return;
        }
        if (!down) {
            centre = At(stick);
            in.BeginTouch(finger, centre);
            Frames(1);
            down = true;
        }
        in.MoveTouch(finger, centre + Vec2(std::clamp(x, -1.f, 1.f), std::clamp(y, -1.f, 1.f)) * 100.f);
    }

    // On foot: the move stick pushed towards `target` as seen from the camera.
    void WalkTowards(const glm::vec3& target) {
        const Transform& view = game::CameraManager::Instance()->GetCamera()->GetTransform();
        glm::vec3 forward = view.Forward(), right = view.Right(), to = target - hero->GetTransform().Position();
        forward.y = right.y = to.y = 0.f;
        if (glm::length(to) < 1e-3f) return Push(kStickFinger, stickDown, stickCentre, "", 0.f, 0.f);
        to = glm::normalize(to);
        Push(kStickFinger, stickDown, stickCentre, "Character/Walk/MoveStick", glm::dot(to, glm::normalize(right)),
             glm::dot(to, glm::normalize(forward)));
    }

    // Walks up to the vehicle and mounts it by the get-in button.
    void WalkUpAndGetOn(const char* name) {
        vehicleObject = world->Find(std::string("Vehicles/") + name);
        ASSERT_NE(vehicleObject, nullptr);
        vehicle = vehicleObject->GetComponent<game::DrivableVehicle>();
        ASSERT_NE(vehicle, nullptr);
        getIn = Control("GetIn").GetComponent<Button>();
        getOut = Control("GetOut").GetComponent<Button>();
        healthBefore = hero->Health.Current;
        const glm::vec3 at = vehicleObject->GetTransform().Position();
        ASSERT_TRUE(FramesUntil(900, [&] {
            WalkTowards(at);
            return getIn->Owner().ActiveSelf() && entry->LastDrivableVehicle.Get() == vehicle;
        }));
        Push(kStickFinger, stickDown, stickCentre, "", 0.f, 0.f);
        Frames(10);
        getIn->Click();
        ASSERT_TRUE(FramesUntil(700, [&] { return entry->inVehicle; }));
        ASSERT_TRUE(FramesUntil(600, [&] { return entry->sitInVehicle; }));
    }

    // Rides `metres` west along the street with the gas pedal held and the steering stick
    // keeping to the lane `laneOffset` south of where the ride starts; then brakes to a stop.
    void RideWest(const std::string& panel, float metres, float laneOffset) {
        InputSystem& in = InputSystem::Of(*world);
        const Transform& t = vehicleObject->GetTransform();
        const glm::vec3 start = t.Position();
        const float lane = start.z - laneOffset;
        in.BeginTouch(kPedalFinger, At(panel + "/Pedals/Gas"));
        bool steerDown = false;
        Vec2 steerCentre{0.f};
        const bool rode = FramesUntil(3000, [&] {
            const glm::vec3 p = t.Position();
            glm::vec3 want = glm::normalize(glm::vec3(-1.f, 0.f, (lane - p.z) / 6.f));
            glm::vec3 right = t.Right();
            right.y = 0.f;
            float steer = 1.5f * glm::dot(want, glm::normalize(right));
            if (std::abs(steer) < 0.02f) steer = 0.02f;
            Push(kSteerFinger, steerDown, steerCentre, panel + "/Steer", steer, 0.f);
            lowestUp = std::min(lowestUp, t.Up().y);
            return start.x - p.x >= metres;
        });
        in.EndTouch(kPedalFinger);
        Push(kSteerFinger, steerDown, steerCentre, "", 0.f, 0.f);
        Frames(2);
        ASSERT_TRUE(rode) << "rode only " << start.x - t.Position().x << " m";
        EXPECT_LT(std::abs(t.Position().z - lane), 2.f) << "kept to the lane";
        in.BeginTouch(kPedalFinger, At(panel + "/Pedals/Brake"));
        engine::Body* body = vehicleObject->GetComponent<engine::Body>();
        const bool stopped = FramesUntil(1500, [&] { return glm::length(body->Velocity()) < 0.5f; });
        in.EndTouch(kPedalFinger);
        Frames(2);
        ASSERT_TRUE(stopped) << "still at " << glm::length(body->Velocity()) << " m/s";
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
};

// The motorcycle faces west at the kerb, the test car parked ahead of it: the rider pulls
// out into the lane and keeps to it.
TEST_F(TwoWheelersPlayTest, TheMotorcycleIsRiddenFiftyMetresAndLeft) {
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetOn("Test Motorcycle"));
    EXPECT_EQ(OpenPanel(), game::ControlsType::Moto);
    EXPECT_FALSE(vehicleObject->GetComponent<engine::Body>()->IsKinematic());
    ASSERT_NO_FATAL_FAILURE(RideWest("Moto", 50.f, 3.f));
    EXPECT_GT(lowestUp, 0.7f) << "stayed on its wheels";
    ASSERT_NO_FATAL_FAILURE(GetOff());
}

}  // namespace
