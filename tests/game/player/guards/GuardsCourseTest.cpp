// The guards' course of the test content: the hero who gets inside the building is thrown out
// onto the ground, the walker's health bar follows his health, and the rider's hands hold the
// handlebar.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/player/body/HitEntity.h"
#include "game/player/animation/MyCustomIK.h"
#include "game/progress/stats/WorldStatBar.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using hero_testing::HeroTest;

// Loads the guards' scene into the hero fixture's world and lets it run five steps, so each test
// starts from a scene already in motion. The ASSERTs matter here: a fatal failure in SetUp keeps
// the test body from running with a null hero.
class GuardsCourseTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("GuardsTest"), nullptr);
        hero = world->FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        Steps(5);
    }
};

TEST_F(GuardsCourseTest, AHeroInsideTheBuildingIsThrownOntoTheGround) {
    hero->GetTransform().SetPosition({0.f, 3.f, 20.f});
    // The hero was moved through his transform, so the physics must be told before the next step
    // can see him inside.
    physics->SyncTransforms();
    Steps(3);
    const glm::vec3 at = hero->GetTransform().Position();
    // Leaving along one axis is enough: (6, 20) is outside the square around (0, 20), (4, 24) is
    // still inside.
    const bool outside = std::abs(at.x) > 5.f || std::abs(at.z - 20.f) > 5.f;
    EXPECT_TRUE(outside) << at.x << ", " << at.z;
    EXPECT_LT(at.y, 1.5f) << "on the ground, not on the roof";
}

TEST_F(GuardsCourseTest, TheWalkersBarFollowsHisHealth) {
    engine::SceneObject* walker = world->Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* health = walker->GetComponent<game::HitEntity>();
    auto* bar = walker->GetComponentInChildren<game::WorldStatBar>(true);
    ASSERT_NE(bar, nullptr);
    // Change takes a difference: 100 - 40 leaves 60, hence the text 60/100 and the scale 0.6. No
    // frame runs before the checks, so the bar has to follow within this call.
    health->Health.Change(-40.f);
    EXPECT_EQ(bar->TextMesh->GetText(), "60/100");
    EXPECT_TRUE(bar->SpriteFrontTrf->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->SpriteFrontTrf->LocalScale().x, 0.6f);
    health->Health.Change(40.f);
    EXPECT_FALSE(bar->SpriteFrontTrf->Owner().ActiveSelf()) << "a full bar hides";
}

TEST_F(GuardsCourseTest, TheRidersHandsHoldTheHandlebar) {
    engine::SceneObject* rider = world->Find("Rider");
    ASSERT_NE(rider, nullptr);
    engine::Transform& bar = *rider->GetTransform().FindChild("Handlebar");
    // The turns build on one another: the last goes from 20 to -20, and the hands get a single
    // step to follow it.
    for (const float turn : {0.f, 20.f, -20.f}) {
        SCOPED_TRACE(turn);
        bar.SetLocalEulerAngles({0.f, 0.f, turn});
        Steps(1);
        for (const char* side : {"R", "L"}) {
            const engine::Transform* hand =
                rider->GetTransform().FindChild(std::string("Spine/Chest/UpperArm.") + side + "/Forearm." + side + "/Hand." + side);
            const engine::Transform* grip = bar.FindChild(std::string("Grip.") + side);
            EXPECT_LT(glm::distance(hand->Position(), grip->Position()), 1e-3f) << side;
        }
    }
}

}  // namespace
