// The movement guards: the anti-tunnelling check of a fast airborne body, the building
// trigger that throws the hero back onto open ground, the leash of a hanging body, the cape's
// cloth restart and the switchable moon gravity.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/guards/CloakResetter.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/player/guards/DontGoTrowBuilding.h"
#include "game/player/guards/MoonGravity.h"
#include "game/player/guards/RigidBodySlowDown.h"
#include "support/TestWorld.h"

namespace {

using game::DontGoThroughThings;
using game::DontGoTrowBuilding;

// Notes the colliders that entered it.
class EntryListener : public engine::Component {
public:
    std::vector<engine::Collider*> entered;
    void OnTriggerBegin(engine::Collider& other) override { entered.push_back(&other); }
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class MovementGuardsTest : public testing_support::WorldTest {
protected:
    engine::SceneObject& Box(const char* name, glm::vec3 centre, glm::vec3 size, bool trigger = false, int layer = 0) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(centre);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // A falling body 0.6 wide (smallest half-size 0.3) at (0, 7, 0), moving at (0, -40, 0),
    // whose last check was at (0, 11, 0): it came down through y 9.5 within one step.
    DontGoThroughThings& Faller(bool grounded = false) {
        engine::SceneObject& o = Box("Faller", {0.f, 7.f, 0.f}, {0.6f, 2.f, 0.6f});
        body = o.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        body->SetVelocity({0.f, -40.f, 0.f});
        if (grounded) o.AddComponent<game::AnimationController>()->AnimOnGround = true;
        auto* guard = o.AddComponent<DontGoThroughThings>();
        guard->SetPrevPostion({0.f, 11.f, 0.f});
        guard->previousTime = float(engine::Time::FixedTime());
        Physics().SyncTransforms();
        return *guard;
    }
    engine::PhysicsWorld& Physics() { return *engine::PhysicsWorld::Of(*world); }

    engine::Body* body = nullptr;
};

// The body is stopped on the floor it passed (hit minus the clearance along the way), its speed
// cut to 5; a trigger crossed on the way hears of the body's collider.
TEST_F(MovementGuardsTest, AFastBodyStopsOnTheFloorItPassed) {
    Box("Roof", {0.f, 9.45f, 0.f}, {10.f, 0.1f, 10.f});
    auto* listener = Box("Zone", {0.f, 10.f, 0.f}, {4.f, 0.4f, 4.f}, true).AddComponent<EntryListener>();
    DontGoThroughThings& guard = Faller();
    EXPECT_FLOAT_EQ(guard.minimumExtent, 0.3f);
    guard.OnPhysicsStep();
    ExpectNear(guard.GetTransform().Position(), {0.f, 9.77f, 0.f});
    ExpectNear(body->Velocity(), {0.f, -5.f, 0.f});
    ASSERT_EQ(listener->entered.size(), 1u);
    EXPECT_EQ(listener->entered[0], guard.GetComponent<engine::Collider>());
    ExpectNear(guard.previousPosition, {0.f, 10.77f, 0.f});
}

// Grounded, or after a gap of 0.3 s since the last check, the body goes on untouched; the
// check starts again from where it is.
TEST_F(MovementGuardsTest, TheCheckStandsAsideWhenGroundedOrAfterAGap) {
    Box("Roof", {0.f, 9.45f, 0.f}, {10.f, 0.1f, 10.f});
    for (const bool grounded : {true, false}) {
        SCOPED_TRACE(grounded);
        DontGoThroughThings& guard = Faller(grounded);
        if (!grounded) guard.previousTime -= DontGoThroughThings::minDeltaTime;
        guard.OnPhysicsStep();
        ExpectNear(guard.GetTransform().Position(), {0.f, 7.f, 0.f});
        ExpectNear(body->Velocity(), {0.f, -40.f, 0.f});
        ExpectNear(guard.previousPosition, {0.f, 8.f, 0.f});
        world->DestroyImmediate(&guard.Owner());
    }
}

// The search walks in whole steps of 5 to 9 that add up, each cast from 10 above, and stops at
// the first hit on layer 8; hits elsewhere are kept as a fallback; without any hit it casts
// 131 times and finds nothing.
TEST_F(MovementGuardsTest, TheBuildingSearchWalksToGroundOnLayerEight) {
    struct Case {
        const char* what;
        int groundAt;  // the cast (1-based) that meets layer 8; 0: none
        bool roofs;    // the other casts meet a roof on layer 10
        int casts;
        bool found;
    };
    const Case cases[] = {
        {"ground at the 4th cast", 4, true, 4, true},
        {"only roofs", 0, true, 131, true},
        {"nothing at all", 0, false, 131, false},
    };
    const glm::vec3 start(3.f, 2.f, -1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RandomGenerator random(7);
        std::vector<glm::vec3> from;
        const auto cast = [&](const glm::vec3& p) -> std::optional<DontGoTrowBuilding::GroundHit> {
            from.push_back(p);
            const int n = int(from.size());
            if (n == c.groundAt) return DontGoTrowBuilding::GroundHit{p - glm::vec3(0.f, 10.f, 0.f), 8};
            if (c.roofs) return DontGoTrowBuilding::GroundHit{p - glm::vec3(0.f, 4.f, 0.f), 10};
            return std::nullopt;
        };
        const std::optional<glm::vec3> ground = DontGoTrowBuilding::FindOpenGround(start, random, cast);
        ASSERT_EQ(int(from.size()), c.casts);
        ASSERT_EQ(ground.has_value(), c.found);
        glm::vec3 previous = start + glm::vec3(0.f, 10.f, 0.f);
        for (const glm::vec3& p : from) {
            EXPECT_FLOAT_EQ(p.y, start.y + 10.f);
            const float step = glm::distance(p, previous);
            EXPECT_NEAR(step, std::round(step), 1e-3f);
            EXPECT_GE(step, 5.f - 1e-3f);
            EXPECT_LE(step, 9.f + 1e-3f);
            previous = p;
        }
        if (c.groundAt) ExpectNear(*ground, from.back() - glm::vec3(0.f, 10.f, 0.f));
    }
}

// In the world: the hero entering the trigger stands 1 above the ground found; anybody not
// tagged "Player" is left alone, and so is the hero when no ground is found (logged).
TEST_F(MovementGuardsTest, TheBuildingTriggerPutsTheHeroOnTheGround) {
    auto* guard = Box("Inside", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, true).AddComponent<DontGoTrowBuilding>();
    engine::SceneObject& hero = Box("Hero", {0.f, 0.5f, 0.f}, {0.5f, 1.f, 0.5f});
    hero.SetTag("Player");
    engine::SceneObject& walker = Box("Walker", {0.f, 0.5f, 0.f}, {0.5f, 1.f, 0.5f});
    Physics().SyncTransforms();

    engine::LogCapture log;
    engine::Random::SetSeed(3);
    guard->OnTriggerBegin(*hero.GetComponent<engine::Collider>());
    ExpectNear(hero.GetTransform().Position(), {0.f, 0.5f, 0.f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left in place"));

    Box("Ground", {0.f, -0.5f, 0.f}, {400.f, 1.f, 400.f}, false, 8);
    Physics().SyncTransforms();
    guard->OnTriggerBegin(*walker.GetComponent<engine::Collider>());
    ExpectNear(walker.GetTransform().Position(), {0.f, 0.5f, 0.f});
    guard->OnTriggerBegin(*hero.GetComponent<engine::Collider>());
    const glm::vec3 placed = hero.GetTransform().Position();
    EXPECT_NEAR(placed.y, 1.f, 1e-3f);
    EXPECT_GE(glm::length(glm::vec2(placed.x, placed.z)), 5.f - 1e-3f) << "at least one step away";
}

// A hanging body takes the main body's velocity when the two differ by more than 3, and is put
// back at its start distance once it strays beyond 1.5 times it.
TEST_F(MovementGuardsTest, AHangingBodyIsLeashedToItsParent) {
    engine::SceneObject& parent = world->CreateObject("Cape");
    engine::SceneObject& mainObject = Box("Main", {10.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    auto* main = mainObject.AddComponent<engine::Body>();
    main->SetUseGravity(false);
    engine::SceneObject& weight = Box("Weight", {0.f, -2.f, 0.f}, {0.2f, 0.2f, 0.2f});
    weight.GetTransform().SetParent(&parent.GetTransform());
    auto* own = weight.AddComponent<engine::Body>();
    own->SetUseGravity(false);
    auto* leash = weight.AddComponent<game::RigidBodySlowDown>();
    leash->MainRigidbody.Reset(main);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(leash->StartDistanceToParant, 2.f);

    main->SetVelocity({1.f, 0.f, 0.f});
    own->SetVelocity({3.9f, 0.f, 0.f});
    leash->OnFrame();
    ExpectNear(own->Velocity(), {3.9f, 0.f, 0.f});
    own->SetVelocity({4.1f, 0.f, 0.f});
    leash->OnFrame();
    ExpectNear(own->Velocity(), {1.f, 0.f, 0.f});

    weight.GetTransform().SetPosition({0.f, -2.9f, 0.f});
    leash->OnFrame();
    ExpectNear(weight.GetTransform().Position(), {0.f, -2.9f, 0.f});
    weight.GetTransform().SetPosition({0.f, -3.1f, 0.f});
    leash->OnFrame();
    ExpectNear(weight.GetTransform().Position(), {0.f, -2.f, 0.f});
}

// The cape's cloth is off once its object comes on and on again after a frame's wait, each
// time the object comes back.
TEST_F(MovementGuardsTest, TheCapesClothRestartsAfterAFrame) {
    engine::SceneObject& cape = world->CreateObject("Cape");
    cape.SetActive(false);
    auto* cloth = cape.AddComponent<engine::Cloth>();
    cape.AddComponent<game::CloakResetter>()->DebugLog = true;
    engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cape.SetActive(true);
        EXPECT_FALSE(cloth->IsSimulating());
        Frames(1, 0.02f);
        EXPECT_FALSE(cloth->IsSimulating());
        Frames(1, 0.02f);
        EXPECT_TRUE(cloth->IsSimulating());
        cape.SetActive(false);
    }
    EXPECT_TRUE(log.Contains("Cloak reseted"));
}

// Moon gravity leaves a body falling at 1.62 while on; its button toggles it.
TEST_F(MovementGuardsTest, MoonGravityLeavesTheMoonsPull) {
    ExpectNear(game::MoonGravity::MoonForce({0.f, -9.81f, 0.f}, 2.f), {0.f, 2.f * (9.81f - 1.62f), 0.f});
    ExpectNear(game::MoonGravity::MoonForce({0.f, -1.f, 0.f}, 2.f), {0.f, 0.f, 0.f});

    Physics().SetGravity({0.f, -9.81f, 0.f});
    engine::SceneObject& o = Box("Astronaut", {0.f, 50.f, 0.f}, {1.f, 1.f, 1.f});
    auto* astronautBody = o.AddComponent<engine::Body>();
    auto* button = world->CreateObject("MoonButton").AddComponent<engine::Button>();
    auto* moon = o.AddComponent<game::MoonGravity>();
    moon->rb.Reset(astronautBody);
    moon->button.Reset(button);
    Frames(1, 0.02f);
    button->OnClick().Invoke();
    EXPECT_TRUE(moon->isMoonGravityEnabled);
    astronautBody->SetVelocity(glm::vec3(0.f));
    Frames(1, 0.02f);
    EXPECT_NEAR(astronautBody->Velocity().y, -1.62f * 0.02f, 1e-3f);
    button->OnClick().Invoke();
    EXPECT_FALSE(moon->isMoonGravityEnabled);
}

}  // namespace
