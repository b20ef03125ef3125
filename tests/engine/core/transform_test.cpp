#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using TransformTest = testing_support::WorldTest;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ParentingKeepsOrReplacesWorldPose) {
    Transform& parent = world->CreateObject("P").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = world->CreateObject("Kept").GetTransform();
    kept.SetPosition({10, 0, 2});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 2});
    ExpectNear(kept.LocalPosition(), {-1, 0, 0});  // 2 units along world Z = -1 along local X at scale 2
    ExpectNear(kept.LossyScale(), {1, 1, 1});

    Transform& local = world->CreateObject("Local").GetTransform();
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.Position(), {12, 0, 0});  // parent's forward is world +X
    ExpectNear(local.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(local.Position()), {0, 0, 1});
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
    EXPECT_EQ(root.FindChild("A/Leaf"), nullptr);
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_EQ(world->Find("Root/B/Leaf"), &leaf.Owner());
    leaf.SetParent(nullptr);
    EXPECT_EQ(world->Find("Leaf"), &leaf.Owner());
    // A parent can't become a child of its own child.
    root.SetParent(&a);
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform& t = world->CreateObject("T").GetTransform();
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectNear(t.Forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    t.SetRotation(Quaternion::Identity);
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
    EXPECT_TRUE(child.ActiveSelf());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

}  // namespace
