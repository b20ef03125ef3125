/*
 * Checks how materials and meshes are shared between objects, and how renderers work out their
 * bounds. A shared material or mesh is one object seen by its users; asking a renderer or mesh
 * filter for its own gives a private copy that can be edited without touching the shared one. The
 * fixture empties the material library before each test, so a test writes Materials.json first and
 * calls Get afterwards. Bounds are compared as a centre and half sizes. The last two tests work on
 * mesh data alone and need no world.
 */
#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::test::VecNear;

namespace {

class RendererTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A material loaded by an earlier test must not answer for this one's Materials.json, so
        // the library starts empty.
        Materials().Clear();
    }
};

TEST_F(RendererTest, SharedMaterialChangesShowOnEveryUserUntilOneTakesItsOwnCopy) {
    // The file has to be in place before the first Get, which is what reads it.
    testing_support::WriteFile(contentDir, "Materials.json",
                               R"({"Glass": {"shader": "Transparent", "color": [1, 1, 1, 0.5],
                                             "floats": {"_Glossiness": 0.9}}})");
    SceneObject& a = CreatePrimitive(*world, PrimitiveType::Cube);
    SceneObject& b = CreatePrimitive(*world, PrimitiveType::Cube);
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(Materials().Get("Glass"));
    rb->SetSharedMaterial(Materials().Get("Glass"));
    EXPECT_EQ(ra->SharedMaterial()->Shader(), "Transparent");
    EXPECT_FLOAT_EQ(ra->SharedMaterial()->GetFloat("_Glossiness"), 0.9f);

    // Both renderers hold the same Material, so an alpha set through one is read back through the
    // other.
    ra->SharedMaterial()->SetAlpha(0.2f);
    EXPECT_FLOAT_EQ(rb->SharedMaterial()->Alpha(), 0.2f);

    // From here rb draws with a copy. Its new alpha and its extra float must not reach the
    // library's "Glass", which keeps the 0.2 set above.
    Material* own = rb->GetMaterial();
    own->SetAlpha(1.f);
    own->SetFloat("_Cutoff", 0.3f);
    EXPECT_EQ(own->Name(), "Glass (Instance)");
    EXPECT_FLOAT_EQ(Materials().Get("Glass")->Alpha(), 0.2f);
    EXPECT_FALSE(Materials().Get("Glass")->HasProperty("_Cutoff"));
    EXPECT_EQ(rb->GetMaterial(), own);  // made once
}

