// The RAMP button of the shipped city, by a finger: the local video first, then a speed ramp
// stands on the street twelve metres ahead of the hero in the camera's direction, and goes
// again fifteen seconds later.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/vehicles/fuel/RampAutoDestroy.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class DrivingExtrasPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("driving-extras-play", 9u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(250);  // the local network's first video loads
    }
};

TEST_F(DrivingExtrasPlayTest, TheRampButtonPutsARampAheadAfterTheVideo) {
    Tap("DrivingExtras/RampButton");
    ASSERT_TRUE(FramesUntil(600, [&] { return world->FindObjectOfType<game::RampAutoDestroy>() != nullptr; }));
    const glm::vec3 ramp = world->FindObjectOfType<game::RampAutoDestroy>()->GetTransform().Position();
    const glm::vec3 hero = world->FindWithTag("Player")->GetTransform().Position();
    EXPECT_NEAR(glm::length(glm::vec2(ramp.x - hero.x, ramp.z - hero.z)), 12.f, 0.5f);
    const glm::vec3 look = game::CameraManager::Instance()->GetCamera()->GetTransform().Forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(ramp.x - hero.x, ramp.z - hero.z)), glm::normalize(glm::vec2(look.x, look.z))), 0.98f);
    EXPECT_TRUE(world->Find("DrivingExtras/RampButton/AdIcon")->ActiveSelf()) << "no credit left";
    Frames(800);
    EXPECT_EQ(world->FindObjectOfType<game::RampAutoDestroy>(), nullptr);
}

}  // namespace
