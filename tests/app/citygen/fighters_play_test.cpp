// The fighters behind the hero's start in the shipped game scene, walked up to on the move
// stick and punched by the fire button: the gang member fights back and hurts the hero, the
// passer-by runs from him, the brawler fights with his fists until he is badly hurt and then
// runs.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/respawn/ObjectRespawner.h"

namespace {

using State = game::SmartHumanoidController::ActionState;

// Each test takes an NPC from his named spot, and WalkUpAndPunch brings the hero to him and hits
// him, using touches on the stick and the fire button instead of calls into the hero. A blow shows
// in the NPC's controller, which turns from the simple one into a SmartHumanoidController that
// Fighting returns. The tests then let frames run and read that controller's action state along
// with distances and health. A frame is 20 ms, so 50 of them make a second.
class FightersPlayTest : public citygen_testing::GameSceneTest {
protected:
    // The stick and the button get different finger numbers, so a touch on one cannot move or end
    // a touch on the other.
    static constexpr int kStickFinger = 4, kButtonFinger = 5;

    void SetUp() override {
        OpenGameScene("fighters-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        // The loaded positions are handed to physics before the first frame, so the hero and the
        // NPCs start among colliders that are already in place.
        if (engine::PhysicsWorld* p = engine::PhysicsWorld::Of(*world)) p->SyncTransforms();
        engine::SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<game::Player>();
        Frames(30);
        // With the fists out the fire button punches; with a gun in his hand the same touch would
        // be a shot.
        hero->WeaponController()->ActivateFists();
    }
    // This returns a reference, and GoogleTest's fatal assertions work only in functions returning
    // void, so a missing spot or NPC is thrown and fails the test that way.
    game::HumanoidNPC& Spotted(const char* spot) {
        engine::SceneObject* o = world->Find(std::string("Fighter Spots/") + spot);
        if (!o) throw std::runtime_error(std::string("no spot ") + spot);
        engine::SceneObject* npc = o->GetComponent<game::ObjectRespawner>()->GetControlledObject();
        if (!npc) throw std::runtime_error(std::string("nobody at ") + spot);
        return *npc->GetComponent<game::HumanoidNPC>();
    }
    // The move stick pushed towards the point as the camera sees it; lifted when there.
    void StickTowards(const glm::vec3& target) {
        engine::InputSystem& in = engine::InputSystem::Of(*world);
        if (!stickDown) {
            // The centre is read once, when the finger goes down, and later moves are measured
            // from it. A direction of (0, 1) puts the finger 100 units above the centre.
            stickCentre = engine::Vec2(Control("Character/Walk/MoveStick").GetTransform().Position());
            in.BeginTouch(kStickFinger, stickCentre);
            Frames(1);
            stickDown = true;
        }
        in.MoveTouch(kStickFinger, stickCentre + StickTowardsFrom(hero->GetTransform().Position(), target) * 100.f);
    }
    void LiftStick() {
        if (stickDown) engine::InputSystem::Of(*world).EndTouch(kStickFinger);
        stickDown = false;
    }
    // Walked up to the NPC, then one punch of the fire button.
    void WalkUpAndPunch(game::HumanoidNPC& npc) {
        // The Ref can tell whether the NPC still exists. If he is removed during the walk the wait
        // ends at once and no punch is thrown.
        const engine::Ref<game::HumanoidNPC> target(&npc);
        ASSERT_TRUE(FramesUntil(1500, [&] {
            if (!target) return true;
            // Steered anew on each frame, because the NPC and the camera both move while the hero
            // walks; the limit of 1500 frames is 30 s.
            StickTowards(target->GetTransform().Position());
            return glm::distance(hero->GetTransform().Position(), target->GetTransform().Position()) < 1.2f;
        })) << "walked up to " << npc.Owner().Name();
        // Lifted before the first punch, so the hero stops within reach instead of walking on past
        // him.
        LiftStick();
        // Punched until he turns on the hero (a blow may miss).
        for (int i = 0; i < 5 && target && !Fighting(*target.Get()); ++i) Punch();
    }
    // One punch takes 28 frames, or 0.56 s: the button held for 3, then 25 for the blow to land
    // and play out. Callers that count time have to include it.
    void Punch() {
        engine::InputSystem::Of(*world).BeginTouch(kButtonFinger, engine::Vec2(Control("Character/Walk/Fire").GetTransform().Position()));
        Frames(3);
        engine::InputSystem::Of(*world).EndTouch(kButtonFinger);
        Frames(25);
    }
    // Null means he is under some other controller, such as the quiet one he starts with, so the
    // result serves both as the test and as the access to the fighter.
    static game::SmartHumanoidController* Fighting(game::HumanoidNPC& npc) {
        return dynamic_cast<game::SmartHumanoidController*>(npc.CurrentController());
    }
    float Apart(const game::HumanoidNPC& npc) const {
        return glm::distance(hero->GetTransform().Position(), npc.GetTransform().Position());
    }

    game::Player* hero = nullptr;
    bool stickDown = false;
    engine::Vec2 stickCentre{0.f};
};

TEST_F(FightersPlayTest, AGangMemberPunchedByTheHeroFightsBackAndHurtsHim) {
    game::HumanoidNPC& gangster = Spotted("Gang Member Spot");
    // Checked before the blow, so the fighting controller found afterwards is the punch's doing.
    EXPECT_EQ(gangster.CurrentControllerType(), game::BaseNPC::NPCControllerType::Simple);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndPunch(gangster));
    game::SmartHumanoidController* fighter = Fighting(gangster);
    ASSERT_NE(fighter, nullptr) << "he fights";
    ASSERT_TRUE(fighter->WeaponController->HasWeapon());
    const float health = hero->Health.Current;
    EXPECT_TRUE(FramesUntil(500, [&] { return hero->Health.Current < health; })) << "and hurts the hero within 10 s";
    EXPECT_EQ(fighter->enemyTarget.Get(), static_cast<game::HitEntity*>(hero));
    EXPECT_EQ(fighter->currentActionState, State::Enemy);
}

TEST_F(FightersPlayTest, APasserbyPunchedRunsAway) {
    game::HumanoidNPC& passerby = Spotted("Passerby Spot");
    ASSERT_NO_FATAL_FAILURE(WalkUpAndPunch(passerby));
    game::SmartHumanoidController* fighter = Fighting(passerby);
    ASSERT_NE(fighter, nullptr);
    Frames(100);
    EXPECT_EQ(fighter->currentActionState, State::RunOut);
    EXPECT_GT(Apart(passerby), 5.f) << "2 s later he is well away";
}

TEST_F(FightersPlayTest, ABrawlerFightsUntilBadlyHurtAndThenRuns) {
    game::HumanoidNPC& brawler = Spotted("Brawler Spot");
    ASSERT_NO_FATAL_FAILURE(WalkUpAndPunch(brawler));
    game::SmartHumanoidController* fighter = Fighting(brawler);
    ASSERT_NE(fighter, nullptr);
    game::BaseStatusNPC& status = *brawler.StatusNpc;
    Frames(25);
    EXPECT_EQ(fighter->currentActionState, State::Enemy) << "at " << status.Health.Current;
    // Punched on while he stands in reach, until he is down to 30 %.
    ASSERT_TRUE(FramesUntil(40, [&] {
        // The limit of 40 counts tries: a try in reach runs a whole punch of 28 frames, one out of
        // reach only 5. With a maximum of 100 the loop stops at 30 or below, and it stops on death
        // too.
        if (Apart(brawler) < 1.5f) Punch();
        else Frames(5);
        return status.Health.Current <= 0.3f * status.Health.Max || status.Dead;
    }));
    // The blow that takes him under 30 % could also kill him, and a dead man cannot show the
    // flight checked next.
    ASSERT_FALSE(status.Dead);
    Frames(50);
    EXPECT_EQ(fighter->currentActionState, State::RunOut) << "at " << status.Health.Current;
}

}  // namespace
