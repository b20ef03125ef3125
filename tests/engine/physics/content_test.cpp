/*
 * Scene files written as JSON are loaded through SceneLibrary, and the physics components that
 * come out are compared with the declared values. Both scene tests take the same path: write the
 * text under contentDir, start a LogCapture, call LoadNow, find the objects by name, then run
 * frames to see the loaded physics act. The capture has to exist before the load, since the checks
 * read the messages the load produces. The last test needs no scene and calls ReadField and
 * WriteField directly.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

struct PhysicsContentTest : PhysicsTest {};

// Between them the objects cover several ways to write a field: Constraints as a list on Gate and
// as a single name on Crate, enums by name, and nested objects for Material and Limits.
TEST_F(PhysicsContentTest, ScenesDeclareBodiesCollidersMaterialsAndJoints) {
    testing_support::WriteFile(contentDir, "Scenes/Yard.json", R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],
       "components":[{"type":"BoxCollider","fields":{"Size":[40,1,40],
          "Material":{"DynamicFriction":0.9,"Bounciness":0.25,"BounceCombine":"Maximum"}}}]},
      {"name":"Gate","id":"gate","position":[0,3,0],
       "components":[{"type":"BoxCollider","fields":{"Size":[2,2,0.2]}},
                     {"type":"Body","fields":{"Mass":20,"Drag":0.5,"Constraints":["FreezePositionX","FreezeRotationZ"],
                                              "UseGravity":false}},
                     {"type":"HingeJoint","fields":{"Axis":[0,1,0],"Anchor":[-1,0,0],"UseLimits":true,
                                                    "Limits":{"Min":-90,"Max":90},"BreakForce":1000}}]},
      {"name":"Crate","position":[5,2,0],
       "components":[{"type":"Body","fields":{"Mass":3,"Constraints":"FreezeRotation"}},
                     {"type":"CapsuleCollider","fields":{"Radius":0.3,"Height":1.5,"Direction":"Z","IsTrigger":false}}]},
      {"name":"Ramp","components":[{"type":"MeshCollider","fields":{
          "Vertices":[[0,0,0],[0,0,1],[1,0,0]],"Triangles":[0,1,2]}}]},
      {"name":"Zone","position":[0,1,8],"components":[{"type":"SphereCollider","fields":{"Radius":2,"IsTrigger":true}}]}
    ]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Yard"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The trigger on Zone counts as a collider like the other four. Only Gate and Crate declare a
    // Body.
    EXPECT_EQ(physics->ColliderCount(), 5);
    EXPECT_EQ(physics->BodyCount(), 2);

    SceneObject* ground = world->Find("Ground");
    auto* box = ground->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size(), Vec3(40, 1, 40));
    EXPECT_FLOAT_EQ(box->Material().DynamicFriction, 0.9f);
    EXPECT_EQ(box->Material().BounceCombine, MaterialCombine::Maximum);

    SceneObject* gate = world->Find("Gate");
    auto* body = gate->GetComponent<Body>();
    EXPECT_FLOAT_EQ(body->Mass(), 20.f);
    EXPECT_EQ(body->Constraints(), BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotationZ);
    auto* hinge = gate->GetComponent<HingeJoint>();
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->Limits().Max, 90.f);
    EXPECT_FLOAT_EQ(hinge->BreakForce(), 1000.f);
    // The scene names no connected body, so the hinge ties the Gate's own body to the world.
    EXPECT_EQ(hinge->OwnBody(), body);

    SceneObject* crate = world->Find("Crate");
    EXPECT_EQ(crate->GetComponent<Body>()->Constraints(), BodyConstraints::FreezeRotation);
    EXPECT_EQ(crate->GetComponent<CapsuleCollider>()->Direction(), CapsuleDirection::Z);
    // Crate lists its Body before its collider and Gate the other way round, so a scene may
    // declare them in either order.
    EXPECT_EQ(crate->GetComponent<CapsuleCollider>()->AttachedBody(), crate->GetComponent<Body>());
    EXPECT_EQ(world->Find("Ramp")->GetComponent<MeshCollider>()->Triangles().size(), 3u);

    // This is one second. The crate falls 1.7 m onto the ground's top at y = 0 in about 0.6 s,
    // which leaves time for the small rebound that the ground's 0.25 bounciness gives.
    Frames(50, 0.02f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.3f, 0.03f);  // a capsule lying along z
    // Without gravity, and with its lower edge at y = 2, the gate has nothing to move it.
    EXPECT_NEAR(gate->GetTransform().Position().y, 3.f, 1e-4);
}

// A bad value costs only its own field: the load still returns a scene, the field keeps its
// default and a message says what was wrong.
TEST_F(PhysicsContentTest, BadPhysicsValuesAreLoggedAndKeepDefaults) {
    testing_support::WriteFile(contentDir, "Scenes/Bad.json", R"({"objects":[
      {"name":"A","components":[{"type":"Body","fields":{"Mass":"heavy","Constraints":["FreezeWings"]}},
                                {"type":"SphereCollider","fields":{"Material":{"Bounciness":"lots"}}}]},
      {"name":"Broken","components":[{"type":"MeshCollider","fields":{"Vertices":[[0,0,0]],"Triangles":[0,1,2]}}]},
      {"name":"Empty","components":[{"type":"MeshCollider"}]}
    ]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Bad"), nullptr);
    auto* body = world->Find("A")->GetComponent<Body>();
    EXPECT_FLOAT_EQ(body->Mass(), 1.f);
    EXPECT_EQ(body->Constraints(), BodyConstraints::None);
    EXPECT_FLOAT_EQ(world->Find("A")->GetComponent<SphereCollider>()->Material().Bounciness, 0.f);
    EXPECT_TRUE(log.Contains("unknown constraint \"FreezeWings\""));
    EXPECT_TRUE(log.Contains("Bad.json: A.Body.Mass: expected a number"));
    // The mesh has one vertex, so index 0 is valid while 1 and 2 point past the end.
    EXPECT_TRUE(log.Contains("triangle 0 names a vertex that does not exist"));
    EXPECT_TRUE(log.Contains("the mesh has no vertices"));
    Frames(5, 0.02f);  // the damaged colliders take no part, and nothing breaks
    EXPECT_LT(world->Find("A")->GetTransform().Position().y, 0.f);
}

// 80 is 64 + 16, two flags in one number, and it is written back as a list of two names. A value
// that has a single name, such as FreezeAll, is written as a plain string.
TEST(BodyConstraintsField, ReadsNamesListsAndNumbersAndWritesNames) {
    LoadContext ctx;
    BodyConstraints c{};
    ASSERT_TRUE(ReadField(Json(80), c, ctx));
    EXPECT_EQ(c, BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
    EXPECT_EQ(WriteField(c), Json::array({"FreezeRotationX", "FreezeRotationZ"}));
    ASSERT_TRUE(ReadField(Json("FreezeAll"), c, ctx));
    EXPECT_EQ(WriteField(c), Json("FreezeAll"));
    EXPECT_FALSE(ReadField(Json(true), c, ctx));
    // The count covers all three reads, so the two that succeeded must have added no error.
    EXPECT_EQ(ctx.errors, 1);
}

}  // namespace
