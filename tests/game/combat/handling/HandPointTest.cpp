/*
 * Checks that a gun carrying a hand point takes over the left hand of a model and releases it
 * again. In the first test the gun reaches the hero's handler when it is enabled, a frame then
 * moves the hand and elbow targets onto the gun's points, and the IK pass passes them to the
 * animator while the hero aims. The second test does the same for a preview model, with
 * destruction of the gun as the release.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/combat/handling/IKPointOnGun.h"
#include "game/combat/handling/PreviewHandTarget.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/animation/ShootinIKHandler.h"
#include "game/shell/PreviewIKHandler.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class HandPointTest : public testing_support::WorldTest {
protected:
    engine::Transform& Point(const char* name, glm::vec3 position) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.GetTransform();
    }
};

TEST_F(HandPointTest, AGunInHandPutsTheLeftHandOnItWhileTheHeroAims) {
    engine::SceneObject& body = world->CreateObject("Body");
    auto* animator = body.AddComponent<engine::Animator>();
    auto* controller = body.AddComponent<AnimationController>();
    auto& handler = *body.AddComponent<ShootinIKHandler>();
    handler.leftIKHandTarget.Reset(&Point("HandTarget", glm::vec3(0.f)));
    handler.leftIKHandHint.Reset(&Point("ElbowHint", glm::vec3(0.f)));
    // One frame lets the body's components start before the gun looks for a handler.
    Frames(1);

    engine::SceneObject& gun = world->CreateObject("Gun");
    // The gun is inactive while its hint is assigned, because enabling it is what connects it to
    // the handler.
    gun.SetActive(false);
    engine::Transform& grip = Point("Grip", glm::vec3(1, 2, 3));
    // The gun keeps its local offset of zero instead of its world position, so it lands exactly on
    // the grip at (1, 2, 3). The hand target is expected there.
    gun.GetTransform().SetParent(&grip, false);
    auto& point = *gun.AddComponent<IKPointOnGun>();
    point.LeftHandHintOnWeapon.Reset(&Point("HintOnGun", glm::vec3(4, 5, 6)));
    gun.SetActive(true);
    EXPECT_TRUE(handler.DoIKAnimation);
    EXPECT_EQ(point.IKHandler.Get(), &handler);
    Frames(1);
    EXPECT_EQ(handler.leftIKHandTarget->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(handler.leftIKHandHint->Position(), glm::vec3(4, 5, 6));

    // Not aiming: the pass leaves the hand to the animation.
    handler.OnIKPass(0);
    EXPECT_EQ(animator->GetIKPositionWeight(engine::IKGoal::LeftHand), 0.f);
    controller->isAiming = true;
    handler.OnIKPass(0);
    EXPECT_EQ(animator->GetIKPositionWeight(engine::IKGoal::LeftHand), 1.f);
    // The hand is pulled to the position alone; its rotation stays with the animation.
    EXPECT_EQ(animator->GetIKRotationWeight(engine::IKGoal::LeftHand), 0.f);
    EXPECT_EQ(animator->GetIKPosition(engine::IKGoal::LeftHand), glm::vec3(1, 2, 3));
    EXPECT_EQ(animator->GetIKHintPositionWeight(engine::IKHint::LeftElbow), 1.f);
    EXPECT_EQ(animator->GetIKHintPosition(engine::IKHint::LeftElbow), glm::vec3(4, 5, 6));

    // Disabling is enough to release the hand; the gun needn't be destroyed.
    gun.SetActive(false);
    EXPECT_FALSE(handler.DoIKAnimation);
}

TEST_F(HandPointTest, APreviewedGunSwitchesThePreviewModelsHand) {
    engine::SceneObject& model = world->CreateObject("PreviewModel");
    auto& handler = *model.AddComponent<PreviewIKHandler>();
    handler.leftIKHandTarget.Reset(&Point("HandTarget", glm::vec3(0.f)));
    engine::SceneObject& gun = world->CreateObject("PreviewGun");
    gun.GetTransform().SetPosition(glm::vec3(0, 1, 0));
    // The gun is already active, so adding the component switches the handler on at once, before
    // any frame runs. The target follows in the next frame, and no elbow hint is needed for that.
    gun.AddComponent<PreviewHandTarget>();
    EXPECT_TRUE(handler.DoIKAnimation);
    Frames(1);
    EXPECT_EQ(handler.leftIKHandTarget->Position(), glm::vec3(0, 1, 0));
    // Destroying the gun must also clear the flag, or the handler would go on reaching for an
    // object that is gone.
    world->DestroyImmediate(&gun);
    EXPECT_FALSE(handler.DoIKAnimation);
}

}  // namespace
