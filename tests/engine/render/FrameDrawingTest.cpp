// Frames drawn off-screen (no display needed) and read back as pixels.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/gl/FrameDrawer.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Channels run from 0 to 255. They are kept as int so that streaming one into a failure message
// prints a number and not a character.
struct Pixel {
    int r, g, b;
};

// Width and height from a PNG file's header.
std::pair<int, int> PngDimensions(const std::string& path) {
    std::ifstream png(path, std::ios::binary);
    // Zeroed, so a missing file reads as 0 by 0 and fails the comparison instead of giving random
    // sizes.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the highest byte first. The 8-byte signature and the 8 bytes of the
    // first chunk's length and type come before the width at 16 and the height at 20.
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be32(16), be32(20)};
}

// Draws a small fixed scene on a 160 by 120 screen and reads it back. The context is made once for
// the whole suite, while the world and the presenter are new for each test.
class FrameDrawingTest : public testing_support::WorldTest {
protected:
    // The raw static pointer takes over ownership here, and TearDownTestSuite deletes it after the
    // last test.
    static void SetUpTestSuite() { context = OffscreenContext::Create(contextError).release(); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }

    void SetUp() override {
        WorldTest::SetUp();
        saved = Device();
        Device().screenWidth = 160;
        Device().screenHeight = 120;
        // A failed assertion here skips the test body but still runs TearDown. The device is saved
        // above this line so that TearDown has real values to restore, and resetting a presenter
        // that was not made does nothing.
        ASSERT_NE(context, nullptr) << contextError;
        presenter = std::make_unique<FramePresenter>();

        // At the origin looking along +Z, clearing to dark green.
        SceneObject& eye = world->CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = eye.AddComponent<Camera>();
        camera->ClearFlags = CameraClear::SolidColor;
        camera->BackgroundColor = Color{0.f, 0.5f, 0.f, 1.f};
        // Straight ahead, so it covers the middle of the picture.
        cube = &Shape(PrimitiveType::Cube, {0, 0, 5}, Color::red);
        plane = &Shape(PrimitiveType::Plane, {0, -2, 5}, Color::blue);

        // A white 30 x 20 panel in the top-right corner.
        SceneObject& ui = world->CreateObject("Interface");
        ui.AddComponent<Canvas>();
        SceneObject& panel = world->CreateObject("Panel");
        panel.GetTransform().SetParent(&ui.GetTransform(), false);
        auto* rect = panel.AddComponent<RectLayout>();
        // Anchors and pivot all sit at the top right, so the panel's corner meets the screen's. It
        // covers x from 130 to 160 and the top 20 rows.
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetPivot({1, 1});
        rect->SetSizeDelta({30, 20});
        panelImage = panel.AddComponent<Image>();
    }

    void TearDown() override {
        // Goes first, while the world and the shared context still exist.
        presenter.reset();
        Device() = saved;
        WorldTest::TearDown();
    }

    // Gives each shape its own material, so a test can change one shape's colour or alpha without
    // touching the others.
    SceneObject& Shape(PrimitiveType type, Vec3 at, Color color) {
        SceneObject& o = CreatePrimitive(*world, type);
        o.GetTransform().SetPosition(at);
        auto m = std::make_shared<Material>(o.Name() + " colour");
        m->SetColor(color);
        o.GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }

    // Runs a frame, draws it and reads it back.
    void Draw() {
        Frames(1);
        presenter->Render(*world);
        // A failure here returns from Draw only; the calling test carries on with whatever the
        // frame held before.
        ASSERT_TRUE(presenter->ReadFrame(frame, width, height));
    }
    // (x, y) from the top-left corner.
    Pixel At(int x, int y) const {
        // Rows run from the top, four bytes to a pixel: (80, 115) at width 160 starts at byte (115
        // * 160 + 80) * 4 = 73920. Coordinates aren't checked against the frame's size.
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }
    Pixel Centre() const { return At(width / 2, height / 2); }
    // The clear colour's green of 0.5 comes to about 127 of 255; the band leaves room for
    // rounding.
    static bool IsClear(Pixel p) { return p.r < 10 && p.g > 115 && p.g < 140 && p.b < 10; }

    static OffscreenContext* context;
    static std::string contextError;
    DeviceInfo saved;
    std::unique_ptr<FramePresenter> presenter;
    Camera* camera = nullptr;
    SceneObject* cube = nullptr;
    SceneObject* plane = nullptr;
    Image* panelImage = nullptr;
    std::vector<uint8_t> frame;
    int width = 0, height = 0;
};

OffscreenContext* FrameDrawingTest::context = nullptr;
std::string FrameDrawingTest::contextError;

TEST_F(FrameDrawingTest, CubePlanePanelAndClearColourEachShowWhereTheyStand) {
    Draw();
    ASSERT_EQ(width, 160);
    ASSERT_EQ(height, 120);
    const Pixel centre = Centre();
    // The bounds are loose because lighting shades the red.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Pixel bottom = At(80, 115);
    EXPECT_GT(bottom.b, 150);
    EXPECT_LT(bottom.r, 40);
    EXPECT_LT(bottom.g, 40);
    const Pixel corner = At(155, 5);
    EXPECT_GT(corner.r, 245);
    EXPECT_GT(corner.g, 245);
    EXPECT_GT(corner.b, 245);
    EXPECT_TRUE(IsClear(At(5, 5)));    // top-left: only sky
    EXPECT_TRUE(IsClear(At(100, 5)));  // left of the panel
}

