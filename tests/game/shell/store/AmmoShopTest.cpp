// The gun-rack counter: opened, the camera looks at the weapon in focus in the counter's mode
// and the weapon slides forward; closed, it slides back and the camera has its mode and
// target again. A counter never opened, or one whose camera's earlier target went, never
// hands the camera an empty target.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/modes/ShopCameraMode.h"
#include "game/camera/modes/ModeTestWorld.h"
#include "game/shell/store/AmmoShop.h"

using namespace game;

namespace {

// Checks how a shop counter borrows the camera and moves the weapon in focus, on a rack of two
// guns. The set-up registers a play mode and a counter mode, starts the world, then builds the
// rack and links the guns and the counter's mode to the shop. Each test opens or closes the
// counter and reads back the current mode, the camera's target and, where the slide matters, the
// guns' local position. The slide runs over frames, so a test steps the world before it reads
// where a gun came to rest.
class AmmoShopTest : public testing_support::ModeTestWorld {
protected:
    void SetUp() override {
        ModeTestWorld::SetUp();
        play = AddMode<EmptyCameraMode, EmptyConfig>("Play");
        counterMode = AddMode<ShopCameraMode, void>("Counter");
        Start();
        engine::SceneObject& rack = world->CreateObject("Rack");
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& gun = world->CreateObject(i == 0 ? "Glock" : "Uzi");
            gun.GetTransform().SetParent(&rack.GetTransform());
            // Both guns start at local x 0, so any other x comes from the slide; z is 0 for the
            // first and 1 for the second.
            gun.GetTransform().SetLocalPosition({0, 1, float(i)});
            guns[i] = &gun;
        }
        shop = world->CreateObject("Counter").AddComponent<AmmoShop>();
        shop->Weapons.resize(2);
        shop->Weapons[0].WeaponObject.Reset(guns[0]);
        shop->Weapons[1].WeaponObject.Reset(guns[1]);
        shop->cameraMode.Reset(counterMode);
        Frames(1);
    }
    float X(int i) const { return guns[i]->GetTransform().LocalPosition().x; }
    CameraMode* Mode() const { return manager->GetCurrentCameraMode(); }

    EmptyCameraMode* play = nullptr;
    ShopCameraMode* counterMode = nullptr;
    engine::SceneObject* guns[2] = {};
    AmmoShop* shop = nullptr;
};

TEST_F(AmmoShopTest, OpenedTheWeaponSlidesOutUnderTheCounterCameraAndClosingGivesPlayBack) {
    shop->currentWeapIndex = 1;
    shop->InitShop();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(Mode(), counterMode);
    EXPECT_EQ(manager->CameraTarget.Get(), &guns[1]->GetTransform());
    // No frame has run since InitShop, so this 0.1 is moved inside the call itself.
    EXPECT_FLOAT_EQ(X(1), -0.1f) << "the first step at once";
    Frames(20);
    EXPECT_NEAR(X(1), float(shop->PushStrength), AmmoShop::ArriveDistance) << "the slide stops within its arrival distance";
    // The check above is relative to PushStrength; this fixed bound still fails if that constant
    // is made too small.
    EXPECT_LT(X(1), -0.85f);
    EXPECT_FLOAT_EQ(guns[1]->GetTransform().LocalPosition().z, 1.f) << "only x moves";
    EXPECT_FLOAT_EQ(X(0), 0.f);

    shop->DeInitShop();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(Mode(), play);
    EXPECT_EQ(manager->CameraTarget.Get(), target);
    Frames(20);
    EXPECT_NEAR(X(1), 0.f, AmmoShop::ArriveDistance);
}

TEST_F(AmmoShopTest, ClosingACounterNeverOpenedLeavesTheCameraAndTheRackAlone) {
    engine::LogCapture log;
    shop->DeInitShop();
    Frames(5);
    EXPECT_EQ(Mode(), play);
    EXPECT_EQ(manager->CameraTarget.Get(), target);
    EXPECT_FLOAT_EQ(X(0), 0.f);
    EXPECT_TRUE(log.Contains("AmmoShop: the counter is not open"));

    // Nothing to focus on: the counter does not open.
    shop->currentWeapIndex = 5;
    // The rack holds indices 0 and 1, so 5 names no weapon.
    shop->InitShop();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(Mode(), play);
    EXPECT_EQ(manager->CameraTarget.Get(), target);
}

TEST_F(AmmoShopTest, AnEarlierTargetThatWentIsNotHandedBackAndACounterGoingAwayGivesTheCameraBack) {
    shop->InitShop();
    // The target goes while the counter is open, so closing can give back the mode but has no
    // earlier target to return to.
    world->DestroyImmediate(&target->Owner());
    shop->DeInitShop();
    EXPECT_EQ(Mode(), play);
    EXPECT_EQ(manager->CameraTarget.Get(), &guns[0]->GetTransform()) << "the camera keeps a live target";

    // Gun 1 differs from gun 0, the weapon the counter focuses on, so the last check can tell a
    // restored target from one left behind.
    manager->SetCameraTarget(&guns[1]->GetTransform());
    shop->InitShop();
    EXPECT_EQ(Mode(), counterMode);
    world->DestroyImmediate(&shop->Owner());
    EXPECT_EQ(Mode(), play);
    EXPECT_EQ(manager->CameraTarget.Get(), &guns[1]->GetTransform());
}

}  // namespace
