// A fight staged by the test content's fight scene: the hero stands on open ground 17 m from a
// gang guard with a pistol and a bat, in his sight but out of his gun's reach. The guard comes
// within reach along the navigation mesh and shoots; a friend of his stepping into the line of
// fire makes him step aside; killed, he drops his pistol's rounds.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/body/HitEntity.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/pickups/PickUpKinds.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "engine/platform/Random.h"
#include "tests/game/player/HeroFixture.h"

namespace {

class StagedFightTest : public hero_testing::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The guard's aim and sidestep draw from the shared chances: the same every run.
        engine::Random::SetSeed(11);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("FightTest"), nullptr);
        hero = world->FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        engine::SceneObject* spot = world->Find("Gang Guard Spot");
        ASSERT_NE(spot, nullptr);
        engine::SceneObject* thug = spot->GetComponent<game::ObjectRespawner>()->GetControlledObject();
        ASSERT_NE(thug, nullptr);
        npc = thug->GetComponent<game::HumanoidNPC>();
        ASSERT_NE(npc, nullptr);
    }
    template <class F>
    bool FramesOf(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) Steps(1);
        return done();
    }
    float Apart() const { return glm::distance(npc->GetTransform().Position(), hero->GetTransform().Position()); }

    game::HumanoidNPC* npc = nullptr;
};

TEST_F(StagedFightTest, TheGuardComesWithinReachShootsStepsAsideForAFriendAndDropsHisRoundsWhenKilled) {
    auto* fighter = dynamic_cast<game::SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(fighter, nullptr);
    game::HitEntity* target = hero->GetComponent<game::HitEntity>();
    ASSERT_NE(target, nullptr);
    const float health = target->Health.Current;
    const float start = Apart();
    ASSERT_GT(start, 15.f) << "out of the pistol's reach at first";

    int steps = 0;
    while (steps < 500 && target->Health.Current == health) {
        Steps(1);
        ++steps;
    }
    ASSERT_LT(target->Health.Current, health) << "shot within 10 s";
    EXPECT_FLOAT_EQ(health - target->Health.Current, 10.f) << "by the pistol's damage";
    EXPECT_LT(Apart(), 15.f) << "he came within reach";
    EXPECT_EQ(fighter->enemyTarget.Get(), target);

    // A friend of his steps between them: he stops shooting and steps aside for a second.
    engine::SceneObject* friendPrefab = engine::TemplateLibrary::Of(*world).Find("City/GangMember");
    ASSERT_NE(friendPrefab, nullptr);
    const glm::vec3 between = (npc->GetTransform().Position() + hero->GetTransform().Position()) * 0.5f;
    game::HitEntity* buddy = world->Instantiate(*friendPrefab, between, npc->GetTransform().Rotation()).GetComponent<game::HitEntity>();
    ASSERT_NE(buddy, nullptr);
    const float buddyHealth = buddy->Health.Current;
    physics->SyncTransforms();
    const glm::vec3 stood = npc->GetTransform().Position();
    ASSERT_TRUE(FramesOf(100, [&] { return fighter->strafeTimer > 0.f; })) << "a friend in the line of fire";
    Steps(40);
    const glm::vec3 moved = npc->GetTransform().Position() - stood;
    EXPECT_GT(std::abs(glm::dot(moved, npc->GetTransform().Right())), 0.5f) << "sideways";
    EXPECT_FLOAT_EQ(buddy->Health.Current, buddyHealth) << "never shot through his friend";

    // The hero kills him: his gun's rounds lie one step to his left.
    const glm::vec3 left = npc->GetTransform().Position() - npc->GetTransform().Right();
    game::PickUpManager* pickups = game::PickUpManager::InstanceOrNull();
    ASSERT_NE(pickups, nullptr);
    game::BaseStatusNPC* status = npc->StatusNpc.Get();
    status->OnHit(game::DamageType::Bullet, target, 1000.f, status->GetTransform().Position(), glm::vec3(0, 0, 1), 0.f);
    bool rounds = false;
    for (const engine::Ref<game::PickUp>& drop : pickups->dropedPickup) {
        const auto* bullets = dynamic_cast<const game::BulletsPickup*>(drop.Get());
        if (bullets && bullets->BulletType == game::AmmoTypes::mm9 &&
            glm::distance(bullets->GetTransform().Position(), left) < 0.5f)
            rounds = true;
    }
    EXPECT_TRUE(rounds);
}

}  // namespace