// Each case hides a red cube in a different way and expects the background in the middle, where
// that cube would otherwise show.
TEST_F(FrameDrawingTest, HiddenCubesLeaveTheClearColour) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*hide)(SceneObject& cube, Camera& camera);
    };
    const Case cases[] = {
        {"behind the camera", [](SceneObject& c, Camera&) { c.GetTransform().SetPosition({0, 0, -5}); }},
        {"outside the culling mask",
         [](SceneObject& c, Camera& cam) {
             c.SetLayer(8);
             cam.CullingMask &= ~(1u << 8);
         }},
        {"beyond its layer's cull distance",
         [](SceneObject& c, Camera& cam) {
             c.SetLayer(9);
             // The cube stands 5 units away, beyond this limit of 3 but well within what the
             // camera otherwise draws.
             cam.LayerCullDistances[9] = 3.f;
         }},
        {"renderer switched off", [](SceneObject& c, Camera&) { c.GetComponent<MeshRenderer>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& hidden = Shape(PrimitiveType::Cube, {0, 0, 5}, Color::red);
        // The fixture's own cube stands in the same place and would cover the middle.
        cube->SetActive(false);
        c.hide(hidden, *camera);
        Draw();
        EXPECT_TRUE(IsClear(Centre())) << Centre().r << "," << Centre().g << "," << Centre().b;
        // Removed at once, and the camera's settings are put back, so nothing of this case reaches
        // the next.
        world->DestroyImmediate(&hidden);
        camera->CullingMask = Layers::kAll;
        camera->LayerCullDistances = {};
    }
}

TEST_F(FrameDrawingTest, TransparentMaterialBlendsWithWhatIsBehind) {
    cube->GetComponent<MeshRenderer>()->GetMaterial()->SetAlpha(0.5f);
    Draw();
    const Pixel centre = Centre();
    // Half the lit red over half the dark green.
    EXPECT_GT(centre.r, 80);
    EXPECT_LT(centre.r, 150);
    // Half of the background's 127 is about 64. An opaque cube would leave almost no green, and a
    // missing one would leave all of it.
    EXPECT_GT(centre.g, 45);
    EXPECT_LT(centre.g, 85);

    // In front of an opaque cube: both show, transparent drawn after it.
    Shape(PrimitiveType::Cube, {0, 0, 8}, Color{1.f, 1.f, 0.f, 1.f}).GetTransform().SetLocalScale(Vec3(3.f));
    Draw();
    EXPECT_GT(Centre().g, 100) << "the yellow cube behind shows through";
    EXPECT_GT(Centre().r, 150);
}

// The group sits on the canvas object and the image on its child, so the alpha has to be passed
// down. The background has no red, so the red channel gives the panel's opacity directly: half of
// 255 is about 128.
TEST_F(FrameDrawingTest, CanvasGroupAlphaFadesThePanel) {
    world->Find("Interface")->AddComponent<CanvasGroup>()->Alpha = 0.f;
    Draw();
    EXPECT_TRUE(IsClear(At(155, 5)));
    world->Find("Interface")->GetComponent<CanvasGroup>()->Alpha = 0.5f;
    Draw();
    const Pixel half = At(155, 5);
    EXPECT_GT(half.r, 110);
    EXPECT_LT(half.r, 145);
}

TEST_F(FrameDrawingTest, ResizedScreenChangesTheFrameAndTheCapture) {
    Draw();
    Device().screenWidth = 200;
    Device().screenHeight = 50;
    Draw();
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 50);
    EXPECT_TRUE(IsClear(At(5, 5)));

    const std::string path = dataDir + "/shot.png";
    // The second argument multiplies the size: 200 by 50 becomes 400 by 100.
    ASSERT_TRUE(CaptureScreen(path, 2));
    EXPECT_EQ(PngDimensions(path), std::make_pair(400, 100));
}

// The upload count is a running total over the presenter's life. Drawing unchanged meshes again
// must not raise it.
TEST_F(FrameDrawingTest, MeshBuffersAreMadeOnceAndAgainOnlyWhenTheMeshChanges) {
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(presenter->Drawer().MeshUploads(), 2u) << "one cube and one plane";
    // Asking for the mesh this way gives the cube a copy of its own, which is a new mesh to the
    // drawer and costs one upload.
    Mesh& own = cube->GetComponent<MeshFilter>()->GetMesh();
    Draw();
    EXPECT_EQ(presenter->Drawer().MeshUploads(), 3u) << "the cube's own copy";
    // Shrinking the vertices leaves triangles that name vertices no longer there: the drawing
    // leaves those out instead of reading past the buffer.
    std::vector<Vec3> fewer(own.Vertices().begin(), own.Vertices().begin() + 3);
    // Only three vertices remain while the triangle list stays as it was.
    own.SetVertices(fewer);
    Draw();
    EXPECT_EQ(presenter->Drawer().MeshUploads(), 4u);
    EXPECT_TRUE(IsClear(At(5, 5)));
}

// Three widths tell the sources apart: 200 was drawn last and 64 is set after the presenter has
// gone. The capture must be 64 wide, with the fixture's height of 120.
TEST_F(FrameDrawingTest, CaptureFallsBackToTheScreenSizeOnceThePresenterIsGone) {
    Device().screenWidth = 200;
    Draw();
    presenter.reset();
    Device().screenWidth = 64;
    const std::string path = dataDir + "/black.png";
    ASSERT_TRUE(CaptureScreen(path));
    EXPECT_EQ(PngDimensions(path), std::make_pair(64, 120));
}

}  // namespace
