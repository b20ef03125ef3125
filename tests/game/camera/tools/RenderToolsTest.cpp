/*
 * Checks the drawing and mesh helpers of the camera tools. DebugDraw keeps a fixed set of slots,
 * each with a sphere object and a timer in frames; a sphere is hidden when its time is up and
 * handed out again later. The other tests read generated ring meshes, the switching and averaging
 * of renderers below an object, and the near-plane points computed from a camera. Results are read
 * from the scene objects themselves, without looking at rendered pixels.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "game/camera/CameraInstance.h"
#include "game/camera/tools/Compatibility.h"
#include "game/camera/tools/Debug.h"
#include "game/camera/tools/DebugDraw.h"
#include "game/camera/Math.h"
#include "game/camera/tools/RingPrimitive.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

using game::DebugDraw;

class DebugDrawTest : public testing_support::WorldTest {
protected:
    // Enabled is static and outlives a test, and one test below turns it off, so it is set again
    // here. The base runs first because the instance lives in a scene.
    void SetUp() override {
        WorldTest::SetUp();
        DebugDraw::Enabled = true;
        draw = &DebugDraw::Instance();
    }
    // A slot may have no object yet, which counts as not visible.
    int Visible() const {
        int n = 0;
        for (const auto& slot : draw->Slots())
            if (slot.obj && slot.obj->ActiveSelf()) ++n;
        return n;
    }
    DebugDraw* draw = nullptr;
};

TEST_F(DebugDrawTest, LivesUnderTheCameraRoot) {
    EXPECT_EQ(draw->Owner().Name(), "DebugDraw");
    EXPECT_EQ(draw->Owner().GetTransform().Parent(), &CameraInstance::GetCameraRoot().GetTransform());
    EXPECT_EQ(&DebugDraw::Instance(), draw);
}

TEST_F(DebugDrawTest, SphereShowsForItsFramesThenIsReused) {
    draw->Sphere({1, 2, 3}, 0.5f, Color::white, 2);
    ASSERT_EQ(Visible(), 1);
    SceneObject* sphere = nullptr;
    // With one sphere drawn, the one filled slot is the sphere. The pointer is kept to prove later
    // that the same object is reused.
    for (const auto& slot : draw->Slots())
        if (slot.obj) sphere = slot.obj.Get();
    EXPECT_EQ(sphere->GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(sphere->GetTransform().LocalScale(), Vec3(0.5f));
    EXPECT_EQ(sphere->GetComponent<MeshRenderer>()->SharedMaterial()->Shader(), "VertexLit");
    // Three frames outlast the lifetime of 2. The object is hidden and not destroyed, so the
    // pointer can still be used below.
    Frames(3);
    EXPECT_EQ(Visible(), 0);
    draw->Sphere({0, 0, 0}, 1, Color::black, 5);
    EXPECT_EQ(Visible(), 1);
    EXPECT_EQ(sphere->GetTransform().Position(), Vec3(0.0f));  // the hidden sphere came back
}

TEST_F(DebugDrawTest, WithEverySlotBusyTheSmallestTimerMoves) {
    // The lifetimes fall from 100 for the first sphere to 81 for the one at x = 19. No frame runs
    // in between, so these values still hold when the extra sphere is drawn.
    for (int i = 0; i < DebugDraw::kSlots; ++i) draw->Sphere({float(i), 0, 0}, 1, Color::white, 100 - i);
    ASSERT_EQ(Visible(), DebugDraw::kSlots);
    draw->Sphere({0, 50, 0}, 1, Color::white, 7);
    EXPECT_EQ(Visible(), DebugDraw::kSlots);
    int moved = 0;
    for (const auto& slot : draw->Slots()) {
        if (slot.obj->GetTransform().Position() == Vec3(0, 50, 0)) {
            ++moved;
            // The slot takes the new lifetime of 7 as it is; the 81 frames it had left are
            // dropped.
            EXPECT_EQ(slot.timer, 7);
        }
        EXPECT_NE(slot.obj->GetTransform().Position(), Vec3(19, 0, 0));  // it had 81 frames left, the fewest
    }
    EXPECT_EQ(moved, 1);
}

TEST_F(DebugDrawTest, DisablingHidesAllAndEnablingShowsThemAgain) {
    draw->Sphere({0, 0, 0}, 1, Color::white, 100);
    // The flag takes effect during a frame, by hiding the common root. The slots keep their
    // objects, so the sphere with 100 frames is there again when the root comes back.
    DebugDraw::Enabled = false;
    Frames(1);
    EXPECT_FALSE(draw->DebugRoot()->ActiveSelf());
    DebugDraw::Enabled = true;
    Frames(1);
    EXPECT_TRUE(draw->DebugRoot()->ActiveSelf());
    EXPECT_EQ(Visible(), 1);
}

class RenderToolsTest : public testing_support::WorldTest {};

TEST_F(RenderToolsTest, RingMeshIsClampedAndTurned) {
    SceneObject& ring = RingPrimitive::Create(2, 1, 0.5f, 1, Color::white);
    EXPECT_EQ(ring.Name(), "DebugRing");
    const Mesh& mesh = *ring.GetComponent<MeshFilter>()->SharedMesh();
    // The ring has two vertices and two triangles per segment, so 3 segments give 6 of each.
    EXPECT_EQ(mesh.VertexCount(), 6);  // segments raised to 3
    EXPECT_EQ(mesh.Normals().size(), 6u);
    EXPECT_EQ(mesh.UV().size(), 6u);
    EXPECT_EQ(mesh.TriangleCount(), 6);
    EXPECT_NEAR(mesh.GetBounds().max().x, 2.25f, 1e-5f);  // radius 2 plus half the width
    EXPECT_EQ(ring.GetComponent<MeshRenderer>()->SharedMaterial()->Shader(), "VertexLit");
    EXPECT_NEAR(Quaternion::Angle(ring.GetTransform().Rotation(), Quaternion::Identity), 180.0f, 1e-3f);

    // The same object gets a new mesh, which is why it is fetched again below. 200 vertices mean
    // that 1000 segments were cut to 100, and the extent is 100 + 100 / 2 = 150.
    RingPrimitive::Generate(ring, 200, 200, 200, 1000);
    const Mesh& big = *ring.GetComponent<MeshFilter>()->SharedMesh();
    EXPECT_EQ(big.VertexCount(), 200);
    EXPECT_NEAR(big.GetBounds().extents.x, 150.0f, 1e-3f);  // radius and thickness at most 100
}

TEST_F(RenderToolsTest, VisibilityAndCentroidOfRenderersBelowAnObject) {
    SceneObject& root = world->CreateObject("root");
    SceneObject& a = CreatePrimitive(*world, PrimitiveType::Cube);
    SceneObject& b = CreatePrimitive(*world, PrimitiveType::Cube);
    a.GetTransform().SetParent(&root.GetTransform());
    b.GetTransform().SetParent(&root.GetTransform());
    a.GetTransform().SetPosition({2, 0, 0});
    b.GetTransform().SetPosition({4, 2, 0});
    // The average covers the two cubes: x = (2 + 4) / 2 = 3 and y = (0 + 2) / 2 = 1. Counting the
    // root at the origin as well would give x = 2.
    const Vec3 c = Debug::GetCentroid(&root);
    EXPECT_NEAR(c.x, 3, 1e-5f);
    EXPECT_NEAR(c.y, 1, 1e-5f);
    Debug::SetVisible(&root, false);
    EXPECT_FALSE(a.GetComponent<MeshRenderer>()->Enabled());
    // The call above switched the renderers off, so this one has to find disabled renderers too.
    Compatibility::SetVisible(&root, true);
    EXPECT_TRUE(b.GetComponent<MeshRenderer>()->Enabled());
    SceneObject& empty = world->CreateObject("empty");
    empty.GetTransform().SetPosition({5, 6, 7});
    // With no renderer to average, the object's own position is the answer.
    EXPECT_EQ(Debug::GetCentroid(&empty), Vec3(5, 6, 7));
}

TEST_F(RenderToolsTest, NearPlanePointsMatchTheCamerasCorners) {
    SceneObject& o = world->CreateObject("cam");
    auto* camera = o.AddComponent<Camera>();
    // Neither the position nor the rotation is trivial, so points left in the camera's local space
    // would not match.
    o.GetTransform().SetPosition({1, 2, 3});
    o.GetTransform().SetRotation(Quaternion::Euler(10, 30, 0));
    const auto points = Math::GetNearPlanePoints(*camera);
    const auto corners = camera->NearPlaneCorners();
    // The comparison goes index by index, so the order of the four corners must agree as well as
    // their places.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Vector::Distance(points[i], corners[i]), 0.0f, 1e-3f) << i;
}

}  // namespace
