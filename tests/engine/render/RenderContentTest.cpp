/*
 * Writes content files, loads them as scenes and checks that the components carry the values from
 * the JSON. Fields left out keep their defaults, and materials are found by name through a
 * separate file. A bad field doesn't stop the load: the component keeps a usable default and the
 * log says where the trouble is.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct RenderContentTest : testing_support::WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        // The material library is reached without going through the world, so it is emptied here
        // to keep one test's materials out of the next.
        Materials().Clear();
    }
};

TEST_F(RenderContentTest, CamerasRenderersAndLightsComeFromSceneFiles) {
    // Has to be there before the scene loads, because the wall names its material "Brick".
    testing_support::WriteFile(contentDir, "Materials.json", R"({"Brick": {"color": [0.8, 0.3, 0.2]}})");
    testing_support::WriteFile(contentDir, "Scenes/Street.json", R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera","fields":{
          "FieldOfView":50,"FarClipPlane":800,"BackgroundColor":[0,0,0],"ClearFlags":"SolidColor",
          "ViewportRect":{"width":0.5}}}]},
      {"name":"Map Camera","components":[{"type":"Camera","fields":{"Orthographic":true,"OrthographicSize":120}}]},
      {"name":"Wall","components":[{"type":"MeshFilter","fields":{"Mesh":"Cube"}},
          {"type":"MeshRenderer","fields":{"Materials":["Brick"],"CastShadows":false}}]},
      {"name":"Sun","components":[{"type":"Light","fields":{"Type":"Directional","Intensity":1.5,"Color":[1,0.9,0.8,1]}}]},
      {"name":"Smoke","components":[{"type":"ParticleSystem","fields":{"PlayOnAwake":false,"RateOverTime":4}}]}
    ]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Street"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Owner().Name(), "Main Camera");
    EXPECT_FLOAT_EQ(main->FieldOfView, 50.f);
    EXPECT_EQ(main->ClearFlags, CameraClear::SolidColor);
    EXPECT_EQ(main->BackgroundColor, (Color{0, 0, 0, 0}));  // alpha keeps its default
    // The file gives only the width; x, y and height stay at 0, 0 and 1.
    EXPECT_EQ(main->ViewportRect, (Rect{0, 0, 0.5f, 1}));
    Camera* map = world->Find("Map Camera")->GetComponent<Camera>();
    EXPECT_TRUE(map->Orthographic);
    EXPECT_FLOAT_EQ(map->OrthographicSize, 120.f);

    auto* wall = world->Find("Wall")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(wall->SharedMaterial());
    // Brick's green channel, which shows that the name led to the right material.
    EXPECT_FLOAT_EQ(wall->SharedMaterial()->GetColor().g, 0.3f);
    EXPECT_FALSE(wall->CastShadows);
    // Half of a unit cube's side: the renderer takes its bounds from the mesh filter on the same
    // object.
    EXPECT_FLOAT_EQ(wall->LocalBounds().extents.x, 0.5f);

    auto* sun = world->Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->Type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->Intensity, 1.5f);
    EXPECT_FALSE(world->Find("Smoke")->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(RenderContentTest, UnknownMeshAndMalformedColourAreLogged) {
    testing_support::WriteFile(contentDir, "Scenes/Bad.json", R"({"objects":[
      {"name":"Thing","components":[{"type":"MeshFilter","fields":{"Mesh":"Teapot"}},
          {"type":"Light","fields":{"Color":[1,"x",0]}}]}]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Bad"), nullptr);
    EXPECT_FALSE(world->Find("Thing")->GetComponent<MeshFilter>()->SharedMesh());
    // The field is called Color in the file and Tint in code. One bad channel rejects the whole
    // colour, so the valid first number isn't applied by itself.
    EXPECT_EQ(world->Find("Thing")->GetComponent<Light>()->Tint, Color::white);
    EXPECT_TRUE(log.Contains("\"Teapot\""));
    // The message names the file, then object, component and field.
    EXPECT_TRUE(log.Contains("Bad.json: Thing.Light.Color"));
}

}  // namespace
