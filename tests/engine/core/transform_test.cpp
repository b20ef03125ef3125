/*
 * Checks parent links, world and local poses, sibling order, active state and change notices of
 * transforms, using objects created in a test world. The first group sets poses and links, then
 * compares what it reads back with values worked out by hand. The second group shares a chain of
 * top, middle and child plus a separate object, and compares cached world poses with a matrix
 * rebuilt from local poses. A recorder watches the child there and counts its notices. After one
 * notice a watcher hears of no further move until it calls TakeMove, so the expected counts depend
 * on where the tests place that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using TransformTest = testing_support::WorldTest;

// Uses an absolute tolerance per axis, because turning by quaternions and matrices leaves small
// rounding errors that an exact comparison would reject.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ParentingKeepsOrReplacesWorldPose) {
    Transform& parent = world->CreateObject("P").GetTransform();
    // With this pose a local point is doubled, turned and then shifted by 10 along X. The 90
    // degree turn sends local +Z to world +X and local +X to world -Z, and the expected numbers
    // below rest on that.
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = world->CreateObject("Kept").GetTransform();
    kept.SetPosition({10, 0, 2});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 2});
    ExpectNear(kept.LocalPosition(), {-1, 0, 0});  // 2 units along world Z = -1 along local X at scale 2
    // The world size stays 1 under a parent of scale 2, so the child's own scale must have become
    // 0.5.
    ExpectNear(kept.LossyScale(), {1, 1, 1});

    Transform& local = world->CreateObject("Local").GetTransform();
    local.SetLocalPosition({0, 0, 1});
    // Passing false leaves the local numbers alone, so the object jumps in the world: (0, 0, 1)
    // doubles to 2, turns to +X and lands at 10 + 2 = 12.
    local.SetParent(&parent, false);
    ExpectNear(local.Position(), {12, 0, 0});  // parent's forward is world +X
    ExpectNear(local.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(local.Position()), {0, 0, 1});
    // A direction is only turned and keeps its length of 1, while the vector on the next line is
    // scaled too and comes out with length 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(TransformTest, ChildrenByNamePathAndSiblingIndex) {
    Transform& root = world->CreateObject("Root").GetTransform();
    Transform& a = world->CreateObject("A").GetTransform();
    Transform& b = world->CreateObject("B").GetTransform();
    Transform& leaf = world->CreateObject("Leaf").GetTransform();
    a.SetParent(&root);
    b.SetParent(&root);
    leaf.SetParent(&b);
    EXPECT_EQ(root.FindChild("B/Leaf"), &leaf);
    // The path is followed step by step from root. Leaf exists, but under B, so asking for it
    // under A gives null and not a match found elsewhere.
    EXPECT_EQ(root.FindChild("A/Leaf"), nullptr);
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_EQ(world->Find("Root/B/Leaf"), &leaf.Owner());
    leaf.SetParent(nullptr);
    // Once detached, Leaf is a root itself, so the search from the world finds it by its bare
    // name.
    EXPECT_EQ(world->Find("Leaf"), &leaf.Owner());
    // A parent can't become a child of its own child.
    root.SetParent(&a);
    // The refused call leaves the old link in place, so root is still without a parent and no
    // cycle forms.
    EXPECT_EQ(root.Parent(), nullptr);
}

// A scene's roots keep their order however roots leave it (destroyed at once or at the end of
// the frame, parented, moved to another scene, made templates) and new ones join at the end.
TEST_F(TransformTest, SceneRootsKeepTheirOrderAsRootsLeaveAndJoin) {
    Scene& scene = world->ActiveScene();
    Scene& other = world->CreateScene("Other");
    std::vector<SceneObject*> r;
    for (int i = 0; i < 8; ++i) r.push_back(&world->CreateObject("R" + std::to_string(i), &scene));
    auto names = [&] {
        std::vector<std::string> out;
        for (SceneObject* o : scene.Roots()) out.push_back(o->Name());
        return out;
    };
    world->DestroyImmediate(r[1]);
    r[2]->GetTransform().SetParent(&r[3]->GetTransform());
    world->MoveToScene(*r[4], other);
    world->Destroy(r[7]);
    // R1, R2 and R4 have left, while R7 is only marked for destruction. The list is R0, R3, R5,
    // R6, R7 at this point, which puts R6 at 3.
    EXPECT_EQ(r[6]->GetTransform().SiblingIndex(), 3);
    // Running a frame completes the delayed destruction of R7, so it is gone before the next roots
    // join.
    Frames(1);
    world->ConvertToTemplate(*r[5]);
    world->CreateObject("Late", &scene);
    r[2]->GetTransform().SetParent(nullptr);
    // R2 was a root before, yet it comes back behind Late: a returning root joins at the end and
    // does not regain its old place.
    EXPECT_EQ(names(), (std::vector<std::string>{"R0", "R3", "R6", "Late", "R2"}));
    EXPECT_EQ(r[6]->GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(r[2]->GetTransform().SiblingIndex(), 4);
    EXPECT_EQ(other.Roots().size(), 1u);
    // Emptied from the end, then from the front.
    for (SceneObject* o : std::vector<SceneObject*>(scene.Roots().rbegin(), scene.Roots().rend()))
        world->DestroyImmediate(o);
    EXPECT_TRUE(scene.Roots().empty());
    // A list that has been emptied must still accept a new root.
    world->CreateObject("Again", &scene);
    EXPECT_EQ(names(), (std::vector<std::string>{"Again"}));
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform& t = world->CreateObject("T").GetTransform();
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectNear(t.Forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    t.SetRotation(Quaternion::Identity);
    // A turn of +90 degrees about Y carries +X to -Z, the same sense of rotation as in the
    // parenting test above.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
    SceneObject& off = world->CreateObject("Off");
    off.SetActive(false);
    SceneObject& child = world->CreateObject("C");
    EXPECT_TRUE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent. That is why detaching it is enough to make
    // it active again, with no call to SetActive.
    EXPECT_TRUE(child.ActiveSelf());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

}  // namespace

namespace {

// World pose composed from the local poses, as the cache must give it.
glm::mat4 Composed(const Transform& t) {
    // The factors apply from right to left: scale, then rotation, then translation. Only local
    // getters are read, so a stale world cache can't slip into the expected value.
    glm::mat4 local = glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.f), t.LocalScale());
    // Recursion climbs to the root, whose local pose is already its world pose, and multiplies
    // each parent on the left.
    return t.Parent() ? Composed(*t.Parent()) * local : local;
}

// Only stores what it is told and never calls TakeMove itself, so each test decides when a move
// counts as taken. Repeated notices are kept as separate entries, which lets Count expose
// duplicates.
struct WatchRecorder final : TransformWatcher {
    std::vector<Transform*> moved, relayered;
    void TransformMoved(Transform& t) override { moved.push_back(&t); }
    void LayerChanged(Transform& t) override { relayered.push_back(&t); }
    int Count(const std::vector<Transform*>& list, const Transform& t) const {
        return int(std::count(list.begin(), list.end(), &t));
    }
};

// Grandparent, parent and child with a watched child: every change above it is seen in its
// cached pose (after it was read) and told once until taken.
struct TransformCacheTest : TransformTest {
    void SetUp() override {
        TransformTest::SetUp();
        top = &world->CreateObject("Top").GetTransform();
        middle = &world->CreateObject("Middle").GetTransform();
        child = &world->CreateObject("Child").GetTransform();
        other = &world->CreateObject("Other").GetTransform();
        middle->SetParent(top, false);
        child->SetParent(middle, false);
        top->SetPosition({1, 2, 3});
        middle->SetLocalPosition({0, 1, 0});
        middle->SetLocalRotation(Quaternion::Euler(0, 30, 0));
        child->SetLocalPosition({2, 0, 0});
        other->SetPosition({-5, 0, 0});
        // The scale of 2 makes a switch to this parent change the child's size as well as its
        // place when the local pose is kept.
        other->SetLocalScale({2, 2, 2});
        // Watching starts last, so the moves made during setup aren't recorded and each test
        // begins with a count of zero.
        child->Watch(recorder);
    }
    Transform *top = nullptr, *middle = nullptr, *child = nullptr, *other = nullptr;
    WatchRecorder recorder;
};

// One way of changing the child's world pose or its place in the chain. The test runs it three
// times on the same objects, so it must do something each time. A plain function pointer holds it,
// so the lambdas can't capture and get the transforms as arguments.
struct CacheCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    void (*change)(Transform& top, Transform& middle, Transform& child, Transform& other);
};

class TransformChangeTest : public TransformCacheTest, public testing::WithParamInterface<CacheCase> {};

TEST_P(TransformChangeTest, TheCachedPoseFollowsAndTheWatcherIsToldOnce) {
    (void)child->Position();  // the cache is filled
    GetParam().change(*top, *middle, *child, *other);
    GetParam().change(*top, *middle, *child, *other);  // twice: still one notice
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 1);
    // The notice was delivered but not taken, so the move is still pending for this watcher.
    EXPECT_TRUE(child->MovePending(recorder));
    glm::mat4 expected = Composed(*child);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(child->WorldMatrix()[i][j], expected[i][j], 1e-4f);
    // glm stores matrices by column, so index 3 is the translation column, and the conversion to
    // vec3 drops its fourth component.
    ExpectNear(child->Position(), glm::vec3(expected[3]));
    ExpectNear(child->LossyScale(), child->Parent() ? child->Parent()->LossyScale() * child->LocalScale()
                                                    : child->LocalScale());
    child->TakeMove(recorder);
    GetParam().change(*top, *middle, *child, *other);
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 2);  // told again once taken
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    testing::Values(
        CacheCase{"OwnPosition", [](Transform&, Transform&, Transform& c, Transform&) { c.Translate({0, 1, 0}); }},
        CacheCase{"OwnPositionAndRotation",
                  [](Transform&, Transform&, Transform& c, Transform&) {
                      // Reads the world position between the two changes. The count must stay at 1
                      // even so: reading a pose refreshes it but doesn't take the move.
                      c.SetPositionAndRotation(c.Position() + glm::vec3(1, 0, 0), Quaternion::Euler(10, 0, 0));
                  }},
        CacheCase{"ParentRotation",
                  [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate({0, 15, 0}); }},
        CacheCase{"GrandparentPosition",
                  [](Transform& t, Transform&, Transform&, Transform&) { t.Translate({0, 0, 2}, true); }},
        CacheCase{"GrandparentScale",
                  [](Transform& t, Transform&, Transform&, Transform&) {
                      // Multiplying gives 1.5, 2.25 and then 3.375, so no run repeats the value
                      // already set.
                      t.SetLocalScale(t.LocalScale() * 1.5f);
                  }},
        CacheCase{"NewParentKeepingWorldPose",
                  [](Transform&, Transform& m, Transform& c, Transform& o) {
                      // Swaps between the two parents: to other, back to middle, then to other
                      // again. The world pose is kept, yet a notice is expected for the new link.
                      c.SetParent(c.Parent() == &m ? &o : &m, true);
                  }},
        CacheCase{"NewParentKeepingLocalPose",
                  [](Transform&, Transform& m, Transform& c, Transform& o) {
                      c.SetParent(c.Parent() == &m ? &o : &m, false);
                  }},
        CacheCase{"ParentDetached",
                  [](Transform& t, Transform& m, Transform&, Transform&) {
                      // Detaches the middle, attaches it again, then detaches it once more. The
                      // child's own link never changes; it is told because of what happens above
                      // it.
                      m.SetParent(m.Parent() ? nullptr : &t, false);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformCacheTest, AParentMovedUnreadStillMovesWhatIsBelow) {
    // The middle is moved twice without anyone reading in between; the child, read once in
    // between, must still follow the second move.
    middle->Translate({1, 0, 0}, true);
    child->TakeMove(recorder);
    // The first notice has been taken, so this move must bring a second one. An update that
    // stopped at the middle because its pose was already out of date would miss the child here.
    middle->Translate({1, 0, 0}, true);
    ExpectNear(child->Position(), glm::vec3(Composed(*child)[3]));
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 2);
}

TEST_F(TransformCacheTest, WatchingIsCountedAndLayersAreTold) {
    child->Watch(recorder);  // a second interest of the same watcher
    // The watch from setup plus the one above make two, so one Unwatch leaves the recorder
    // watching and the layer change below still reaches it.
    child->Unwatch(recorder);
    child->Owner().SetLayer(4);
    child->Owner().SetLayer(4);  // no change: not told
    EXPECT_EQ(recorder.Count(recorder.relayered, *child), 1);
    // The count now drops to zero, and neither the move nor the layer change that follows may add
    // an entry.
    child->Unwatch(recorder);
    EXPECT_FALSE(child->Watched(recorder));
    top->Translate({1, 0, 0});
    child->Owner().SetLayer(5);
    EXPECT_TRUE(recorder.moved.empty());
    EXPECT_EQ(recorder.Count(recorder.relayered, *child), 1);
}

// Two watchers of one transform: each is told of a move once until it takes it, whatever the
// other does, and both hear of layer changes; one leaving leaves the other watching.
TEST_F(TransformCacheTest, SeveralWatchersEachTakeTheirOwnMoves) {
    WatchRecorder second;
    child->Watch(second);
    middle->Translate({1, 0, 0});
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 1);
    EXPECT_EQ(second.Count(second.moved, *child), 1);
    child->TakeMove(recorder);
    EXPECT_FALSE(child->MovePending(recorder));
    EXPECT_TRUE(child->MovePending(second));
    // The second watcher still has the earlier move pending, so its count stays at 1 while the
    // recorder goes to 2.
    top->Translate({0, 1, 0});  // only the one that took its move is told again
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 2);
    EXPECT_EQ(second.Count(second.moved, *child), 1);
    ExpectNear(child->Position(), glm::vec3(Composed(*child)[3]));
    child->TakeMove(second);
    child->Owner().SetLayer(6);
    EXPECT_EQ(recorder.Count(recorder.relayered, *child), 1);
    EXPECT_EQ(second.Count(second.relayered, *child), 1);
    child->Unwatch(recorder);
    // Nothing has moved since this watcher last took a move. Taking again with nothing pending
    // must not stop the next notice.
    child->TakeMove(second);
    middle->Rotate({0, 10, 0});
    EXPECT_EQ(recorder.Count(recorder.moved, *child), 2);
    EXPECT_EQ(second.Count(second.moved, *child), 2);
    // This recorder is local to the test while the child outlives the test body, so it must stop
    // watching before it goes out of scope.
    child->Unwatch(second);
}

}  // namespace
