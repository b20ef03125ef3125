/*
 * Checks that the camera root, an object named "GameCamera", is found or made on request, and that
 * a service asked for by type is looked up below that root before a child is made for it. Identity
 * is compared by address, so a second copy would fail even if it looked the same.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/camera/CameraInstance.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// An empty type of its own, so a search by type can match nothing but what a test placed.
struct Service : Component {};

class CameraRootTest : public testing_support::WorldTest {};

TEST_F(CameraRootTest, RootIsMadeOnceAndCached) {
    SceneObject& root = CameraInstance::GetCameraRoot();
    EXPECT_EQ(root.Name(), "GameCamera");
    EXPECT_EQ(&CameraInstance::GetCameraRoot(), &root);
    EXPECT_EQ(world->Find("GameCamera"), &root);
}

TEST_F(CameraRootTest, AnExistingRootInTheSceneIsAdopted) {
    SceneObject& existing = world->CreateObject("GameCamera");
    EXPECT_EQ(&CameraInstance::GetCameraRoot(), &existing);
}

TEST_F(CameraRootTest, CreateInstanceReusesAServiceAnywhereUnderTheRoot) {
    SceneObject& root = CameraInstance::GetCameraRoot();
    SceneObject& holder = world->CreateObject("Holder");
    holder.GetTransform().SetParent(&root.GetTransform());
    SceneObject& deeper = world->CreateObject("Deeper");
    deeper.GetTransform().SetParent(&holder.GetTransform());
    Service* placed = deeper.AddComponent<Service>();

    EXPECT_EQ(&CameraInstance::CreateInstance<Service>("Service"), placed);
    // The one child is "Holder"; a second would mean that a new service object was made beside the
    // placed one.
    EXPECT_EQ(root.GetTransform().ChildCount(), 1);
}

TEST_F(CameraRootTest, CreateInstanceMakesANamedChildOnce) {
    Service& made = CameraInstance::CreateInstance<Service>("CameraInput");
    EXPECT_EQ(made.Owner().Name(), "CameraInput");
    EXPECT_EQ(made.Owner().GetTransform().Parent(), &CameraInstance::GetCameraRoot().GetTransform());
    EXPECT_EQ(&CameraInstance::CreateInstance<Service>("CameraInput"), &made);
    EXPECT_EQ(CameraInstance::GetCameraRoot().GetTransform().ChildCount(), 1);
}

TEST_F(CameraRootTest, ADestroyedRootIsReplaced) {
    SceneObject* first = &CameraInstance::GetCameraRoot();
    world->Destroy(first);
    Frames(1);
    SceneObject& second = CameraInstance::GetCameraRoot();
    EXPECT_EQ(second.Name(), "GameCamera");
    // The old and new addresses are not compared, since a new object may reuse the memory of a
    // destroyed one.
    EXPECT_EQ(world->Find("GameCamera"), &second);
}

}  // namespace
