/*
 * Drives a prop that stands still until a hard enough collision gives it a physics body, and
 * checks how it comes loose, flies and is put back. The cases hand a made-up Collision to
 * OnCollisionBegin, call ReplaceOnDynamic directly, or let a real ball run into the box.
 * OwnRigidbody is read only after the prop has been knocked loose, because the Body is added by
 * that step. Switching the object off is the way back: it undoes the knock, so the same prop can
 * come loose again.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/platform/LogCapture.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"

using engine::Body;
using engine::Collision;
using engine::LogCapture;
using engine::SceneObject;
using engine::Vec3;
using game::PseudoDynamicObject;

namespace {

class PropTest : public physics_testing::PhysicsTest {
protected:
    PseudoDynamicObject& Prop(const Vec3& position = {0.f, 0.5f, 0.f}) {
        SceneObject& o = Box("bench", position, {1.f, 1.f, 1.f});
        return *o.AddComponent<PseudoDynamicObject>();
    }
    Body& Hitter(float mass = 10.f) {
        SceneObject& o = Sphere("ball", {-3.f, 0.5f, 0.f}, 0.25f);
        return AddBody(o, mass);
    }
    // A null hitter stands for a static collider: body is null and the object and transform keep
    // their defaults, while the impulse and velocity are still filled in.
    static Collision HitBy(Body* hitter, const Vec3& impulse, const Vec3& relativeVelocity) {
        Collision c;
        c.body = hitter;
        c.impulse = impulse;
        c.relativeVelocity = relativeVelocity;
        if (hitter) {
            c.object = &hitter->Owner();
            c.transform = &hitter->GetTransform();
        }
        return c;
    }
};

TEST_F(PropTest, OnlyAHardEnoughHitByABodyKnocksThePropLoose) {
    struct Case {
        const char* what;
        Vec3 impulse;
        bool withBody;
        bool loose;
    };
    // The limit applies to the length of the impulse, with 1000 itself included. In {800, 0, 800}
    // no component reaches it, but the length is about 1131, so the prop comes loose.
    const Case cases[] = {
        {"just too soft", {999.f, 0.f, 0.f}, true, false},
        {"exactly hard enough", {0.f, 1000.f, 0.f}, true, true},
        {"hard, from two sides", {800.f, 0.f, 800.f}, true, true},
        {"hard, but a static collider", {5000.f, 0.f, 0.f}, false, false},
    };
    for (const Case& c : cases) {
        PseudoDynamicObject& prop = Prop();
        Body& ball = Hitter();
        // A speed unlike the relative velocity in the collision shows which of the two the ball
        // ends up with: x is 30 after a knock and stays 1 otherwise.
        ball.SetVelocity({1.f, 0.f, 0.f});
        prop.OnCollisionBegin(HitBy(c.withBody ? &ball : nullptr, c.impulse, {30.f, 0.f, 2.f}));
        EXPECT_EQ(prop.IsDynamic(), c.loose) << c.what;
        EXPECT_EQ(prop.GetComponent<Body>() != nullptr, c.loose) << c.what;
        if (c.loose) {
            EXPECT_EQ(prop.OwnRigidbody()->Mass(), 100.f) << c.what;
            EXPECT_EQ(ball.Velocity(), Vec3(30.f, 0.f, 2.f)) << "the hitter goes on at its own speed";
        } else {
            EXPECT_EQ(ball.Velocity(), Vec3(1.f, 0.f, 0.f)) << c.what;
        }
        world->DestroyImmediate(&prop.Owner());
        world->DestroyImmediate(&ball.Owner());
    }
}

TEST_F(PropTest, ALoosePropIgnoresFurtherHits) {
    PseudoDynamicObject& prop = Prop();
    Body& ball = Hitter();
    prop.ReplaceOnDynamic(Vec3(0.f), Vec3(0.f));
    prop.OnCollisionBegin(HitBy(&ball, {0.f, 0.f, 5000.f}, {9.f, 0.f, 0.f}));
    EXPECT_EQ(ball.Velocity(), Vec3(0.f));
    EXPECT_EQ(prop.GetComponents<Body>().size(), 1u);
}

TEST_F(PropTest, WithIsDebugEveryHitIsLogged) {
    PseudoDynamicObject& prop = Prop();
    prop.IsDebug = true;
    Body& ball = Hitter();
    LogCapture log;
    prop.OnCollisionBegin(HitBy(&ball, {0.f, 3.f, 4.f}, Vec3(0.f)));
    // The impulse {0, 3, 4} has length 5, far below the limit, so the message does not depend on
    // the prop coming loose. The text must match the logged spelling to the letter.
    EXPECT_TRUE(log.Contains("PDO collision impule = 5"));
}

TEST_F(PropTest, ReplaceOnDynamicAddsOneBodyAndAppliesTheImpulses) {
    PseudoDynamicObject& prop = Prop();
    prop.ReplaceOnDynamic({200.f, 0.f, 0.f}, Vec3(0.f));
    // Gravity can be switched off only at this point, since the first call is what creates the
    // Body.
    prop.OwnRigidbody()->SetUseGravity(false);
    // On a loose prop a further call adds no Body but still applies its impulses: 200 + 200 on a
    // mass of 100 gives the 4 units per second expected along x.
    prop.ReplaceOnDynamic({200.f, 0.f, 0.f}, {0.f, 50.f, 0.f});
    Steps(1);
    EXPECT_EQ(prop.GetComponents<Body>().size(), 1u);
    EXPECT_NEAR(prop.OwnRigidbody()->Velocity().x, 4.f, 1e-3f);
    EXPECT_GT(prop.OwnRigidbody()->AngularVelocity().y, 0.f);
}

TEST_F(PropTest, TheSpeedIsHeldUnderMaxVelocityForFiveSeconds) {
    PseudoDynamicObject& prop = Prop();
    prop.ReplaceOnDynamic(Vec3(0.f), Vec3(0.f));
    Body& body = *prop.OwnRigidbody();
    body.SetUseGravity(false);
    body.SetVelocity({0.f, 0.f, 100.f});
    Steps(1);
    EXPECT_NEAR(glm::length(body.Velocity()), 75.f, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, 75.f, 1e-3f) << "the direction is kept";

    Steps(250);  // past the five seconds
    // The cap has already cut the first 100 down to 75, so the speed is set afresh to see it pass
    // uncut.
    body.SetVelocity({0.f, 0.f, 100.f});
    Steps(1);
    EXPECT_NEAR(glm::length(body.Velocity()), 100.f, 1e-3f);
}

TEST_F(PropTest, StashingALoosePropPutsItBackAsItStood) {
    PseudoDynamicObject& prop = Prop({4.f, 0.5f, 2.f});
    SceneObject& o = prop.Owner();
    // A push with a turn, so that both the position and the rotation have something to undo.
    prop.ReplaceOnDynamic({0.f, 3000.f, 1000.f}, {100.f, 0.f, 0.f});
    Steps(20);
    // Without this, the comparisons below would also hold for a prop that had not moved at all.
    ASSERT_NE(o.GetTransform().Position(), Vec3(4.f, 0.5f, 2.f));

    o.SetActive(false);
    EXPECT_FALSE(prop.IsDynamic());
    EXPECT_EQ(o.GetTransform().Position(), Vec3(4.f, 0.5f, 2.f));
    // glm's constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(o.GetTransform().Rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(o.GetComponent<Body>(), nullptr);
    Steps(5);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(4.f, 0.5f, 2.f)) << "nothing moves it while stashed";

    o.SetActive(true);
    Steps(10);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(4.f, 0.5f, 2.f)) << "static again";
    prop.ReplaceOnDynamic({0.f, 3000.f, 0.f}, Vec3(0.f));
    EXPECT_TRUE(prop.IsDynamic()) << "and can be knocked loose again";
    EXPECT_NE(prop.OwnRigidbody(), nullptr);
}

TEST_F(PropTest, AnAnimatedPropStopsWhenKnockedAndResumesWhenStashed) {
    SceneObject& o = Box("swing", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
    auto* animator = o.AddComponent<engine::Animator>();
    auto* prop = o.AddComponent<PseudoDynamicObject>();
    prop->isAnimated = true;
    prop->ReplaceOnDynamic(Vec3(0.f), Vec3(0.f));
    EXPECT_FALSE(animator->Enabled());
    o.SetActive(false);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(PropTest, AMeshColliderBecomesConvexAtCreation) {
    SceneObject& o = world->CreateObject("lamp");
    o.SetActive(false);
    o.AddComponent<engine::MeshCollider>();
    o.AddComponent<PseudoDynamicObject>();
    o.SetActive(true);
    EXPECT_TRUE(o.GetComponent<engine::MeshCollider>()->Convex());
}

TEST_F(PropTest, AHeavyFastBallKnocksThePropAway) {
    PseudoDynamicObject& prop = Prop();
    Body& heavy = Hitter(50.f);
    // Bringing a mass of 50 to rest from 40 units per second takes an impulse of 2000, twice the
    // limit. The light ball in the next test carries just 1 × 5 = 5.
    heavy.SetVelocity({40.f, 0.f, 0.f});
    Steps(10);
    ASSERT_TRUE(prop.IsDynamic());
    EXPECT_GT(prop.OwnRigidbody()->Velocity().x, 5.f);
    EXPECT_GT(heavy.Velocity().x, 5.f) << "the ball was not stopped by the prop";
}

TEST_F(PropTest, ALightSlowBallBouncesOff) {
    PseudoDynamicObject& prop = Prop();
    Body& light = Hitter(1.f);
    light.SetVelocity({5.f, 0.f, 0.f});
    Steps(40);
    EXPECT_FALSE(prop.IsDynamic());
    EXPECT_EQ(prop.GetTransform().Position(), Vec3(0.f, 0.5f, 0.f));
}

}  // namespace

namespace {

TEST_F(PropTest, ALoosePropMayBeDestroyedEitherWay) {
    for (bool immediate : {false, true}) {
        PseudoDynamicObject& prop = Prop();
        prop.ReplaceOnDynamic({0.f, 500.f, 0.f}, Vec3(0.f));
        Steps(2);
        if (immediate) world->DestroyImmediate(&prop.Owner());
        else world->Destroy(&prop.Owner());
        // Destroy takes effect at the end of the frame, so the look-up has to wait for a step. The
        // next pass uses the same name again.
        Steps(2);
        EXPECT_EQ(world->Find("bench"), nullptr) << immediate;
    }
}

}  // namespace
