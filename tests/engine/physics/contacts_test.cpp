/*
 * Runs small scenes through the physics step and checks which trigger and collision calls reach
 * the components on each side, in what order and with what data. Recorder components append a text
 * entry per call to one journal shared through a global pointer, which the fixture points at its
 * own vector for the length of a test. A test builds objects, steps the world, then counts or
 * filters the entries; several clear the journal between phases so that counts cover the latest
 * phase alone. Begin calls also keep the collision data, for checks of velocity, impulse and
 * contact geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

// Null outside a running ContactTest, so the hooks test it before writing.
std::vector<std::string>* g_journal = nullptr;

// Notes every contact call as "<object>.<call>:<other>".
struct ContactRecorder : Component {
    // The span does not own its points, so it is emptied before the copy is kept past the call.
    // The collider, object and body pointers stay in the copy and are good only while their
    // targets live.
    std::vector<Collision> begins;  // copies without the contact span
    // Taken by value during the call. A begin without contacts adds nothing here, so indexes match
    // those of begins only if each hit had a contact.
    std::vector<ContactPoint> firstContacts;
    void Note(const char* what, Collider& other) {
        if (g_journal) g_journal->push_back(Owner().Name() + "." + what + ":" + other.Name());
    }
    void OnTriggerBegin(Collider& o) override { Note("TriggerBegin", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerEnd(Collider& o) override { Note("TriggerEnd", o); }
    void OnCollisionBegin(const Collision& c) override {
        Note("CollisionBegin", *c.collider);
        Collision copy = c;
        copy.contacts = {};
        begins.push_back(copy);
        if (c.ContactCount() > 0) firstContacts.push_back(c.GetContact(0));
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionEnd(const Collision& c) override { Note("CollisionEnd", *c.collider); }
};

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        g_journal = &journal;
    }
    void TearDown() override {
        // The base goes first, while the pointer is still set, so hooks that run during its
        // teardown still write to a live journal.
        PhysicsTest::TearDown();
        g_journal = nullptr;
    }
    // Calls of one kind, in order.
    std::vector<std::string> Only(const std::string& part) const {
        // Matches a substring anywhere in the entry: "Zone." picks calls made on Zone, since a
        // partner's name at the end has no dot after it, and "Begin" picks triggers and collisions
        // alike.
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.find(part) != std::string::npos) out.push_back(j);
        return out;
    }
    // Unlike Only, this needs the whole entry to be equal.
    int Count(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
    std::vector<std::string> journal;
};

TEST_F(ContactTest, CollisionBeginsStaysAndEndsOnBothObjects) {
    SceneObject& ground = Ground();
    ground.AddComponent<ContactRecorder>();
    SceneObject& ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    auto* rec = ball.AddComponent<ContactRecorder>();
    Body& body = AddBody(ball, 2.f);
    body.SetSleepThreshold(0.f);
    // The ball drops 2.5 units from centre height 3 to 0.5, which takes about 0.71 s or 36 steps
    // of 0.02 s. That leaves some 24 steps for stay calls, well over the 10 asked for.
    Steps(60);
    // Fatal on failure, because front() below needs at least one entry.
    ASSERT_EQ(Count("Ball.CollisionBegin:Ground"), 1);
    EXPECT_EQ(Count("Ground.CollisionBegin:Ball"), 1);
    EXPECT_GT(Count("Ball.CollisionStay:Ground"), 10);
    EXPECT_EQ(Count("Ball.CollisionEnd:Ground"), 0);
    // The first call is the begin; stays follow.
    auto ballCalls = Only("Ball.Collision");
    EXPECT_EQ(ballCalls.front(), "Ball.CollisionBegin:Ground");
    EXPECT_EQ(ballCalls[1], "Ball.CollisionStay:Ground");

    // Impact seen from the ball: the ground comes up at it, the impulse pushes it up.
    const Collision& hit = rec->begins.front();
    // From v = sqrt(2 g h), about 7.0. Gravity adds about 0.2 per step, so the tolerance of 0.25
    // allows for landing roughly one step early or late.
    float impactSpeed = std::sqrt(2.f * 9.81f * 2.5f);
    EXPECT_EQ(hit.object, &ground);
    // The ground has a collider but no body.
    EXPECT_EQ(hit.body, nullptr);
    // Other minus own velocity: 0 - (-7) = +7.
    EXPECT_NEAR(hit.relativeVelocity.y, impactSpeed, 0.25f);
    EXPECT_NEAR(hit.relativeVelocity.x, 0.f, 1e-4);
    EXPECT_NEAR(hit.impulse.y, 2.f * impactSpeed, 0.6f);  // m v, no bounce
    ASSERT_FALSE(rec->firstContacts.empty());
    EXPECT_NEAR(rec->firstContacts[0].normal.y, 1.f, 1e-3);
    EXPECT_NEAR(rec->firstContacts[0].point.y, 0.f, 0.1f);  // midway between the two surfaces
    EXPECT_EQ(rec->firstContacts[0].otherCollider, ground.GetComponent<BoxCollider>());
    // Seen from the ground everything is mirrored.
    const Collision& mirror = ground.GetComponent<ContactRecorder>()->begins.front();
    EXPECT_EQ(mirror.body, &body);
    EXPECT_NEAR(mirror.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5);
    EXPECT_NEAR(mirror.impulse.y, -hit.impulse.y, 1e-5);
    EXPECT_NEAR(ground.GetComponent<ContactRecorder>()->firstContacts[0].normal.y, -1.f, 1e-3);

    journal.clear();
    // Lifts the ball clear of the ground, so a single step must yield the two end calls and no
    // stay.
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    auto ends = Only("Collision");
    // The order of the two sides is not part of the check, so the entries are sorted first.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ball.CollisionEnd:Ground", "Ground.CollisionEnd:Ball"}));
}

TEST_F(ContactTest, TriggerEnterStayExitAsABodyPassesThrough) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<ContactRecorder>();
    SceneObject& ball = Sphere("Ball", {-3, 0, 0}, 0.25f);
    ball.AddComponent<ContactRecorder>();
    Body& body = AddBody(ball);
    body.SetUseGravity(false);
    body.SetVelocity({5, 0, 0});
    // The ball touches the zone with its centre at x = -1.25 and leaves it at 1.25, which is 1.75
    // and 4.25 units from the start at speed 5.
    Steps(80);  // 8 units: in at about t 0.35, out at about t 0.85
    auto zoneCalls = Only("Zone.");
    // Also keeps front(), back() and the unsigned size() - 1 below valid.
    ASSERT_GE(zoneCalls.size(), 3u);
    EXPECT_EQ(zoneCalls.front(), "Zone.TriggerBegin:Ball");
    EXPECT_EQ(zoneCalls.back(), "Zone.TriggerEnd:Ball");
    for (size_t i = 1; i + 1 < zoneCalls.size(); ++i) EXPECT_EQ(zoneCalls[i], "Zone.TriggerStay:Ball");
    // Leaving out the end call counts the begin plus the stays: 0.5 s inside at 0.02 s per step.
    EXPECT_NEAR(double(zoneCalls.size() - 1), 0.5 / 0.02, 3.0);  // about 25 steps inside
    EXPECT_EQ(Count("Ball.TriggerBegin:Zone"), 1);
    EXPECT_EQ(Count("Ball.TriggerEnd:Zone"), 1);
    EXPECT_EQ(Only("Collision").size(), 0u);
}

TEST_F(ContactTest, DisablingOrDeactivatingEndsContactsAndEnablingBeginsThemAgain) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    auto* zoneCollider = zone.GetComponent<BoxCollider>();
    zoneCollider->SetIsTrigger(true);
    zone.AddComponent<ContactRecorder>();
    SceneObject& ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    ball.AddComponent<ContactRecorder>();
    AddBody(ball).SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(Count("Zone.TriggerBegin:Ball"), 1);

    journal.clear();
    zoneCollider->SetEnabled(false);  // the end calls come at once
    // Copied before any step runs, so the entries can only come from SetEnabled itself.
    std::vector<std::string> ends = journal;
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ball.TriggerEnd:Zone", "Zone.TriggerEnd:Ball"}));
    Steps(3);
    // Still the same two entries: the steps neither repeat the ends nor add stays.
    EXPECT_EQ(journal.size(), 2u);

    zoneCollider->SetEnabled(true);
    Steps(1);
    // The ball never moved, so enabling the collider over an existing overlap counts as a new
    // begin.
    EXPECT_EQ(Count("Zone.TriggerBegin:Ball"), 1);

    journal.clear();
    ball.SetActive(false);
    // Checked before stepping, as deactivation too must report the end at once.
    EXPECT_EQ(Count("Zone.TriggerEnd:Ball"), 1);
    Steps(2);
    EXPECT_EQ(Only("Begin").size(), 0u);
    ball.SetActive(true);
    Steps(1);
    EXPECT_EQ(Count("Zone.TriggerBegin:Ball"), 1);
    EXPECT_EQ(Count("Ball.TriggerBegin:Zone"), 1);

    journal.clear();
    world->Destroy(&ball);
    // The check comes after a step, so it does not fix whether the end arrives inside Destroy or
    // during the step.
    Steps(1);
    EXPECT_EQ(Count("Zone.TriggerEnd:Ball"), 1);
}

// Switches its own object off when something enters.
struct Shy : Component {
    void OnTriggerBegin(Collider& other) override {
        // Noted before the switch-off, because deactivating can fire the end call from inside this
        // hook and the journal must show the begin first.
        if (g_journal) g_journal->push_back(Owner().Name() + ".TriggerBegin:" + other.Name());
        Owner().SetActive(false);
    }
    void OnTriggerEnd(Collider& other) override {
        if (g_journal) g_journal->push_back(Owner().Name() + ".TriggerEnd:" + other.Name());
    }
};

TEST_F(ContactTest, ASideNeverHearsAnEndBeforeItsBegin) {
    // Whichever side comes first switches its object off in its begin call.
    SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<Shy>();
    SceneObject& ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    ball.AddComponent<Shy>();
    AddBody(ball).SetUseGravity(false);
    Steps(1);
    ASSERT_FALSE(journal.empty());
    const std::string first = journal.front();
    // Compares the name before the dot, the object that was called. If Zone is called first, its
    // begin and a possible end both give "Zone", and any "Ball." entry fails.
    for (const std::string& j : journal) {
        // the other side heard nothing: neither a begin nor an end
        EXPECT_EQ(j.substr(0, j.find('.')), first.substr(0, first.find('.'))) << j;
    }
}

TEST_F(ContactTest, ABodysObjectHearsOfContactsOfItsChildColliders) {
    Ground();
    SceneObject& cart = world->CreateObject("Cart");
    cart.GetTransform().SetPosition({0, 2, 0});
    cart.AddComponent<ContactRecorder>();
    SceneObject& wheel = Sphere("Wheel", {0, 2, 0}, 0.5f);
    wheel.GetTransform().SetParent(&cart.GetTransform());
    wheel.AddComponent<ContactRecorder>();
    // The body sits on Cart, which has no collider of its own; only the child Wheel can touch the
    // ground.
    AddBody(cart);
    Steps(50);
    EXPECT_EQ(Count("Cart.CollisionBegin:Ground"), 1);
    EXPECT_EQ(Count("Wheel.CollisionBegin:Ground"), 1);
    // Cart and Wheel share a position, so Cart comes to rest at the wheel's radius.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, IgnoredLayerPairsNeitherCollideNorReport) {
    SceneObject& ground = Ground();
    ground.SetLayer(8);
    ground.AddComponent<ContactRecorder>();
    SceneObject& ball = Sphere("Ball", {0, 1, 0}, 0.5f, 9);
    AddBody(ball);
    physics->IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since ignoring a pair must hold in both directions.
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(physics->LayerCollisionMask(9) & (1u << 8), 0u);
    // In 0.6 s the ball falls about 1.8 units, from 1 to roughly -0.8.
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, 0.f);  // fell through
    EXPECT_TRUE(journal.empty());
    physics->IgnoreLayerCollision(8, 9, false);
    // With radius 0.5 the ball overlaps the ground by 0.05, so contact does not depend on a
    // further fall.
    ball.GetTransform().SetPosition({0, 0.45f, 0});
    Steps(2);
    EXPECT_EQ(Count("Ground.CollisionBegin:Ball"), 1);
    // Moving the ball to a layer the ground ignores ends the contact.
    physics->IgnoreLayerCollision(8, 10);
    ball.SetLayer(10);
    Steps(1);
    EXPECT_EQ(Count("Ground.CollisionEnd:Ball"), 1);
}

TEST_F(ContactTest, EachColliderOfABodyCollidesByItsOwnLayer) {
    SceneObject& ground = Ground();
    ground.SetLayer(10);
    physics->IgnoreLayerCollision(8, 10);
    // A dumbbell: its left ball is on a layer the ground ignores.
    SceneObject& bell = world->CreateObject("Bell");
    bell.GetTransform().SetPosition({0, 1, 0});
    SceneObject& left = Sphere("Left", {-1, 1, 0}, 0.4f, 8);
    left.GetTransform().SetParent(&bell.GetTransform());
    left.AddComponent<ContactRecorder>();
    SceneObject& right = Sphere("Right", {1, 1, 0}, 0.4f, 9);
    right.GetTransform().SetParent(&bell.GetTransform());
    right.AddComponent<ContactRecorder>();
    AddBody(bell);
    Steps(40);
    // Only the right ball is held up, so the dumbbell tips and its left end sinks past the
    // ground's surface. This shows that the layer is read from each collider's object and not once
    // for the body.
    EXPECT_LT(left.GetTransform().Position().y, right.GetTransform().Position().y - 0.5f);
    EXPECT_EQ(Count("Left.CollisionBegin:Ground"), 0);
    EXPECT_EQ(Count("Right.CollisionBegin:Ground"), 1);
}

TEST_F(ContactTest, TwoBodiesSeeEachOthersVelocity) {
    SceneObject& a = Sphere("A", {-2, 5, 0}, 0.5f);
    a.AddComponent<ContactRecorder>();
    Body& ba = AddBody(a, 1.f);
    ba.SetUseGravity(false);
    ba.SetVelocity({4, 0, 0});
    SceneObject& b = Sphere("B", {2, 5, 0}, 0.5f);
    b.AddComponent<ContactRecorder>();
    Body& bb = AddBody(b, 1.f);
    bb.SetUseGravity(false);
    bb.SetVelocity({-4, 0, 0});
    // The surfaces start 3 units apart and close at 8 per second, so they meet after about 0.375
    // s, or 19 steps.
    Steps(40);
    auto& ra = *a.GetComponent<ContactRecorder>();
    ASSERT_EQ(ra.begins.size(), 1u);
    // Other minus own: -4 - 4 = -8. B sees the opposite sign.
    EXPECT_NEAR(ra.begins[0].relativeVelocity.x, -8.f, 1e-3);
    // Mass times change of velocity: 1 * (0 - 4) = -4.
    EXPECT_NEAR(ra.begins[0].impulse.x, -4.f, 0.1f);  // stops A (no bounce)
    EXPECT_EQ(ra.begins[0].body, &bb);
    EXPECT_NEAR(b.GetComponent<ContactRecorder>()->begins[0].relativeVelocity.x, 8.f, 1e-3);
}

// The first of two components on the ground takes the body off what hit it at once; the
// second still hears of the hit, without the body.
struct BodyRemover : Component {
    void OnCollisionBegin(const Collision& c) override {
        // Destroys the body while the begin calls for this hit are still being delivered, so the
        // next component must not be handed the old pointer.
        if (c.body) Owner().GetWorld().DestroyImmediate(c.body);
    }
};
struct BodyReader : Component {
    std::vector<float> massesSeen;  // -1: no body
    void OnCollisionBegin(const Collision& c) override { massesSeen.push_back(c.body ? c.body->Mass() : -1.f); }
};

TEST_F(ContactTest, AHitWhoseBodyAnEarlierHookRemovedComesWithoutIt) {
    SceneObject& ground = Ground();
    ground.AddComponent<BodyRemover>();
    // Added after the remover, as the test relies on hooks running in the order the components
    // were added.
    auto* reader = ground.AddComponent<BodyReader>();
    SceneObject& ball = Sphere("Ball", {0, 1, 0}, 0.5f);
    AddBody(ball, 2.f);
    Steps(30);
    EXPECT_EQ(ball.GetComponent<Body>(), nullptr);
    // One entry of -1 shows that the reader was called exactly once and without a body; a stale
    // one would have given the mass, 2.
    EXPECT_EQ(reader->massesSeen, (std::vector<float>{-1.f}));
}

}  // namespace
