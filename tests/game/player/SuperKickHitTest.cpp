// The super kick's hit: what each kind of target takes (people, NPCs reached through a body
// part, ragdolls, vehicles, loose props), the push it gets, and the end of the kick on every
// path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/CombatWorld.h"
#include "game/player/SuperKick.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

namespace {

using game::SuperKick;

class SuperKickHitTest : public testing_support::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        // The kicker stands at the origin facing +z.
        kick = world->CreateObject("Kicker").AddComponent<SuperKick>();
        SuperKick::isInKickState = false;
    }
    void TearDown() override {
        SuperKick::isInKickState = false;
        CombatWorld::TearDown();
    }
    // A kick pressed at `target` and landed.
    void KickAt(engine::SceneObject& target) {
        kick->lastTarget.Reset(&target);
        kick->isAbleToKick = true;
        SuperKick::isInKickState = true;
        kick->Kick();
    }
    // A free body without gravity, so that one step shows the push it got.
    engine::Body& FreeBody(engine::SceneObject& o, float mass) {
        o.AddComponent<engine::BoxCollider>();
        auto* body = o.AddComponent<engine::Body>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return *body;
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        o.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
        return o;
    }
    // The velocity the push gave after one physics step of 0.02 s.
    glm::vec3 VelocityAfterStep(engine::Body& body) {
        engine::PhysicsWorld::Of(*world)->SyncTransforms();
        Frames(1, 0.02f);
        return body.Velocity();
    }

    SuperKick* kick = nullptr;
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A person falls into the ragdoll first and is hurt after: one the kick kills is marked as
// killed by the super kick and never gets up, one that survives can.
TEST_F(SuperKickHitTest, APersonIsRagdolledThenHurt) {
    struct Case {
        float health;
        bool killed;
    };
    for (const Case c : {Case{80.f, true}, Case{500.f, false}}) {
        SCOPED_TRACE(c.health);
        game::Human& person = Body("Person", {0.f, 0.f, 2.f});
        person.Health.Setup(c.health, c.health);
        KickAt(person.Owner());
        engine::SceneObject* ragdoll = person.CurrentRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(person.KilledByAbillity, c.killed ? game::WeaponNameList::SuperKick : game::WeaponNameList::None);
        EXPECT_EQ(ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true) != nullptr, !c.killed);
        EXPECT_FLOAT_EQ(person.Health.Current, std::max(c.health - 100.f, 0.f));
        EXPECT_EQ(person.LastDamageType, game::DamageType::MeleeHit);
        EXPECT_FLOAT_EQ(kick->currentMultipler, kick->multipliers.human);
        EXPECT_FALSE(SuperKick::isInKickState);
        world->DestroyImmediate(&person.Owner());
        world->DestroyImmediate(ragdoll);
    }
}

// An NPC reached through one of its body parts is hurt through the part's entity; a kill is
// marked as an ability kill.
TEST_F(SuperKickHitTest, AnNpcThroughABodyPartIsMarkedAsAnAbilityKill) {
    engine::SceneObject& npcObject = world->CreateObject("Npc");
    auto* npc = npcObject.AddComponent<game::HumanoidStatusNPC>();
    npc->Health.Setup(60.f, 60.f);
    engine::SceneObject& arm = Child(npcObject, "Arm");
    arm.AddComponent<engine::BoxCollider>();
    arm.AddComponent<game::BodyPartDamageReciever>()->RerouteEntity.Reset(npc);
    KickAt(arm);
    EXPECT_EQ(npc->KilledByAbillity, game::WeaponNameList::Ability);
    EXPECT_FLOAT_EQ(npc->Health.Current, 0.f);
    EXPECT_FALSE(SuperKick::isInKickState) << "no ragdoll to push, and still the kick ends";
}

// A parked car is shoved with (forward 700 + up 250) x mass x the car multiplier at the
// kicker's height + 1; a body that is no vehicle gets multiplier 1 even after a car kick.
TEST_F(SuperKickHitTest, BodiesInTheParentsArePushedByTheirKind) {
    kick->multipliers.car = 2.f;
    engine::SceneObject& car = world->CreateObject("Car");
    car.SetActive(false);
    car.GetTransform().SetPosition({0.f, 0.f, 3.f});
    engine::Body& carBody = FreeBody(car, 1000.f);
    car.AddComponent<game::DrivableCar>();
    car.SetActive(true);
    engine::SceneObject& door = Child(car, "Door");
    KickAt(door);
    // The force (0, 500000, 1400000) over one step of a 1000 mass body.
    ExpectNear(VelocityAfterStep(carBody), {0.f, 10.f, 28.f});
    EXPECT_FLOAT_EQ(kick->currentMultipler, 2.f);
    EXPECT_FALSE(SuperKick::isInKickState);
    // Applied above the kicker, with the torque turning about -up, the body spins about -y.
    EXPECT_LT(carBody.AngularVelocity().y, 0.f);

    engine::SceneObject& crate = world->CreateObject("Crate");
    crate.GetTransform().SetPosition({5.f, 0.f, 3.f});
    engine::Body& crateBody = FreeBody(crate, 10.f);
    engine::SceneObject& lid = Child(crate, "Lid");
    KickAt(lid);
    ExpectNear(VelocityAfterStep(crateBody), {0.f, 5.f, 14.f});
    EXPECT_FLOAT_EQ(kick->currentMultipler, 2.f) << "the last vehicle's multiplier stays recorded";
}

