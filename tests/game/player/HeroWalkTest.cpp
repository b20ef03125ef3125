// The hero from his template on a test ground: standing, walking and sprinting by root motion,
// friction by state, jumping onto a ledge and falling off it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/SceneLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/animation/AnimationController.h"
#include "tests/game/player/HeroFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;

TEST_F(HeroTest, TemplateLoadsCleanAndStandsOnTheGround) {
    Ground();
    engine::LogCapture log;
    AnimationController& c = Hero({0.f, 0.05f, 0.f});
    Steps(30);
    for (const engine::LogLine& l : log.Lines())
        if (l.level != engine::LogLevel::Info) ADD_FAILURE() << l.text;
    EXPECT_TRUE(c.AnimOnGround);
    EXPECT_TRUE(c.isPlayer);
    EXPECT_TRUE(c.MainAnimator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.f, 0.05f);
    EXPECT_EQ(hero->GetComponent<engine::Collider>()->Material(), c.advancedSettings.highFrictionMaterial);
}

}  // namespace

namespace {

class HeroSceneTest : public HeroTest {
protected:
    // The test scene (ground, a ledge, a low ceiling, a pond) with the hero in it.
    void LoadScene() {
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("HeroTest"), nullptr);
        engine::SceneObject* found = world->FindWithTag("Player");
        ASSERT_NE(found, nullptr);
        hero = found;
        controller = hero->GetComponent<AnimationController>();
        controller->Initialization();
        controller->jumpPower = 12.f;  // the ledge is laid out for the component's own jump
        driver = hero->AddComponent<hero_testing::MoveDriver>();
        driver->controller = controller;
        driver->record.AttackState = game::AttackState{};
        controller->OnFallImpactCallback = [this](glm::vec3 v) { landings.push_back(v); };
        controller->JumpEvent.Add([this] { ++jumps; });
        physics->SyncTransforms();
    }
    // Drives the hero for `seconds` with a forward move of `strength`.
    void Drive(float seconds, float strength, bool sprint = false, bool jump = false) {
        driver->record.camMove = {0.f, 0.f, strength};
        driver->record.inputMove = {0.f, strength, 0.f};
        driver->record.sprint = sprint;
        driver->record.jump = jump;
        driver->record.lookPos = hero->GetTransform().Position() + glm::vec3(0, 1.6f, 100);
        Steps(int(seconds / 0.02f + 0.5f));
    }
    glm::vec3 Position() const { return hero->GetTransform().Position(); }

    std::vector<glm::vec3> landings;
    int jumps = 0;
};

// Six seconds of input records on the test scene: the hero stands still on high friction,
// walks and sprints by root motion, jumps from standing onto the ledge, runs off its far edge
// with one landing each time, and cannot jump under the low ceiling.
TEST_F(HeroSceneTest, WalksSprintsJumpsOntoTheLedgeAndFallsOff) {
    LoadScene();
    auto* collider = hero->GetComponent<engine::Collider>();
    Drive(0.3f, 0.f);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(collider->Material(), controller->advancedSettings.highFrictionMaterial);
    EXPECT_NEAR(Position().z, 0.f, 0.01f);
    const size_t landed = landings.size();

    Drive(0.6f, 1.f);
    const float walked = Position().z;
    EXPECT_NEAR(HeroBody().Velocity().z, 4.f, 0.05f) << "0.8 of the clip's 5 units a second";
    EXPECT_EQ(collider->Material(), controller->advancedSettings.zeroFrictionMaterial);
    Drive(0.4f, 1.f, true);
    EXPECT_NEAR(HeroBody().Velocity().z, 5.f, 0.05f) << "sprint is the full clip speed";
    EXPECT_GT(Position().z - walked, 0.4f * 4.5f);
    EXPECT_NEAR(Position().y, 0.f, 0.02f) << "walking stays on the ground";

    Drive(0.1f, 0.f);
    EXPECT_NEAR(HeroBody().Velocity().z, 0.f, 1e-3f);
    const float standZ = Position().z;
    Drive(0.02f, 0.f, false, true);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(controller->animState, AnimState::Jump);
    for (int i = 0; i < 150 && !controller->AnimOnGround; ++i) Drive(0.02f, 0.f);
    Drive(0.1f, 0.f);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(controller->AnimOnGround) << "on the ledge";
    EXPECT_NEAR(Position().y, 1.5f, 0.1f);
    EXPECT_GT(Position().z, standZ + 1.f);
    EXPECT_EQ(landings.size(), landed + 1);

    Drive(1.3f, 1.f, true);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_NEAR(Position().y, 0.f, 0.1f) << "down from the ledge";
    EXPECT_GT(Position().z, 12.f);
    EXPECT_EQ(landings.size(), landed + 2) << "one landing for the fall";
    EXPECT_LT(landings.back().y, -2.f) << "the fall's speed, sampled before the touch-down";

    // Under the low ceiling (0.4 above the hero's head) no jump starts.
    while (Position().z < 21.f) Drive(0.02f, 1.f, true);
    Drive(0.3f, 0.f);
    Drive(0.1f, 0.f, false, true);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(controller->AnimOnGround);
}

}  // namespace
