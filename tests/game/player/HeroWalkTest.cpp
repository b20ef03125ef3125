// The hero from his template on a test ground: standing, walking and sprinting by root motion,
// friction by state, jumping onto a ledge and falling off it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/AnimationController.h"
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
