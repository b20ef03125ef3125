// The animals of the demo city as the player meets them: the harbour's sharks going for the
// hero once he swims.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/Player.h"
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

    static constexpr int kStickFinger = 4;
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

}  // namespace
