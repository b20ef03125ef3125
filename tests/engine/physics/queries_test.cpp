/*
 * Rays, lines, swept shapes and overlap tests are run against a small fixed row of colliders, and
 * the hits are checked for order, distance, layer mask and trigger handling. The fixture builds
 * the row before each test, and the expected distances follow from its positions and sizes, so
 * moving one object changes numbers in many tests. Queries read the physics world's own copy of
 * the positions, which follows a moved transform only after a step or SyncTransforms. ClosestPoint
 * and Bounds on a collider follow its transform at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

// These are layer numbers, not masks; a query mask needs 1u shifted left by the number.
constexpr int kTerrain = 8, kCharacter = 9, kIgnoreRaycast = 2;
constexpr uint32_t kDefault = PhysicsWorld::kDefaultRaycastLayers;
constexpr QueryTriggerInteraction kCollide = QueryTriggerInteraction::Collide;
constexpr QueryTriggerInteraction kIgnore = QueryTriggerInteraction::Ignore;

// Along +z from (0, 1, 0): a trigger zone front at 4, a wall (Terrain) at 9.5, a post
// (Character) at 14.5 and a box on the Ignore Raycast layer at 19.5; ground below.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base SetUp must come first, because the helpers below need the world it prepares.
        PhysicsTest::SetUp();
        Ground();
        zone = &Sphere("Zone", {0, 1, 5}, 1.f);
        zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
        wall = &Box("Wall", {0, 1, 10}, {4, 2, 1}, kTerrain);
        post = &Sphere("Post", {0, 1, 15}, 0.5f, kCharacter);
        hidden = &Box("Hidden", {0, 1, 20}, {1, 1, 1}, kIgnoreRaycast);
    }
    // A hit without a collider gives "none", so a failed check prints a name instead of reading
    // through null.
    std::string NameOf(const RaycastHit& h) const { return h.collider ? h.collider->Name() : "none"; }

    SceneObject *zone = nullptr, *wall = nullptr, *post = nullptr, *hidden = nullptr;
};

// One row of the raycast table. When expected is nullptr, distance is not looked at.
struct RayCase {
    const char* name;
    Vec3 direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float distance;
};

TEST_F(QueryTest, RaycastFindsTheNearestAllowedCollider) {
    // The direction {0, 0, 5} still yields 14.5, so distances are in world units and not multiples
    // of the vector given. A zero direction finds nothing even with every layer allowed. The ray
    // of length 9 ends half a metre before the wall's face at 9.5.
    const RayCase cases[] = {
        {"trigger first", {0, 0, 1}, Scalar::Infinity, kDefault, kCollide, "Zone", 4.f},
        {"triggers left out", {0, 0, 1}, Scalar::Infinity, kDefault, kIgnore, "Wall", 9.5f},
        {"by default triggers count", {0, 0, 1}, Scalar::Infinity, kDefault, QueryTriggerInteraction::UseGlobal, "Zone", 4.f},
        {"mask skips the wall", {0, 0, 5}, Scalar::Infinity, kDefault & ~(1u << kTerrain), kIgnore, "Post", 14.5f},
        {"only the hidden layer", {0, 0, 1}, Scalar::Infinity, 1u << kIgnoreRaycast, kIgnore, "Hidden", 19.5f},
        {"default mask leaves Ignore Raycast out", {0, 0, 1}, Scalar::Infinity,
         kDefault & ~(1u << kTerrain) & ~(1u << kCharacter), kIgnore, nullptr, 0},
        {"too short", {0, 0, 1}, 9.f, kDefault, kIgnore, nullptr, 0},
        {"zero direction", {0, 0, 0}, Scalar::Infinity, Layers::kAll, kCollide, nullptr, 0},
        {"nothing behind", {0, 0, -1}, Scalar::Infinity, Layers::kAll, kCollide, nullptr, 0},
        {"down to the ground", {0, -1, 0}, 5.f, Layers::kAll, kCollide, "Ground", 1.f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = physics->Raycast({0, 1, 0}, c.direction, &hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr);
        // A miss has no hit to compare, and normalizing the zero direction below would give NaN.
        if (!found || !c.expected) continue;
        EXPECT_EQ(NameOf(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 1, 0) + glm::normalize(c.direction) * c.distance), 0.f, 1e-3);
    }
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, &hit, Scalar::Infinity, kDefault, kIgnore));
    // The normal points back towards the ray's origin.
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0.f, 1e-3);
    // The wall is a collider without a Body, so body is null while Object() still leads to the
    // wall.
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_EQ(hit.Object(), wall);
}

TEST_F(QueryTest, BufferedAndAllRaycastsAreSortedByDistance) {
    RaycastHit two[2];
    // Four colliders lie on this line and the buffer holds two. It must receive the two nearest,
    // not just the first two the search comes across.
    ASSERT_EQ(physics->RaycastNonAlloc({0, 1, 0}, {0, 0, 1}, two, Scalar::Infinity, Layers::kAll, kCollide), 2);
    EXPECT_EQ(NameOf(two[0]), "Zone");
    EXPECT_EQ(NameOf(two[1]), "Wall");

    RaycastHit many[8];
    int n = physics->RaycastNonAlloc({0, 1, 0}, {0, 0, 1}, many, Scalar::Infinity, Layers::kAll, kIgnore);
    // Room for eight but three hits: the trigger is left out, and kAll lets in the box on the
    // Ignore Raycast layer.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(NameOf(many[0]), "Wall");
    EXPECT_EQ(NameOf(many[1]), "Post");
    EXPECT_EQ(NameOf(many[2]), "Hidden");

    // From the far end the same colliders come in the other order.
    std::vector<RaycastHit> all = physics->RaycastAll({0, 1, 30}, {0, 0, -1}, Scalar::Infinity, Layers::kAll, kCollide);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(NameOf(all[0]), "Hidden");
    EXPECT_EQ(NameOf(all[3]), "Zone");
    // The strict comparison also rules out the same hit being listed twice.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

// The forms that fill a caller's list: the same hits as the returning forms, what the list
// held before gone, and nothing found leaves it empty.
TEST_F(QueryTest, QueriesIntoACallersListReplaceWhatItHeld) {
    // Distances are compared exactly, which works because both forms are given the same query and
    // should compute identical numbers.
    auto same = [](const std::vector<RaycastHit>& a, const std::vector<RaycastHit>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].collider != b[i].collider || a[i].distance != b[i].distance) return false;
        return true;
    };
    // Seven entries are more than the four hits expected, so old ones left at the end would show
    // in the size.
    std::vector<RaycastHit> hits(7);
    EXPECT_EQ(physics->RaycastAll({0, 1, 30}, {0, 0, -1}, hits, Scalar::Infinity, Layers::kAll, kCollide), 4);
    EXPECT_TRUE(same(hits, physics->RaycastAll({0, 1, 30}, {0, 0, -1}, Scalar::Infinity, Layers::kAll, kCollide)));
    EXPECT_EQ(physics->SphereCastAll({0, 1, 0}, 0.5f, {0, 0, 1}, hits, 30.f, Layers::kAll, kCollide), 4);
    EXPECT_TRUE(same(hits, physics->SphereCastAll({0, 1, 0}, 0.5f, {0, 0, 1}, 30.f, Layers::kAll, kCollide)));
    EXPECT_EQ(physics->RaycastAll({0, 1, 0}, {0, 1, 0}, hits), 0);
    EXPECT_TRUE(hits.empty()) << "a ray upwards into nothing";

    std::vector<Collider*> touching(3, nullptr);
    // The sphere's lowest point is 1.2 - 1.1 = 0.1, just above the ground, so the zone is its only
    // contact.
    ASSERT_EQ(physics->OverlapSphere({0, 1.2f, 5}, 1.1f, touching, Layers::kAll, kCollide), 1);
    EXPECT_EQ(touching[0]->Name(), "Zone");
    // A negative radius counts as finding nothing, and the list is still cleared.
    EXPECT_EQ(physics->OverlapSphere({0, 1.2f, 5}, -1.f, touching), 0);
    EXPECT_TRUE(touching.empty());
}

TEST_F(QueryTest, LinecastTellsWhetherSomethingIsInBetween) {
    RaycastHit hit;
    // The line ends at z = 9, half a metre short of the wall's face; the one below, to z = 12,
    // crosses it.
    EXPECT_FALSE(physics->Linecast({0, 1, 0}, {0, 1, 9}, &hit, kDefault, kIgnore));
    EXPECT_TRUE(physics->Linecast({0, 1, 0}, {0, 1, 12}, &hit, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Wall");
    // Two equal points give no direction, so nothing is hit even though a default mask is used.
    EXPECT_FALSE(physics->Linecast({0, 1, 0}, {0, 1, 0}, &hit));
    // A ray that starts inside a collider does not see it.
    ASSERT_TRUE(physics->Raycast({0, 1, 10}, {0, 0, 1}, &hit, Scalar::Infinity, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Post");
}

// A gun held inside its holder's own collider shoots out of it whichever way it points: from
// off-centre points in a box and a capsule, rays in a fan of directions never see the collider
// they start in (some of these directions reported it at distance 0 before).
TEST_F(QueryTest, ARayStartingInsideAColliderNeverSeesItWhicheverWayItPoints) {
    SceneObject& body = world->CreateObject("Body");
    body.GetTransform().SetPosition({-10, 1, 0});
    auto* capsule = body.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    Steps(1);
    // The first two points lie inside the wall, the second close to an edge. The other two lie
    // inside the capsule: one off its axis, one in the rounded top, which is centred at y = 1.6.
    const Vec3 starts[] = {{0.25f, 1.f, 10.f}, {1.9f, 1.8f, 9.6f}, {-10.2f, 1.f, 0.1f}, {-10.f, 1.7f, 0.f}};
    for (const Vec3& from : starts)
        for (int i = 0; i < 64; ++i) {
            // The angle grows by 0.61 radians a turn, so 64 rays go round about six times without
            // repeating a direction, while the tilt cycles through seven values from -0.15 to
            // 0.15.
            const float a = float(i) * 0.61f, b = float(i % 7 - 3) * 0.05f;
            const Vec3 dir(std::sin(a), b, std::cos(a));
            RaycastHit hit;
            // A ray may hit nothing within 3 m, which is fine; only a hit on the collider it
            // started in is wrong.
            if (physics->Raycast(from, dir, &hit, 3.f, Layers::kAll, kIgnore)) {
                // The capsule stands at x = -10 and the wall around x = 0, so the starting x tells
                // which collider must not be reported.
                EXPECT_NE(NameOf(hit), from.x < -5.f ? "Body" : "Wall") << "from " << from.x << "," << from.z << " dir " << i;
                EXPECT_GT(hit.distance, 0.f);
            }
        }
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(physics->SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, &hit, Scalar::Infinity, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Wall");
    // The distance is how far the sphere's centre travels, 9.5 - 0.5 = 9, while the point lies on
    // the wall's surface at 9.5.
    EXPECT_NEAR(hit.distance, 9.f, 1e-2);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-2);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0.f, 1e-2);
    // A sphere that starts inside the wall does not report it.
    ASSERT_TRUE(physics->SphereCast({0, 1, 9.8f}, 0.5f, {0, 0, 1}, &hit, Scalar::Infinity, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Post");
    // The post's face is at 14.5, so the centre stops at 14 and has travelled 4.2 from its start
    // at 9.8.
    EXPECT_NEAR(hit.distance, 14.f - 9.8f, 1e-2);
    std::vector<RaycastHit> all = physics->SphereCastAll({0, 1, 0}, 0.5f, {0, 0, 1}, 30.f, Layers::kAll, kCollide);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(NameOf(all[0]), "Zone");
    EXPECT_EQ(NameOf(all[1]), "Wall");
    RaycastHit one[1];
    // With triggers ignored and one slot, the nearest solid collider must fill it.
    EXPECT_EQ(physics->SphereCastNonAlloc({0, 1, 0}, 0.5f, {0, 0, 1}, one, 30.f, Layers::kAll, kIgnore), 1);
    EXPECT_EQ(NameOf(one[0]), "Wall");
    // As with rays, a zero direction finds nothing.
    EXPECT_FALSE(physics->SphereCast({0, 1, 0}, 0.5f, {0, 0, 0}, &hit));
}

TEST_F(QueryTest, OverlapsCollectEveryTouchingColliderOnce) {
    // The names are sorted because these checks are about which colliders are found, not in which
    // order. The sort also brings a collider reported twice next to itself, where it fails the
    // comparison.
    auto names = [&](std::vector<Collider*> cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(physics->OverlapSphere({0, 1.2f, 5}, 1.1f, Layers::kAll, kCollide)), Names{"Zone"});
    EXPECT_EQ(names(physics->OverlapSphere({0, 1.2f, 5}, 1.1f, Layers::kAll, kIgnore)), Names{});
    // This sphere reaches down to y = -0.1, just into the ground.
    EXPECT_EQ(names(physics->OverlapSphere({0, 1, 0}, 1.1f)), Names{"Ground"});
    // A long thin box along x misses; turned a quarter about y it reaches wall and post.
    EXPECT_EQ(names(physics->OverlapBox({0, 1, 12.5f}, {3, 0.1f, 0.1f})), Names{});
    // The size is given as half extents: turned, the box covers z from 9.5 to 15.5 and meets both
    // wall and post. Read as full sizes it would cover only 11 to 14 and touch neither.
    EXPECT_EQ(names(physics->OverlapBox({0, 1, 12.5f}, {3, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0))),
              (Names{"Post", "Wall"}));
    EXPECT_EQ(names(physics->OverlapCapsule({0, 1, 9}, {0, 1, 21}, 0.2f, ~(1u << kCharacter))),
              (Names{"Hidden", "Wall"}));
    Collider* buffer[1];
    // The capsule runs through the wall and the post, but the returned count is the number
    // written, so it stops at the buffer's size.
    EXPECT_EQ(physics->OverlapCapsuleNonAlloc({0, 1, 9}, {0, 1, 21}, 0.2f, buffer), 1);
    EXPECT_EQ(physics->OverlapSphereNonAlloc({0, 1, 10}, 0.2f, buffer), 1);
    EXPECT_EQ(buffer[0]->Name(), "Wall");
    EXPECT_TRUE(physics->CheckSphere({0, 1, 10}, 0.1f));
    EXPECT_FALSE(physics->CheckSphere({0, 5, 0}, 1.f));
    EXPECT_TRUE(physics->CheckBox({0, 1, 15}, Vec3(0.2f)));
    // The capsule starts at the post's centre, but the mask leaves out the post's layer.
    EXPECT_FALSE(physics->CheckCapsule({0, 1, 15}, {0, 1, 16}, 0.2f, ~(1u << kCharacter)));
}

TEST_F(QueryTest, BodiesAreHitThroughTheColliderTheRayMeets) {
    // The car has no collider of its own. Its two children carry the boxes and the body is added
    // to the parent, so a hit names the child as the object and the car as the body and transform.
    SceneObject& car = world->CreateObject("Car");
    car.GetTransform().SetPosition({10, 1, 0});
    SceneObject& front = world->CreateObject("Front");
    // With false as the second argument the child need not keep its world position; the local
    // position is set right after.
    front.GetTransform().SetParent(&car.GetTransform(), false);
    front.GetTransform().SetLocalPosition({0, 0, 2});
    front.AddComponent<BoxCollider>();
    SceneObject& back = world->CreateObject("Back");
    back.GetTransform().SetParent(&car.GetTransform(), false);
    back.GetTransform().SetLocalPosition({0, 0, -2});
    back.AddComponent<BoxCollider>();
    Body& body = AddBody(car);
    body.SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({10, 1, -10}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.Object(), &back);
    EXPECT_EQ(hit.body, &body);
    EXPECT_EQ(hit.GetTransform(), &car.GetTransform());
    ASSERT_TRUE(physics->Raycast({10, 1, 10}, {0, 0, -1}, &hit));
    EXPECT_EQ(hit.Object(), &front);
    // The front box is centred at z = 2 with a half size of 0.5, so from z = 10 the ray travels
    // 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
}

TEST_F(QueryTest, TriangleMeshesAreHitFromTheirFrontOnly) {
    SceneObject& roof = world->CreateObject("Roof");
    roof.GetTransform().SetPosition({30, 3, 0});
    // Two triangles share the edge between vertices 1 and 2 and form a 2 by 2 square. The order of
    // the indices decides which side is the front: here both face up, and swapping two indices in
    // one would turn it over.
    roof.AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3});
    RaycastHit hit;
    // The ray comes down on the diagonal that the triangles share, so a gap along that edge would
    // show as a miss.
    ASSERT_TRUE(physics->Raycast({30, 10, 0}, {0, -1, 0}, &hit, 20.f));
    EXPECT_EQ(hit.Object(), &roof);
    EXPECT_NEAR(hit.distance, 7.f, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4);
    // From below the ray meets the back of both triangles and passes through.
    ASSERT_TRUE(physics->Raycast({30, 1, 0}, {0, 1, 0}, &hit, 20.f) == false);
}

TEST_F(QueryTest, ClosestPointsAndBounds) {
    auto& wallBox = *wall->GetComponent<BoxCollider>();
    EXPECT_NEAR(glm::distance(wallBox.ClosestPoint({0, 1, 0}), Vec3(0, 1, 9.5f)), 0.f, 1e-5);
    // A point inside the box is its own closest point, returned unchanged rather than moved to the
    // surface, hence the exact comparison.
    EXPECT_EQ(wallBox.ClosestPoint({0.5f, 1, 10}), Vec3(0.5f, 1, 10));  // inside
    EXPECT_NEAR(glm::distance(Physics::ClosestPoint({0, 1, 0}, *post->GetComponent<SphereCollider>()),
                              Vec3(0, 1, 14.5f)), 0.f, 1e-5);
    Bounds b = wallBox.Bounds();
    EXPECT_EQ(b.min(), Vec3(-2, 0, 9.5f));
    EXPECT_EQ(b.max(), Vec3(2, 2, 10.5f));
    // A turned and scaled box.
    wall->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    wall->GetTransform().SetLocalScale({1, 1, 2});
    // The quarter turn lays the box's 4 m width along z, giving an extent of 2, and its depth of 1
    // doubled by the scale along x, giving 1. No sync is needed before reading this.
    b = wallBox.Bounds();
    EXPECT_NEAR(b.extents.x, 1.f, 1e-4);
    EXPECT_NEAR(b.extents.z, 2.f, 1e-4);
    EXPECT_NEAR(wallBox.ClosestPoint({-5, 1, 10}).x, -1.f, 1e-4);

    SceneObject& pill = world->CreateObject("Pill");
    auto* capsule = pill.AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleDirection::X);
    // The height is the whole length including the rounded ends, so the capsule reaches x = 2 and
    // its straight part ends at 1.5. The point above x = 1 is therefore nearest to the side, 0.5
    // above the axis.
    capsule->SetHeight(4.f);
    capsule->SetRadius(0.5f);
    pill.GetTransform().SetPosition({0, 5, 0});
    EXPECT_NEAR(glm::distance(capsule->ClosestPoint({10, 5, 0}), Vec3(2, 5, 0)), 0.f, 1e-5);
    EXPECT_NEAR(glm::distance(capsule->ClosestPoint({1, 8, 0}), Vec3(1, 5.5f, 0)), 0.f, 1e-5);
    EXPECT_EQ(capsule->Bounds().size(), Vec3(4, 1, 1));

    SceneObject& gem = world->CreateObject("Gem");
    auto* hull = gem.AddComponent<MeshCollider>();
    // Only the eight corners of a cube are given and no triangles, so the solid shape comes from
    // the convex hull of the points.
    hull->SetMesh({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}, {});
    hull->SetConvex(true);
    gem.GetTransform().SetPosition({0, 20, 0});
    EXPECT_NEAR(glm::distance(hull->ClosestPoint({5, 20, 0}), Vec3(1, 20, 0)), 0.f, 1e-3);
    EXPECT_EQ(hull->ClosestPoint({0.2f, 20, 0}), Vec3(0.2f, 20, 0));
}

TEST_F(QueryTest, QueriesSeeMovedObjectsAfterTheStepOrASync) {
    wall->GetTransform().SetPosition({0, 1, 50});
    RaycastHit hit;
    // The 30 m ray still meets the wall at its old place. After the sync the wall is at 50, out of
    // reach, and the post is next in line.
    ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, &hit, 30.f, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Wall");  // not taken in yet
    physics->SyncTransforms();
    ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, &hit, 30.f, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Post");
    // Switching an object off takes effect without a sync, unlike moving it.
    zone->SetActive(false);
    EXPECT_FALSE(physics->CheckSphere({0, 1, 5}, 0.5f, Layers::kAll, kCollide));
    // A new layer counts at once.
    post->SetLayer(kTerrain);
    // Two masks are tried on the same sphere: the post must be gone from its old layer as well as
    // present on the new one.
    EXPECT_FALSE(physics->CheckSphere({0, 1, 15}, 0.6f, 1u << kCharacter));
    EXPECT_TRUE(physics->CheckSphere({0, 1, 15}, 0.6f, 1u << kTerrain));
}

TEST_F(QueryTest, FreeFunctionsUseTheCurrentWorld) {
    RaycastHit hit;
    // No world is passed here, so the call has to find the fixture's world by itself and give the
    // same answer as the member function.
    EXPECT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), &hit, Scalar::Infinity, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 10}, 0.1f).size(), 1u);
}

}  // namespace
