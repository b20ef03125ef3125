/*
 * Follows a pooled pedestrian through knocks, falls and death: the damage it takes, the ragdoll
 * that stands in for it, its getting up, its drop and its return to the pool. SetUp builds the
 * templates in the order of their links: the ragdoll and the chest sensor, then the bridge that
 * uses the sensor, then the walker that uses ragdoll and bridge. Felling switches the NPC off and
 * puts out a ragdoll in its pose, with a bridge whose status takes the hits. From there the NPC
 * either gets up with the ragdoll's health, or dies and leaves the body lying for
 * RagdollDestroyTime.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "engine/platform/LogCapture.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "pickups/PickUpWorld.h"

using namespace game;

namespace {

// Pedestrians issued from the pool: a host, a humanoid status and a model of bones, with a
// ragdoll template of the same bones (each with a body) and the get-up bridge's template,
// whose status hangs a pooled sensor on the chest.
class NpcStatusTest : public testing_support::PickUpWorld {
protected:
    // With the hips these make the seven bones on which the tests expect a damage receiver. The
    // model and the ragdoll are both built from this list, so that a bone has the same path in
    // each and the pose can be carried over.
    static constexpr const char* kBones[] = {"chest", "head", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

    void SetUp() override {
        PickUpWorld::SetUp();
        pedestrianRagdoll = &PedestrianRagdoll();
        engine::SceneObject& sensor = world->CreateObject("ChestSensor");
        sensor.SetActive(false);
        sensor.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        world->ConvertToTemplate(sensor);
        chestSensor = &sensor;
        bridge = &WakeUpTemplate();
        bridge->GetComponent<RagdollStatus>()->BoneSource.Reset(&sensor);
        walker = &WalkerTemplate();
    }

    // "metarig/hips" with the bones below it, each `step` from the hips; bodies on them when
    // asked.
    void Bones(engine::SceneObject& root, bool bodies) {
        engine::SceneObject& metarig = world->CreateObject("metarig");
        metarig.GetTransform().SetParent(&root.GetTransform(), false);
        engine::SceneObject& hips = Part("hips", metarig.GetTransform(), glm::vec3(0, 1, 0), bodies);
        // Raised before each use: the chest sits 0.3 above the hips, the head 0.4, and so on up to
        // 0.8 for shin.R. No two bones share a place.
        float y = 0.2f;
        for (const char* name : kBones) Part(name, hips.GetTransform(), glm::vec3(0, y += 0.1f, 0), bodies);
    }
    engine::SceneObject& Part(const char* name, engine::Transform& parent, glm::vec3 local, bool body) {
        engine::SceneObject& bone = world->CreateObject(name);
        bone.GetTransform().SetParent(&parent, false);
        bone.GetTransform().SetLocalPosition(local);
        if (body) {
            bone.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            // Without gravity a body that a test has stopped is not set falling again.
            bone.AddComponent<engine::Body>()->SetUseGravity(false);
        }
        return bone;
    }
    engine::SceneObject& PedestrianRagdoll() {
        engine::SceneObject& root = world->CreateObject("PedestrianRagdoll");
        root.SetActive(false);
        Bones(root, true);
        world->ConvertToTemplate(root);
        return root;
    }
    engine::SceneObject& WalkerTemplate() {
        engine::SceneObject& o = world->CreateObject("Walker");
        o.SetActive(false);
        engine::SceneObject& model = world->CreateObject("Model");
        model.GetTransform().SetParent(&o.GetTransform(), false);
        Bones(model, false);
        auto* host = o.AddComponent<BaseNPC>();
        // This host gets no controller links, so it must not ask for a quiet controller when it
        // comes on.
        host->QuietControllerType = BaseNPC::NPCControllerType::None;
        // The bones below this model are the pose that the ragdoll is laid out in.
        host->RootModel.Reset(&model);
        auto* status = o.AddComponent<HumanoidStatusNPC>();
        host->StatusNpc.Reset(status);
        status->Faction = Faction::Civilian;
        status->Ragdoll.object.Reset(pedestrianRagdoll);
        status->RagdollWakeUper.object.Reset(bridge);
        // In seconds; the tests wait 5.1 or 5.5 to see the bodies gone.
        status->RagdollDestroyTime = 5.f;
        world->ConvertToTemplate(o);
        return o;
    }
    HumanoidStatusNPC& Walker(glm::vec3 at = glm::vec3(0.f)) {
        engine::SceneObject* o = pool->GetFromPool(walker, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        return *o->GetComponent<HumanoidStatusNPC>();
    }

    // A knock of `other` closing along +z at `speed`, the contact's normal `normalZ` along z.
    struct Knock {
        engine::ContactPoint contact;
        engine::Collision collision;
        // The collision's span points at this object's own contact, so a copy would still refer to
        // the original's. Keep the Knock as a local that outlives the call it is passed to.
        Knock(engine::SceneObject& other, glm::vec3 velocity, float normalZ) {
            contact.point = glm::vec3(0, 1, 0);
            contact.normal = glm::vec3(0, 0, normalZ);
            collision.collider = other.GetComponent<engine::Collider>();
            collision.object = &other;
            collision.transform = &other.GetTransform();
            collision.relativeVelocity = velocity;
            collision.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        }
    };
    engine::SceneObject& Thing(const char* name, const char* layer) {
        engine::SceneObject& o = world->CreateObject(name);
        // Cars and crates are the same box here; the layer alone sets them apart and brings in the
        // car's factor.
        o.SetLayer(engine::Layers::NameToLayer(layer));
        o.AddComponent<engine::BoxCollider>();
        return o;
    }
    // Counts what the pool has out at the moment, whatever its kind.
    int32_t InUse() const { return pool->ItemInUseCount; }

    // These four are templates, not live objects: tests pass them to the pool to draw copies or to
    // use up its stock.
    engine::SceneObject* pedestrianRagdoll = nullptr;
    engine::SceneObject* chestSensor = nullptr;
    engine::SceneObject* bridge = nullptr;
    engine::SceneObject* walker = nullptr;
};

TEST_F(NpcStatusTest, KnocksHurtByTheirClosingSpeedWithTheirFactors) {
    struct Case {
        const char* what;
        const char* layer;
        glm::vec3 velocity;
        float normalZ;
        float damage;
    };
    // Damage is the closing speed, times 1.8 for a car, times 2 from ahead. 4 x 1.8 x 2 = 14.4
    // hurts and 7 x 2 = 14 hurts, while 10.8, 7.2 and 11.9 do nothing, so the threshold lies
    // between 11.9 and 14. Past it the whole product is taken, not just the excess. The normal's
    // sign must not matter.
    const Case cases[] = {
        {"a car at 4 from ahead", "BigDynamic", {0, 0, 4}, 1.f, 4.f * 1.8f * 2.f},
        {"the same with the normal the other way", "BigDynamic", {0, 0, 4}, -1.f, 4.f * 1.8f * 2.f},
        {"a car at 3 from ahead (10.8)", "BigDynamic", {0, 0, 3}, 1.f, 0.f},
        {"a car at 4 from behind (7.2)", "BigDynamic", {0, 0, -4}, 1.f, 0.f},
        {"a crate at 7 from ahead", "Default", {0, 0, 7}, 1.f, 14.f},
        {"a crate at 11.9 from the side", "Default", {11.9f, 0, 0}, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        HumanoidStatusNPC& npc = Walker();
        engine::SceneObject& other = Thing("Other", c.layer);
        Knock knock(other, c.velocity, c.normalZ);
        npc.OnCollisionBegin(knock.collision);
        EXPECT_NEAR(npc.Health.Current, 100.f - c.damage, 1e-3f) << c.what;
        // A knock that hurts fells the NPC, alive, into a ragdoll that may get up.
        EXPECT_EQ(bool(npc.currentRagdoll), c.damage > 0.f) << c.what;
        EXPECT_EQ(npc.Owner().ActiveSelf(), c.damage == 0.f) << c.what;
        // Ends the ragdoll before the walker is handed back, so the next case does not start with
        // one still lying.
        if (RagdollWakeUper* up = npc.currentWakeUper.Get()) up->DeInitRagdoll(false, true, true, 0);
        world->DestroyImmediate(&other);
        pool->ReturnToPool(&npc.Owner());
    }
}

TEST_F(NpcStatusTest, AHardKnockFellsTheNpcIntoARagdollThatGetsUp) {
    HumanoidStatusNPC& npc = Walker(glm::vec3(3, 0, 0));
    // Enough to survive the hit of 100; the 400 left are looked for on the ragdoll's status below.
    npc.Health.Setup(500.f, 500.f);
    // The model's head turned aside, away from the ragdoll template's pose.
    npc.BaseNPC->RootModel->GetTransform().FindChild("metarig/hips/head")->SetLocalPosition(glm::vec3(0.3f, 0.5f, 0.f));
    npc.OnHit(DamageType::Bullet, nullptr, 100.f, glm::vec3(0.f), glm::vec3(1, 0, 0), 0.f);
    EXPECT_FALSE(npc.currentRagdoll) << "a hit alone fells nobody";
    npc.ReplaceOnRagdoll(true);
    ASSERT_TRUE(npc.currentRagdoll);
    // The health drops by the full 100, but LastDamage reads 30, and that is the figure the push
    // is worked out from: (1, 0, 0) x 30 / 5 = (6, 0, 0).
    EXPECT_FLOAT_EQ(npc.LastDamage, 30.f);
    EXPECT_EQ(npc.ragdollStartVelocity, glm::vec3(6, 0, 0)) << "the last hit x 30 / 5";
    engine::SceneObject* ragdoll = npc.currentRagdoll.Get();
    EXPECT_FALSE(npc.Owner().ActiveSelf()) << "the NPC is off while it lies";
    EXPECT_LT(glm::distance(ragdoll->GetTransform().Position(), glm::vec3(3, 0, 0)), 1e-4f);
    // The bodies share one velocity, so the ragdoll sets off as a whole instead of being pulled
    // apart at the joints.
    for (engine::Body* body : ragdoll->GetComponentsInChildren<engine::Body>()) {
        EXPECT_EQ(body->Velocity(), glm::vec3(6, 0, 0)) << body->Owner().Name();
        EXPECT_EQ(body->Owner().Layer(), engine::Layers::NameToLayer("SmallDynamic"));
    }
    // The template's head sits straight above the hips, at (0, 0.4, 0) from them, and the model's
    // was moved to (0.3, 0.5, 0). Matching positions therefore show that the pose was copied.
    const glm::vec3 modelHead = npc.BaseNPC->RootModel->GetTransform().FindChild("metarig/hips/head")->Position();
    EXPECT_LT(glm::distance(ragdoll->GetTransform().FindChild("metarig/hips/head")->Position(), modelHead), 1e-4f)
        << "in the NPC's pose";
    RagdollWakeUper* up = npc.currentWakeUper.Get();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->MainObject(), &npc.Owner());
    EXPECT_EQ(npc.GetRagdollHips(), ragdoll->GetTransform().FindChild("metarig/hips"));
    RagdollStatus* lying = up->GetComponent<RagdollStatus>();
    EXPECT_EQ(lying->damageRecievers.size(), 7u) << "every named bone takes hits";
    // 500 less 100: the ragdoll takes over the health the NPC had left.
    EXPECT_FLOAT_EQ(lying->Health.Current, 400.f);

    // At rest it gets up: the NPC comes back on with the ragdoll's health, which goes back.
    for (engine::Body* body : ragdoll->GetComponentsInChildren<engine::Body>()) body->SetVelocity(glm::vec3(0.f));
    // Runs at most 500 frames of 0.02 s, which is 10 s, and stops at the first one that finds the
    // NPC on again. The lambda lets the whole wait stand inside the assertion.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 500 && !npc.Owner().ActiveSelf(); ++i) Frames(1, 0.02f);
        return npc.Owner().ActiveSelf();
    }());
    EXPECT_FALSE(npc.currentRagdoll);
    EXPECT_FALSE(ragdoll->ActiveSelf()) << "the ragdoll is back in the pool";
    EXPECT_FALSE(npc.Dead);
}

TEST_F(NpcStatusTest, APoolWithNoChestSensorLeftStillFitsEveryBone) {
    HumanoidStatusNPC& npc = Walker();
    npc.ReplaceOnRagdoll(true);
    RagdollStatus* lying = npc.currentWakeUper->GetComponent<RagdollStatus>();
    ASSERT_EQ(lying->damageRecievers.size(), 7u);
    int sensors = 0;
    // Each bone has a receiver, but only one of them carries a sensor, so the sum has to be 1.
    for (const auto& r : lying->damageRecievers) sensors += r->RecieverSensor ? 1 : 0;
    EXPECT_EQ(sensors, 1) << "the chest's";
    // Gets the NPC up at once, without waiting for rest, so that the same one can be felled again.
    npc.currentWakeUper->DeInitRagdoll(false, true, true, 0);
    ASSERT_TRUE(npc.Owner().ActiveSelf());

    // Draws sensors until the pool gives none and hands none back, so the next felling finds the
    // stock empty. The loop ends only because the pool's stock is limited.
    while (pool->GetFromPool(chestSensor)) {}
    engine::LogCapture log;
    npc.ReplaceOnRagdoll(true);
    lying = npc.currentWakeUper->GetComponent<RagdollStatus>();
    // The chest still gets its receiver, only without a sensor; the shortage is logged as an error
    // and the ragdoll is fitted all the same.
    EXPECT_EQ(lying->damageRecievers.size(), 7u) << "no bone goes unhittable";
    for (const auto& r : lying->damageRecievers) EXPECT_FALSE(r->RecieverSensor);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "chest sensor"));
}

TEST_F(NpcStatusTest, ThrownFastItFallsButNotInItsFirstTwoSeconds) {
    HumanoidStatusNPC& npc = Walker();
    // Moves the NPC by setting its position, 0.2 units per frame of 0.02 s, so its speed shows
    // only in the change of place. The added 0.5 rounds the frame count to the nearest whole
    // number: 1.9 s gives 95 frames. It stops early once the NPC is switched off.
    auto carry = [&](float seconds) {
        for (int i = 0; i < int(seconds * 50.f + 0.5f) && npc.Owner().ActiveSelf(); ++i) {
            npc.GetTransform().SetPosition(npc.GetTransform().Position() + glm::vec3(0.2f, 0.f, 0.f));  // 10 m/s
            Frames(1, 0.02f);
        }
    };
    carry(1.9f);
    EXPECT_TRUE(npc.Owner().ActiveSelf()) << "thrown within 2 s of coming on it stays up";
    EXPECT_FALSE(npc.currentRagdoll);
    // Up to 100 more frames at the same speed, well past the 2 s mark, so only the time since it
    // came on has changed.
    carry(2.f);
    EXPECT_FALSE(npc.Owner().ActiveSelf());
    EXPECT_TRUE(npc.currentRagdoll);
}

TEST_F(NpcStatusTest, ADeadNpcDropsByTheHerosHealthLiesMarkedAndGoesBackToThePool) {
    Human& hero = Hero(glm::vec3(0, 0, 30));
    struct Case {
        float heroHealth;
        bool healthPack;
    };
    // The two values sit on either side of the limit: at 25 of 100 the hero gets a health pack, at
    // 26 already money.
    for (const Case c : {Case{25.f, true}, Case{26.f, false}}) {
        hero.Health.Setup(c.heroHealth, 100.f);
        HumanoidStatusNPC& npc = Walker(glm::vec3(5, 0, 0));
        // Turned a quarter, so its right is no longer the world's x axis and a drop placed by
        // world axes would miss.
        npc.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
        // Worked out before the kill, since the NPC goes back to the pool during the hit.
        const glm::vec3 right = npc.GetTransform().Position() + npc.GetTransform().Right();
        const size_t before = pickups->dropedPickup.size();
        npc.OnHit(DamageType::Bullet, nullptr, 500.f, glm::vec3(0.f), glm::vec3(0, 0, 1), 0.f);
        EXPECT_TRUE(npc.Dead);
        EXPECT_FALSE(pool->PrefabOf(&npc.Owner())) << "the NPC went back to the pool";
        ASSERT_EQ(pickups->dropedPickup.size(), before + 1);
        PickUp* drop = pickups->dropedPickup.back().Get();
        EXPECT_EQ(dynamic_cast<HealthPickup*>(drop) != nullptr, c.healthPack) << c.heroHealth;
        EXPECT_EQ(dynamic_cast<MoneyPickup*>(drop) != nullptr, !c.healthPack) << c.heroHealth;
        EXPECT_NEAR(glm::distance(drop->GetTransform().Position(), right), 0.f, 1e-4f) << "one unit to its right";
    }
    // The bodies lie marked as corpses until RagdollDestroyTime has passed.
    EXPECT_EQ(world->FindObjectsOfType<RagdollMark>().size(), 2u);
    Seconds(5.1f);
    EXPECT_TRUE(world->FindObjectsOfType<RagdollMark>().empty());
}

TEST_F(NpcStatusTest, WithoutARagdollToHaveTheDeathStillEnds) {
    std::vector<engine::SceneObject*> taken;
    // Takes out the ragdolls until the pool has none, so the death below asks for one in vain.
    for (engine::SceneObject* r = pool->GetFromPool(pedestrianRagdoll); r; r = pool->GetFromPool(pedestrianRagdoll)) taken.push_back(r);
    HumanoidStatusNPC& npc = Walker();
    engine::LogCapture log;
    npc.OnHit(DamageType::Bullet, nullptr, 500.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Current ragdoll for object Walker"));
    // The missing ragdoll must not cut the death short: the return to the pool, the drop and the
    // entry in the registry have to follow even though there is no body to leave.
    EXPECT_TRUE(npc.Dead);
    EXPECT_FALSE(npc.currentRagdoll);
    EXPECT_FALSE(pool->PrefabOf(&npc.Owner())) << "back in the pool";
    EXPECT_EQ(pickups->dropedPickup.size(), 1u) << "it still drops";
    EXPECT_TRUE(registry.EntityWasKilled(npc));
}

TEST_F(NpcStatusTest, KilledWhileLyingTheRagdollEndsOnceAndLiesOn) {
    HumanoidStatusNPC& npc = Walker();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* up = npc.currentWakeUper.Get();
    ASSERT_NE(up, nullptr);
    int ends = 0;
    // Subscribed before the shot, because both endings happen within that one call.
    up->OnDeInit.Add([&] { ++ends; });
    engine::SceneObject* ragdoll = npc.currentRagdoll.Get();
    RagdollDamageReciever* head = ragdoll->GetTransform().FindChild("metarig/hips/head")->Owner().GetComponent<RagdollDamageReciever>();
    ASSERT_NE(head, nullptr);
    HitEntity& killer = Hero(glm::vec3(0, 0, 10));
    // The damage of 40 alone would leave 60 of 100. The head's factor of five makes it 200, so the
    // NPC dies only if the hit travels from the bone through the ragdoll's status to its owner.
    head->OnHit(DamageType::Bullet, &killer, 40.f, glm::vec3(0.f), glm::vec3(1, 0, 0), 0.f);  // 200 on the head
    EXPECT_TRUE(npc.Dead);
    // The shooter hit a bone, yet he has to be recorded on the NPC itself.
    EXPECT_EQ(npc.LastHitOwner.Get(), &killer);
    EXPECT_EQ(ends, 1) << "the owner's death and the ragdoll's own end it once";
    EXPECT_TRUE(ragdoll->ActiveSelf()) << "the body lies on";
    EXPECT_NE(ragdoll->GetTransform().FindChild("metarig/hips")->Owner().GetComponent<RagdollMark>(), nullptr);
    // The NPC is free for reuse at once, while its body stays out on its own timer.
    EXPECT_FALSE(pool->PrefabOf(&npc.Owner()));
    Seconds(5.1f);
    EXPECT_FALSE(ragdoll->ActiveSelf()) << "and goes after RagdollDestroyTime";
}

TEST_F(NpcStatusTest, AHundredKillsOfEveryKindLeaveNothingBehind) {
    Hero(glm::vec3(0, 0, 50));
    // Lets the world run briefly, so that anything issued while it starts up is part of the
    // baseline.
    Seconds(0.1f);
    const int32_t before = InUse();
    engine::SceneObject& car = Thing("Car", "BigDynamic");
    for (int i = 0; i < 100; ++i) {
        // Spread over a grid of ten by ten, 3 units apart: kill 37 stands at (21, 0, 9).
        HumanoidStatusNPC& npc = Walker(glm::vec3(float(i % 10) * 3.f, 0.f, float(i / 10) * 3.f));
        // Kept to look at the walker after its death, so one that was destroyed instead of pooled
        // would be noticed.
        const engine::Ref<HumanoidStatusNPC> ref(&npc);
        // Seven ways to die in turn. 100 kills make 14 full rounds and two more, so the first two
        // kinds come up 15 times and the others 14.
        switch (i % 7) {
            case 0: npc.OnHit(DamageType::Bullet, nullptr, 500.f, glm::vec3(0.f), glm::vec3(1, 0, 0), 0.f); break;
            case 1: npc.OnHit(DamageType::MeleeHit, nullptr, 500.f, glm::vec3(0.f), glm::vec3(1, 0, 0), 0.f); break;
            case 2: npc.OnHit(DamageType::Explosion, nullptr, 500.f, glm::vec3(0.f), glm::vec3(0, 1, 0), 0.f); break;
            case 3: {
                // 40 x 1.8 x 2 = 144, more than the full health of 100, so the knock itself kills.
                Knock knock(car, glm::vec3(0, 0, 40), 1.f);
                npc.OnCollisionBegin(knock.collision);
                break;
            }
            case 4:
                // Drowning hurts step by step; the loop stops at death and gives up after 20
                // steps, which the assertion below would then report.
                for (int k = 0; k < 20 && ref && !ref->Dead; ++k) ref->Drowning(-1.f, 1.f);
                break;
            case 5: npc.Die(); break;
            case 6: {
                // Felled first, then shot where it lies.
                npc.ReplaceOnRagdoll(true);
                RagdollStatus* lying = npc.currentWakeUper->GetComponent<RagdollStatus>();
                // Hits the status directly, not through a bone, so no bone factor applies.
                lying->OnHit(DamageType::Bullet, nullptr, 500.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
                break;
            }
        }
        ASSERT_TRUE(ref && ref->Dead) << "kill " << i;
        Frames(1, 0.02f);
    }
    // Longer than the 5 s a body lies, so the one from the last kill has gone too.
    Seconds(5.5f);
    // Drops are meant to stay out, so they are counted and taken off before the comparison with
    // the baseline. The array has room for 64, more than the 20 that may lie about.
    std::array<PickUp*, 64> drops{};
    EXPECT_EQ(InUse() - pool->GetItemInUse<PickUp>(drops), before) << "NPCs, ragdolls, bridges and sensors are all back";
    // A hundred deaths would leave a hundred drops; the list must hold only 20 at the end.
    EXPECT_EQ(pickups->dropedPickup.size(), 20u) << "and the drops keep to their limit";
    // A pooled status may still be found, so the check is that none is both active and listed as a
    // living ragdoll.
    for (RagdollStatus* status : world->FindObjectsOfType<RagdollStatus>())
        EXPECT_FALSE(status->Owner().ActiveInHierarchy() && registry.IsLivingRagdoll(*status));
    for (RagdollDamageReciever* reciever : world->FindObjectsOfType<RagdollDamageReciever>())
        EXPECT_FALSE(reciever->Owner().ActiveInHierarchy()) << "no receiver lies about";
}

}  // namespace
