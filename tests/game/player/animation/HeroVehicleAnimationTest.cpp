/*
 * Drives the hero controller's calls for entering and leaving vehicles and checks the animator
 * parameters, states and transforms they leave behind. Each test first calls Ground() and Hero(),
 * then calls the controller directly and reads the outcome through Anim(). Some checks follow the
 * call at once, so they see what the call itself wrote. Others run steps or frames first, because
 * a clip event or the exit delay needs time to pass.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "game/player/body/Human.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "tests/game/player/HeroFixture.h"

using namespace game;

namespace {

class HeroVehicleAnimationTest : public hero_testing::HeroTest {
protected:
    engine::Animator& Anim() { return *controller->MainAnimator; }
};

TEST_F(HeroVehicleAnimationTest, GettingInSetsTheKindTheSideAndTheForcedEntry) {
    Ground();
    Hero();
    controller->GetInOutVehicle(VehicleType::Motorbike, true, true, true, false, false);
    EXPECT_EQ(Anim().GetInteger("VehicleType"), 2);
    EXPECT_TRUE(Anim().GetBool("CharacterLeftFromVehicle"));
    EXPECT_FALSE(Anim().GetBool("JumpOut"));
    EXPECT_TRUE(Anim().GetBool("ForceGet"));
    EXPECT_TRUE(Anim().GetBool("GetIn"));
    EXPECT_TRUE(Anim().GetBool("GetIn1"));
    EXPECT_FALSE(controller->IsGettingInOrOut()) << "only an exit holds the hero";
}

TEST_F(HeroVehicleAnimationTest, TheGetInClipStartsTheBoneAlignment) {
    Ground();
    Hero();
    Steps(2);
    // The call alone does not start the alignment. An event inside the clip does, and it falls
    // between the 20th and the 40th step.
    controller->GetInOutVehicle(VehicleType::Car, true, false, false, false, false);
    Steps(20);
    EXPECT_FALSE(controller->tweakStart);
    Steps(20);
    EXPECT_TRUE(controller->tweakStart) << "the clip's StartTweak event";
}

TEST_F(HeroVehicleAnimationTest, AnExitHoldsTheHeroUntilSevenTenthsOfTheClip) {
    Ground();
    Hero();
    Steps(2);
    // The expected delay is worked out from the clip playing before the exit begins, with 0.02 as
    // the value when layer 0 has no clip.
    const engine::AnimationClip* clip = Anim().GetCurrentClip(0);
    const float delay = clip ? 0.7f * clip->length : 0.02f;
    EXPECT_FLOAT_EQ(controller->ExitAnimDelay(), delay);
    // Set to true so that the false read after the exit proves that the exit cleared it.
    Anim().SetBool("OnGround", true);
    controller->GetInOutVehicle(VehicleType::Copter, false, false, false, true, true);
    EXPECT_TRUE(Anim().GetBool("JumpOut"));
    EXPECT_FALSE(Anim().GetBool("OnGround")) << "a jump in the air";
    EXPECT_TRUE(controller->IsGettingInOrOut());
    EXPECT_EQ(controller->CurAnimState(), AnimState::GetInOutVehicle);
    // Stops about two frames short of the delay, then runs past it. With a 1.5 s clip the delay is
    // 1.05 s: 50 frames reach 1.0 s, still held, and 54 reach 1.08 s, released.
    Frames(int(delay / 0.02f) - 2, 0.02f);
    EXPECT_TRUE(controller->IsGettingInOrOut());
    Frames(4, 0.02f);
    EXPECT_FALSE(controller->IsGettingInOrOut());
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
}

TEST_F(HeroVehicleAnimationTest, ExitStartAndEndSwitchTheOwnerAndStandHimUpright) {
    Ground();
    Hero();
    Human* owner = hero->GetComponent<Human>();
    engine::SceneObject& seat = world->CreateObject("Seat");
    hero->GetTransform().SetParent(&seat.GetTransform(), true);
    hero->GetTransform().SetEulerAngles(glm::vec3(20.f, 90.f, 10.f));
    controller->ExitAnimEnd();
    EXPECT_EQ(hero->GetTransform().Parent(), &seat.GetTransform()) << "nothing outside the get-in-out state";
    // ExitAnimEnd acts only after this call, which is why the earlier one left the parent alone.
    controller->ExitAnimStart();
    EXPECT_FALSE(owner->Enabled());
    controller->ExitAnimEnd();
    EXPECT_TRUE(owner->Enabled());
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    const glm::vec3 euler = hero->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 0.f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.f, 1e-2f);
}

TEST_F(HeroVehicleAnimationTest, AnimalsSeatedAndSceneStartTriggers) {
    Ground();
    Hero();
    // Both are raised beforehand so that the reset has something to clear.
    Anim().SetTrigger("GetOut");
    Anim().SetBool("ForceGet", true);
    controller->ResetTriggersForAnimal();
    EXPECT_FALSE(Anim().GetBool("GetOut"));
    EXPECT_TRUE(Anim().GetBool("GetIn"));
    EXPECT_FALSE(Anim().GetBool("ForceGet"));
    controller->StartInCar(VehicleType::Tank, true, true);
    EXPECT_EQ(Anim().GetInteger("VehicleType"), 4);
    EXPECT_TRUE(Anim().GetBool("DeadInCar"));
    EXPECT_TRUE(controller->IsGettingInOrOut());

    engine::SceneObject& model = world->CreateObject("Model");
    controller->NotAnimatedGetInOutVehicle(true, &model);
    EXPECT_FALSE(model.ActiveSelf());
    controller->NotAnimatedGetInOutVehicle(false, &model);
    EXPECT_TRUE(model.ActiveSelf());
}

}  // namespace