// A ridden motorcycle loses its rider, its rotation is freed and it flies with the motorcycle
// multiplier.
TEST_F(SuperKickHitTest, AMotorcycleThrowsItsRiderOff) {
    engine::SceneObject& bike = world->CreateObject("Bike");
    bike.SetActive(false);
    bike.GetTransform().SetPosition({0.f, 0.f, 3.f});
    engine::Body& body = FreeBody(bike, 200.f);
    body.SetConstraints(engine::BodyConstraints::FreezeRotationX);
    auto* motorcycle = bike.AddComponent<game::DrivableMotorcycle>();
    auto* rider = bike.AddComponent<game::DummyDriver>();
    engine::SceneObject& seatedModel = world->CreateObject("Seated Model");
    rider->initedDriverModel.Reset(&seatedModel);
    rider->driverOnVehicle = true;
    motorcycle->DummyDriver.Reset(rider);
    bike.SetActive(true);
    engine::SceneObject& seat = Child(bike, "Seat");
    KickAt(seat);
    EXPECT_FALSE(rider->driverOnVehicle);
    EXPECT_EQ(body.Constraints(), engine::BodyConstraints::None);
    EXPECT_FLOAT_EQ(kick->currentMultipler, kick->multipliers.motorcycle);
    const float m = kick->multipliers.motorcycle;
    ExpectNear(VelocityAfterStep(body), glm::vec3(0.f, 250.f, 700.f) * m * 0.02f);
}

// A loose prop turns physical and flies with the prop multiplier; a body of its own named
// under "hips" moves the hips, not the limb.
TEST_F(SuperKickHitTest, PropsTurnPhysicalAndLimbsMoveTheirHips) {
    engine::SceneObject& lamp = world->CreateObject("Lamp");
    lamp.GetTransform().SetPosition({0.f, 0.f, 2.f});
    lamp.AddComponent<engine::BoxCollider>();
    auto* prop = lamp.AddComponent<game::PseudoDynamicObject>();
    KickAt(lamp);
    EXPECT_TRUE(prop->IsDynamic());
    ASSERT_NE(prop->OwnRigidbody(), nullptr);
    EXPECT_FALSE(SuperKick::isInKickState);

    engine::SceneObject& hips = world->CreateObject("hips");
    hips.GetTransform().SetPosition({4.f, 1.f, 2.f});
    engine::Body& hipsBody = FreeBody(hips, 10.f);
    engine::SceneObject& leg = Child(hips, "Leg");
    leg.GetTransform().SetLocalPosition({0.f, -3.f, 0.f});
    engine::Body& legBody = FreeBody(leg, 5.f);
    KickAt(leg);
    const float m = kick->multipliers.ragdoll;
    ExpectNear(VelocityAfterStep(hipsBody), glm::vec3(0.f, 250.f, 700.f) * m * 0.02f, 0.5f);
    (void)legBody;
}

// Every way the hit can end leaves vehicle entry open again, including a target the pool took
// back after the press and one that takes nothing.
TEST_F(SuperKickHitTest, EveryPathEndsTheKick) {
    struct Case {
        const char* what;
        std::function<engine::SceneObject*()> make;
    };
    const Case cases[] = {
        {"no target", []() -> engine::SceneObject* { return nullptr; }},
        {"a wall", [&] {
             engine::SceneObject& o = world->CreateObject("Wall");
             o.AddComponent<engine::BoxCollider>();
             return &o;
         }},
        {"a ragdoll's bone", [&] {
             engine::SceneObject& o = world->CreateObject("Bone");
             FreeBody(o, 5.f);
             o.AddComponent<game::RagdollDamageReciever>();
             return &o;
         }},
        {"a pooled-away box", [&] {
             engine::SceneObject& o = world->CreateObject("Box");
             FreeBody(o, 5.f);
             o.SetActive(false);
             return &o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* target = c.make();
        kick->lastTarget.Reset(target);
        SuperKick::isInKickState = true;
        kick->Kick();
        EXPECT_FALSE(SuperKick::isInKickState);
    }
}

}  // namespace