TEST_F(RendererTest, UnknownMaterialIsAWhiteDefaultLoggedOnce) {
    LogCapture log;
    MaterialPtr m = Materials().Get("Chrome");
    // The second request for the same unknown name must add no second warning.
    Materials().Get("Chrome");
    EXPECT_EQ(m->GetColor(), Color::white);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The default material is known without any file, so the warning count stays at 1.
    EXPECT_TRUE(Materials().Get("Default-Material"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(RendererTest, MalformedMaterialFileIsLoggedAndKeepsTheDefaults) {
    // The colour is text where an array is expected, while the float is well formed. The bad part
    // falls back to white and is logged, and the good part is still read.
    testing_support::WriteFile(contentDir, "Materials.json", R"({"Glass": {"color": "blue", "floats": {"_X": 2}}})");
    LogCapture log;
    MaterialPtr m = Materials().Get("Glass");
    EXPECT_EQ(m->GetColor(), Color::white);
    EXPECT_FLOAT_EQ(m->GetFloat("_X"), 2.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials.json"));
}

TEST_F(RendererTest, MeshRendererBoundsFollowTheMeshAndTransform) {
    SceneObject& o = CreatePrimitive(*world, PrimitiveType::Cube);
    o.GetTransform().SetPosition({10, 0, 0});
    // A unit cube has half sizes of 0.5, so this scale makes them 1, 2 and 1. Turned 45 degrees
    // about Y, the box around it reaches cos 45 + sin 45 = 1.414 along X and Z, which is the
    // square root of 2, and stays 2 along Y.
    o.GetTransform().SetLocalScale({2, 4, 2});
    o.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    const Bounds b = o.GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_TRUE(VecNear(b.center, {10, 0, 0}));
    EXPECT_TRUE(VecNear(b.extents, {std::sqrt(2.f), 2, std::sqrt(2.f)}));
    // With no mesh the bounds shrink to zero size instead of keeping the old box.
    o.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_TRUE(VecNear(o.GetComponent<MeshRenderer>()->WorldBounds().extents, {0, 0, 0}));
}

TEST_F(RendererTest, EditingAnObjectsOwnMeshLeavesTheSharedOneAlone) {
    SceneObject& o = CreatePrimitive(*world, PrimitiveType::Quad);
    // GetMesh gives this object its own copy, so cutting it to three vertices leaves the shared
    // quad with four.
    Mesh& own = o.GetComponent<MeshFilter>()->GetMesh();
    own.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    ASSERT_TRUE(own.SetTriangles({0, 1, 2}));
    // The vertices now span 0 to 2 in X and Y, which puts the centre at (1, 1, 0).
    own.RecalculateBounds();
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->VertexCount(), 4);
    EXPECT_TRUE(VecNear(o.GetComponent<MeshRenderer>()->LocalBounds().center, {1, 1, 0}));
}

TEST_F(RendererTest, SkinnedBoundsFollowTheRootBone) {
    SceneObject& body = world->CreateObject("Body");
    SceneObject& hips = world->CreateObject("Hips");
    hips.GetTransform().SetPosition({0, 1, 5});
    auto* r = body.AddComponent<SkinnedMeshRenderer>();
    r->Box = Bounds{{0, 0, 0}, {0.5f, 1, 0.5f}};
    // With no root bone set, the box is placed by the renderer's own object, which stands at the
    // origin.
    EXPECT_TRUE(VecNear(r->WorldBounds().center, {0, 0, 0}));
    r->RootBone = &hips.GetTransform();
    EXPECT_TRUE(VecNear(r->WorldBounds().center, {0, 1, 5}));
}

TEST_F(RendererTest, LinePointsWidthsAndBounds) {
    auto* line = world->CreateObject("Rope").AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 10, 0});
    line->SetPosition(5, {9, 9, 9});  // ignored
    line->StartWidth = 0.2f;
    line->EndWidth = 0.1f;
    line->SetSharedMaterial(Materials().Get("Default-Material"));
    line->GetMaterial()->SetFloat("_DashLength", 2.f);  // on the line's own copy
    EXPECT_FLOAT_EQ(line->GetMaterial()->GetFloat("_DashLength"), 2.f);
    EXPECT_FALSE(Materials().Get("Default-Material")->HasProperty("_DashLength"));
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_TRUE(VecNear(line->GetPosition(1), {0, 10, 0}));
    // Width runs evenly from start to end: halfway between 0.2 and 0.1 is 0.15.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.15f);
    const Bounds b = line->WorldBounds();
    EXPECT_TRUE(VecNear(b.center, {0, 5, 0}));
    // Half the 10 unit length is 5, and half the 0.2 width at the thick end adds 0.1.
    EXPECT_NEAR(b.extents.y, 5.1f, 1e-5f);
    // The points now count from the line's object, so moving it by 3 in X moves the centre from
    // (0, 5, 0) to (3, 5, 0).
    line->UseWorldSpace = false;
    line->GetTransform().SetPosition({3, 0, 0});
    EXPECT_TRUE(VecNear(line->WorldBounds().center, {3, 5, 0}));
}

TEST_F(RendererTest, TrailRecordsMovementAndForgetsOldPoints) {
    SceneObject& o = world->CreateObject("Rocket");
    auto* trail = o.AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 1.f;
    for (int i = 0; i < 10; ++i) {
        o.GetTransform().SetPosition({0, 0, float(i) * 0.5f});
        world->Frame(0.1f);
    }
    // Points every 1 unit (every other frame), kept for 0.5 s.
    ASSERT_GE(trail->PositionCount(), 2);
    // The last frame is at z 4.5, only 0.5 past the point at z 4, so that point is still the
    // newest. The point at z 2 is then about 0.5 s old, right at the limit, so either two or three
    // points may remain.
    EXPECT_LE(trail->PositionCount(), 3);
    EXPECT_TRUE(VecNear(trail->GetPosition(trail->PositionCount() - 1), {0, 0, 4}));
    trail->Emitting = false;
    // One second without emitting is longer than the 0.5 s a point lives, so the trail empties.
    Frames(10, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->Emitting = true;
    world->Frame(0.1f);
    // Emitting again puts down a first point even though the object has not moved.
    EXPECT_EQ(trail->PositionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(PrimitiveShapes, MeshesFaceOutwardAndHaveTheirSizes) {
    struct Case {
        PrimitiveType type;
        Vec3 extents;
    };
    // Extents are half sizes: the capsule and cylinder are 2 high, and the plane is 10 by 10 with
    // no thickness.
    const Case cases[] = {{PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},   {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Capsule, {0.5f, 1.f, 0.5f}}, {PrimitiveType::Cylinder, {0.5f, 1.f, 0.5f}},
                          {PrimitiveType::Plane, {5.f, 0.f, 5.f}},     {PrimitiveType::Quad, {0.5f, 0.5f, 0.f}}};
    for (const Case& c : cases) {
        MeshPtr m = PrimitiveMesh(c.type);
        ASSERT_TRUE(m);
        EXPECT_TRUE(VecNear(m->GetBounds().extents, c.extents, 1e-4f)) << EnumName(c.type);
        EXPECT_EQ(m->Normals().size(), m->Vertices().size());
        EXPECT_EQ(m->UV().size(), m->Vertices().size());
        auto v = m->Vertices();
        auto t = m->Triangles();
        auto n = m->Normals();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vec3 face =
                Vector::Cross(v[size_t(t[i + 1])] - v[size_t(t[i])], v[size_t(t[i + 2])] - v[size_t(t[i])]);
            // The cross product of two edges points to the side the winding faces, and it must
            // agree with the summed corner normals. Zero is let through because a triangle without
            // area has no direction.
            ASSERT_GE(Vector::Dot(face, n[size_t(t[i])] + n[size_t(t[i + 1])] + n[size_t(t[i + 2])]), 0.f)
                << EnumName(c.type) << " triangle " << i / 3;
        }
    }
    // Looking a mesh up by name must give the same shared object, not an equal copy.
    EXPECT_EQ(MeshByName("Sphere"), PrimitiveMesh(PrimitiveType::Sphere));
}

TEST(MeshData, BadTrianglesAreRefusedAndNormalsRecalculate) {
    Mesh m("Ring");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    // Two indices do not make a triangle, and in the next call index 3 is past the last of three
    // vertices. Each refusal logs one error.
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    m.RecalculateNormals();
    EXPECT_TRUE(VecNear(m.Normals()[0], {0, 0, -1}));  // clockwise seen from -Z
    m.SetNormals({{0, 1, 0}});                         // wrong count: refused
    EXPECT_TRUE(VecNear(m.Normals()[0], {0, 0, -1}));

    // Vertices cut back under the triangles: the triangles naming the missing ones are left
    // out instead of writing past the normals.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}});
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 2u);
    // The index list itself is left as it was; only the normals are sized to the two remaining
    // vertices.
    EXPECT_EQ(m.Triangles().size(), 3u);
}

}  // namespace
