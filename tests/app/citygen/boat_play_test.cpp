// The demo city's boat played by fingers on the on-screen controls: put out by its spot by the
// second pier once the hero reaches the harbour, it floats at its draft (on its own floats,
// not counted as deep in water); the hero on the pier boards it by the get-in button, and the
// gas pedal drives it across the basin to the slipway and up out of the water, where it comes
// to rest on land.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/boat/BoatFloat.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class BoatPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("boat", 9u);
        ASSERT_FALSE(HasFatalFailure());
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
        SceneObject* spotObject = world->Find("Boat Spot");
        ASSERT_NE(spotObject, nullptr);
        auto* spot = spotObject->GetComponent<game::ObjectRespawner>();
        const Vec3 at = spotObject->GetTransform().Position();
        Frames(20);  // the harbour, far from the start, is put away
        // The hero on the second pier beside the boat's spot: the harbour comes on and the
        // spot puts the boat out.
        ASSERT_TRUE(entry->TeleportPlayerToPosition(Vec3(at.x - 2.2f, 0.25f, at.z)));
        ASSERT_TRUE(FramesUntil(1000, [&] {
            const game::SectorManager* sectors = game::SectorManager::InstanceOrNull();
            const SceneObject* out = spot->GetControlledObject();
            return sectors && sectors->IsInActiveSector(at) && out && out->ActiveInHierarchy();
        }));
        SceneObject* o = spot->GetControlledObject();
        boat = o->GetComponent<game::DrivableVehicle>();
        body = o->GetComponent<Body>();
        floats = o->GetComponent<game::BoatFloat>();
        ASSERT_TRUE(boat && body && floats);
    }
    float Y() const { return boat->GetTransform().Position().y; }
    float Z() const { return boat->GetTransform().Position().z; }

    game::DrivableVehicle* boat = nullptr;
    Body* body = nullptr;
    game::BoatFloat* floats = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    static constexpr int kFinger = 3;
};

TEST_F(BoatPlayTest, ItFloatsIsBoardedFromThePierAndDrivenUpTheSlipway) {
    // Moored: free in the water, at its draft, still, and not drowning.
    Frames(150);
    const float surface = -1.f;
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FLOAT_EQ(floats->Afloat(), 1.f);
    EXPECT_NEAR(Y(), surface - 0.75f, 0.1f);
    EXPECT_LT(glm::length(body->Velocity()), 0.2f);
    EXPECT_FALSE(boat->DeepInWater);

    // From the pier beside it the boat is offered, and boarded.
    ASSERT_TRUE(FramesUntil(150, [&] { return Control("GetIn").ActiveInHierarchy(); }));
    InputSystem::Of(*world).BeginTouch(kFinger, Vec2(Control("GetIn").GetTransform().Position()));
    Frames(2);
    InputSystem::Of(*world).EndTouch(kFinger);
    ASSERT_TRUE(FramesUntil(200, [&] { return entry->inVehicle && boat->controller.Get(); }));
    Frames(20);
    EXPECT_FALSE(body->IsKinematic());

    // The gas held: across the basin to the slipway and up it onto land, never deep in water.
    engine::LogCapture log;
    const float startZ = Z();
    InputSystem::Of(*world).BeginTouch(kFinger, Vec2(Control("Car/Pedals/Gas").GetTransform().Position()));
    bool deep = false;
    const bool ashore = FramesUntil(1500, [&] {
        deep = deep || boat->DeepInWater;
        return Z() > -419.f && Y() > surface + 0.2f;
    });
    InputSystem::Of(*world).EndTouch(kFinger);
    EXPECT_TRUE(ashore) << "at z " << Z() << ", y " << Y();
    EXPECT_GT(Z() - startZ, 25.f);
    EXPECT_FALSE(deep);
    // Out of the water on its wheels it comes to rest there three seconds later.
    EXPECT_TRUE(FramesUntil(250, [&] { return body->IsKinematic(); }));
    EXPECT_GT(Y(), surface);
}

}  // namespace
