/*
 * Drives a whole shot through the real components and reads the result off the target. A held fire
 * input reaches FireStep, which asks the body for leave and passes the attack to the weapon
 * controller, while the Animator runs a looping Shoot state with its ShootingAssistant behaviour.
 * The scene is complete before StartAiming, because the aiming service takes the hero when it
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/combat/WeaponWorld.h"
#include "game/input/InputManager.h"

using namespace game;

namespace {

// Stands in for the hero's step: the fire input asks the body whether it may attack, and an
// allowed attack is stored in the weapon controller.
class FireStep : public engine::Component {
public:
    void OnPhysicsStep() override {
        auto* body = GetComponent<Human>();
        auto* controller = GetComponent<WeaponController>();
        const bool fire = InputManager::Instance().GetInput<bool>(InputType::Fire, false);
        // The attack state is updated on physics steps without fire too, so the body also learns
        // that the trigger is released; both components must be found first.
        if (body && controller && body->UpdateAttackState(fire).CanAttack) controller->Attack();
    }
};

class ShotEndToEndTest : public testing_support::WeaponWorld {};

TEST_F(ShotEndToEndTest, HoldingFireShootsTheNpcAhead) {
    testing_support::WriteFile(contentDir, "Animation/HeroShooting.json", R"({
        "parameters": [ { "name": "ShootSpeed", "type": "Float", "default": 1 } ],
        "clips": { "Shoot": { "length": 0.5, "loop": true } },
        "layers": [ { "name": "Base Layer", "states": [
            { "name": "Shoot", "clip": "Shoot", "speedParameter": "ShootSpeed",
              "behaviours": [ { "type": "ShootingAssistant" } ] } ] } ] })");
    engine::SceneObject& ground = world->CreateObject("Ground");
    ground.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(50, 1, 50));

    Human& hero = Hero(glm::vec3(0, 0, 3));
    WeaponController& controller = Controller(hero);
    controller.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner(), 12, 0.25f);
    controller.AddWeaponInList(&gun);
    controller.InitWeapon(0);
    hero.Owner().AddComponent<FireStep>();
    ASSERT_TRUE(hero.Owner().AddComponent<engine::Animator>()->SetController("HeroShooting"));
    HitEntity& npc = Target("Npc", Faction::Gang, glm::vec3(0, 1, 10), glm::vec3(1, 2, 1));
    // Far above what a second of fire costs by the gun's own figures (20 damage every 0.25 s, some
    // 80 points), so the target outlives the test.
    npc.Health.Max = npc.Health.Current = 1000.f;
    StartAiming();

    Seconds(1.f);
    EXPECT_FLOAT_EQ(npc.Health.Current, 1000.f);  // no fire, no shot
    Input* fire = InputManager::Instance().GetInput(InputType::Fire);
    fire->Valid = true;
    fire->Value = true;
    Seconds(1.f);
    EXPECT_LT(npc.Health.Current, 1000.f);
    EXPECT_EQ(npc.LastHitOwner.Get(), &hero);
    EXPECT_LT(gun.ammoInCartridgeCount, 12);
}

}  // namespace
