// Bodies gain no energy from the simulation: rebounds lose height, a resting box stays put,
// and fast bodies with continuous collision stop at thin walls instead of passing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

struct EnergyTest : PhysicsTest {
    // Maximum lets the ball's own bounciness decide the contact even when the surface it meets has
    // less.
    static PhysicsMaterial Bouncing(float bounciness) {
        PhysicsMaterial m;
        m.Bounciness = bounciness;
        m.BounceCombine = MaterialCombine::Maximum;
        return m;
    }
    // Heights of the tops of a falling ball's flight (one per rebound) over `steps` steps.
    std::vector<float> Peaks(SceneObject& ball, int steps) {
        std::vector<float> peaks;
        Body& body = *ball.GetComponent<Body>();
        // A ball released at rest starts with zero velocity, so the drop itself is not recorded as
        // a peak; a rise has to come first.
        float last = body.Velocity().y;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            float v = body.Velocity().y;
            // The top lies where the vertical velocity turns from positive to zero or below. The
            // height is read after that step, so it can lie up to one step past the true top.
            if (last > 0.f && v <= 0.f) peaks.push_back(ball.GetTransform().Position().y);
            last = v;
        }
        return peaks;
    }
};

struct BounceCase {
    const char* name;
    float bounciness;
    bool compound;  // the ball carries a second, inner collider
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class ReboundTest : public EnergyTest, public testing::WithParamInterface<BounceCase> {};

TEST_P(ReboundTest, NeverRisesHigherThanItFellFrom) {
    const BounceCase& c = GetParam();
    Ground();
    const float dropHeight = 4.f;
    SceneObject& ball = Sphere("Ball", {0, dropHeight, 0}, 0.5f);
    ball.GetComponent<SphereCollider>()->SetMaterial(Bouncing(c.bounciness));
    if (c.compound) {
        SceneObject& core = Sphere("Core", {0, dropHeight, 0}, 0.2f);
        // The core is parented before the body is added. With radius 0.2 inside 0.5 it cannot
        // reach the ground, so it changes only how many colliders the body has.
        core.GetTransform().SetParent(&ball.GetTransform());
    }
    AddBody(ball).SetAngularDrag(0.f);
    std::vector<float> peaks = Peaks(ball, 600);
    // Without a peak the loop below would check nothing, and front() on an empty vector is
    // undefined.
    ASSERT_FALSE(peaks.empty()) << "the ball never bounced";
    float previous = dropHeight;
    for (float p : peaks) {
        EXPECT_LT(p, previous + 1e-3f) << "a rebound rose above the flight before it";
        // The floor of 0.5 is the resting height of the centre. If a late peak reads 0.497 because
        // the ball sinks in slightly, the next may still reach 0.501 instead of failing over a
        // millimetre of jitter.
        previous = std::max(p, 0.5f);
    }
    // Restitution e keeps e^2 of the height (above the ball's resting centre) at each bounce.
    float expectedFirst = 0.5f + (dropHeight - 0.5f) * c.bounciness * c.bounciness;
    // For e = 0.9 the expected top is 0.5 + 3.5 * 0.81 = 3.335, for e = 0.5 it is 0.5 + 3.5 * 0.25
    // = 1.375.
    EXPECT_LT(peaks.front(), expectedFirst + 0.1f);
}

// The lambda turns each case's name into the test's suffix, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Balls, ReboundTest,
                         testing::Values(BounceCase{"Lively", 0.9f, false}, BounceCase{"Soft", 0.5f, false},
                                         BounceCase{"LivelyCompound", 0.9f, true},
                                         BounceCase{"SoftCompound", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyTest, ABoxAtRestOnTheGroundStaysAtRest) {
    Ground();
    for (bool compound : {false, true}) {
        SceneObject& box = Box(compound ? "Pair" : "Crate", {compound ? 3.f : 0.f, 0.5f, 0}, {1, 1, 1});
        if (compound) {
            // The lid's underside is at 1.25 - 0.25 = 1, exactly on top of the box, which makes
            // one compound body 1.5 m tall.
            SceneObject& lid = Box("Lid", {3.f, 1.25f, 0}, {1, 0.5f, 1});
            lid.GetTransform().SetParent(&box.GetTransform());
        }
        AddBody(box, 5.f);
    }
    SceneObject& crate = *world->Find("Crate");
    SceneObject& pair = *world->Find("Pair");
    // Checking after every step catches a brief twitch that a check at the end would miss. ASSERT
    // stops at the first bad step, so one fault is not reported hundreds of times.
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        for (SceneObject* o : {&crate, &pair}) {
            SCOPED_TRACE(o->Name() + " at step " + std::to_string(i));
            Body& b = *o->GetComponent<Body>();
            ASSERT_LT(glm::length(b.Velocity()), 0.05f);
            ASSERT_LT(glm::length(b.AngularVelocity()), 0.05f);
            ASSERT_NEAR(o->GetTransform().Position().y, 0.5f, 0.02f);
            ASSERT_NEAR(o->GetTransform().Position().x, o == &crate ? 0.f : 3.f, 0.01f);
        }
    }
}

// Balls in a closed room with full bounce and no friction or gravity: every contact keeps or
// loses energy, so the total never climbs. Single spheres and spheres with an inner collider
// (a compound) alike.
TEST_F(EnergyTest, BallsInAClosedRoomNeverGainEnergy) {
    // Without gravity there is no potential energy, so kinetic energy alone can be compared over
    // time.
    physics->SetGravity({0, 0, 0});
    const PhysicsMaterial bouncy{0.f, 0.f, 1.f, MaterialCombine::Minimum, MaterialCombine::Maximum};
    auto wall = [&](const Vec3& at, const Vec3& size) {
        Box("Wall", at, size).GetComponent<BoxCollider>()->SetMaterial(bouncy);
    };
    // The inner faces of the side walls lie at 7.5. Balls start within 7 and have radius 0.5, so
    // at most they touch a wall at the start. The walls reach past floor and ceiling, which closes
    // the corners.
    const float h = 8.f;
    wall({0, -0.5f, 0}, {2 * h, 1, 2 * h});
    wall({0, 5, 0}, {2 * h, 1, 2 * h});
    wall({h, 2, 0}, {1, 12, 2 * h});
    wall({-h, 2, 0}, {1, 12, 2 * h});
    wall({0, 2, h}, {2 * h, 12, 1});
    wall({0, 2, -h}, {2 * h, 12, 1});
    std::vector<Body*> balls;
    // The fixed seed gives the same room on each run. Nothing stops two balls from starting
    // overlapped, so pushing them apart must not add energy either.
    RandomGenerator rng(7);
    for (int i = 0; i < 24; ++i) {
        SceneObject& o = Sphere("Ball", {rng.Range(-7.f, 7.f), 2.5f, rng.Range(-7.f, 7.f)}, 0.5f);
        o.GetComponent<SphereCollider>()->SetMaterial(bouncy);
        if (i % 2 == 1) {
            SceneObject& core = Sphere("Core", o.GetTransform().Position(), 0.1f);
            core.GetComponent<SphereCollider>()->SetMaterial(bouncy);
            core.GetTransform().SetParent(&o.GetTransform());
        }
        Body& b = AddBody(o);
        // A threshold of zero is meant to keep slow balls simulated to the end.
        b.SetSleepThreshold(0.f);
        b.SetAngularDrag(0.f);
        b.SetVelocity({rng.Range(-8.f, 8.f), rng.Range(-3.f, 3.f), rng.Range(-8.f, 8.f)});
        balls.push_back(&b);
    }
    // Only linear motion is summed. Contacts without friction push a sphere through its centre, so
    // they should not trade energy with its spin.
    auto energy = [&] {
        float e = 0.f;
        for (Body* b : balls) e += 0.5f * b->Mass() * glm::dot(b->Velocity(), b->Velocity());
        return e;
    };
    const float start = energy();
    for (int i = 0; i < 1500; ++i) {
        Steps(1);
        // The bound is taken from the start and not from the step before, so a slow creep adds up
        // and is caught.
        ASSERT_LT(energy(), start * 1.01f) << "energy gained by step " << i;
    }
}

struct SweepCase {
    const char* name;
    float radius;
    float speed;
    float wallThickness;
    bool compound;  // two spheres side by side on one body
};

class SweepTest : public PhysicsTest, public testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, AFastBodyStopsAtAThinWall) {
    const SweepCase& c = GetParam();
    physics->SetGravity({0, 0, 0});
    Box("Wall", {10, 0, 0}, {c.wallThickness, 4, 4});
    SceneObject& shot = Sphere("Shot", {0, 0, 0}, c.radius);
    if (c.compound) {
        // The centres are 2.5 radii apart, which leaves half a radius between the two spheres, and
        // the body's centre of mass falls in that gap.
        SceneObject& twin = Sphere("Twin", {0, 0, 2.5f * c.radius}, c.radius);
        twin.GetTransform().SetParent(&shot.GetTransform());
    }
    Body& body = AddBody(shot, 0.1f);
    body.SetContinuousCollision(true);
    body.SetVelocity({c.speed, 0, 0});
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        // The limit is the middle of the wall and not its near face, so a little sinking in is
        // allowed. Unhindered, the pellet would be far beyond x = 10 within 40 steps.
        ASSERT_LT(shot.GetTransform().Position().x, 10.f) << "passed the wall at step " << i;
    }
}

// With steps of 0.02 s the pellet moves 1.2 m per step against a wall of 0.1 m, and the ball 2.6 m
// against 1 m, so checking end positions alone could skip the wall.
INSTANTIATE_TEST_SUITE_P(Shots, SweepTest,
                         testing::Values(SweepCase{"Pellet", 0.025f, 60.f, 0.1f, false},
                                         SweepCase{"Ball", 0.25f, 130.f, 1.f, false},
                                         SweepCase{"PelletPair", 0.025f, 60.f, 0.1f, true},
                                         SweepCase{"BallPair", 0.25f, 130.f, 1.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
