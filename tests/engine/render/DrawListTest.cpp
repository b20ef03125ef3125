// What a frame draws, as gathered from the scene, without drawing it.

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A material blends if any one of three things says so: its shader name, its render queue or an
// alpha below 1. After the first row, which is plainly opaque, rows mostly change a single input;
// the last shows that queue 2450 still counts as opaque.
TEST(DrawsTransparentTest, ShaderQueueOrAlphaMakeAMaterialBlend) {
    struct Case {
        const char* shader;
        int queue;
        float alpha;
        bool transparent;
    };
    const Case cases[] = {
        {"Standard", 2000, 1.f, false},         {"Standard", 2000, 0.99f, true},
        {"Standard", 3000, 1.f, true},          {"Legacy/Transparent/Diffuse", 2000, 1.f, true},
        {"Standard (Fade)", 2000, 1.f, true},   {"Unlit/Color", 2450, 1.f, false},
    };
    for (const Case& c : cases) {
        Material m("M", c.shader);
        // Set after construction, so the row's queue holds whatever the shader name may have
        // chosen.
        m.RenderQueue = c.queue;
        m.SetAlpha(c.alpha);
        EXPECT_EQ(DrawsTransparent(m), c.transparent) << c.shader << " " << c.queue << " " << c.alpha;
    }
}

// Gives the tests a 400 by 200 screen, so expected viewports, clips and corners can be worked out
// as fractions of those sizes. The helpers build cameras, cubes and interface elements in the
// fixture's world, and Collect gathers them into one list that is kept between calls within a
// test.
class DrawListTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Device() is shared state that outlives the test's world. The copy must be taken before
        // the sizes are overwritten, and TearDown puts it back so that later tests in the same
        // process don't inherit this screen.
        saved = Device();
        Device().screenWidth = 400;
        Device().screenHeight = 200;
    }
    void TearDown() override {
        Device() = saved;
        WorldTest::TearDown();
    }
    // The rotation is left as created, which faces +Z, so a cube's z is its distance in front of a
    // camera at the origin.
    Camera& MakeCamera(float depth, Vec3 at = {0, 0, 0}) {
        SceneObject& o = world->CreateObject("Camera");
        o.GetTransform().SetPosition(at);
        auto* c = o.AddComponent<Camera>();
        c->Depth = depth;
        return *c;
    }
    // Every cube gets a material of its own, so one cube's alpha can't change another's. An alpha
    // below 1 is what moves a cube into the transparent list.
    SceneObject& Cube(Vec3 at, float alpha = 1.f) {
        SceneObject& o = CreatePrimitive(*world, PrimitiveType::Cube);
        o.GetTransform().SetPosition(at);
        auto m = std::make_shared<Material>("M");
        m->SetAlpha(alpha);
        o.GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }
    // With a zero size delta the rectangle is exactly the part of its parent that the anchors
    // span. Anchors {0, 0} to {0.5, 0.5} directly under a canvas give 200 by 100 on this screen.
    RectLayout& Element(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto* r = o.AddComponent<RectLayout>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetSizeDelta({0, 0});
        return *r;
    }
    // Steps the world by a frame first, so that changes made by the test, deferred destruction
    // among them, have taken effect before anything is gathered. The same list is filled again on
    // each call, so leftovers from an earlier call would show up in the counts.
    void Collect(const FontAtlas* font = nullptr) {
        Frames(1);
        CollectDrawList(*world, font, list);
    }
    std::vector<float> Depths(const std::vector<MeshDraw>& draws) {
        std::vector<float> out;
        // Matrices are indexed column first, so [3] is the translation and [3][2] its z.
        for (const MeshDraw& d : draws) out.push_back(d.model[3][2]);
        return out;
    }

    DeviceInfo saved;
    DrawList list;
};

// Opaque cubes go near to far so that nearer ones can hide later ones by depth; transparent ones
// go far to near because blending needs what lies behind to be drawn already. The cubes are
// created out of order in both groups, so creation order can't pass for sorting.
TEST_F(DrawListTest, OpaqueNearToFarThenTransparentFarToNear) {
    MakeCamera(0);
    Cube({0, 0, 9});
    Cube({0, 0, 3});
    Cube({0, 0, 6});
    Cube({0, 0, 4}, 0.5f);
    Cube({0, 0, 8}, 0.5f);
    Cube({0, 0, 5}, 0.5f);
    Cube({0, 0, -5});  // behind the camera
    Collect();
    ASSERT_EQ(list.passCount, 1);
    EXPECT_EQ(Depths(list.passes[0].opaque), (std::vector<float>{3, 6, 9}));
    EXPECT_EQ(Depths(list.passes[0].transparent), (std::vector<float>{8, 5, 4}));
    // Three opaque and three transparent; the seventh cube, at z = -5, is culled and not counted.
    EXPECT_EQ(list.meshCount, 6u);
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    // Created first but with the higher depth, so it must come out as the second pass.
    Camera& map = MakeCamera(5, {0, 100, 0});
    map.Orthographic = true;
    // The viewport is in fractions of the screen: x is 0.75 * 400 = 300, the width 0.25 * 400 =
    // 100 and the height 0.5 * 200 = 100.
    map.ViewportRect = {0.75f, 0.f, 0.25f, 0.5f};
    map.ClearFlags = CameraClear::Depth;
    // A pitch of 90 degrees turns the view from +Z to straight down, from 100 units above the
    // ground.
    map.GetTransform().SetEulerAngles({90, 0, 0});
    MakeCamera(-1);
    // A camera on an inactive object gets no pass, which is why two passes are expected and not
    // three.
    SceneObject& off = world->CreateObject("Off camera");
    off.SetActive(false);
    off.AddComponent<Camera>();
    Cube({0, 0, 5});
    Collect();
    ASSERT_EQ(list.passCount, 2);
    EXPECT_EQ(list.passes[0].pixels.width, 400.f);
    EXPECT_EQ(list.passes[1].clear, CameraClear::Depth);
    EXPECT_EQ(list.passes[1].pixels.x, 300.f);
    EXPECT_EQ(list.passes[1].pixels.width, 100.f);
    EXPECT_EQ(list.passes[1].pixels.height, 100.f);
    EXPECT_EQ(list.passes[0].opaque.size(), 1u);
    EXPECT_EQ(list.passes[1].opaque.size(), 1u) << "the map camera sees the cube from above";

    // The next frame reuses the passes; a camera that went away takes its pass with it.
    map.SetEnabled(false);
    Collect();
    EXPECT_EQ(list.passCount, 1);
    // What the second pass held in the previous frame must not be counted any more.
    EXPECT_EQ(list.meshCount, 1u);
}

// Runs each way of removing a drawable through the same cycle: shown, gone, back again where that
// is possible, then cleaned up. A drawable that stayed registered after its object or renderer
// went away would show as a wrong count.
TEST_F(DrawListTest, DrawablesLeaveWithTheirObjectsAndComeBack) {
    MakeCamera(0);
    struct Way {
        const char* name;
        // Both objects are passed so that a way can act on the cube itself or on its parent. An
        // empty "on" marks a removal that can't be undone.
        std::function<void(SceneObject& parent, SceneObject& cube)> off, on;
    };
    const Way ways[] = {
        {"renderer switched off", [](SceneObject&, SceneObject& c) { c.GetComponent<MeshRenderer>()->SetEnabled(false); },
         [](SceneObject&, SceneObject& c) { c.GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"object switched off", [](SceneObject&, SceneObject& c) { c.SetActive(false); },
         [](SceneObject&, SceneObject& c) { c.SetActive(true); }},
        {"parent switched off", [](SceneObject& p, SceneObject&) { p.SetActive(false); },
         [](SceneObject& p, SceneObject&) { p.SetActive(true); }},
        {"renderer destroyed", [this](SceneObject&, SceneObject& c) { world->Destroy(c.GetComponent<MeshRenderer>()); },
         nullptr},
        {"object destroyed", [this](SceneObject&, SceneObject& c) { world->Destroy(&c); }, nullptr},
    };
    for (const Way& way : ways) {
        SceneObject& parent = world->CreateObject("Parent");
        SceneObject& cube = Cube({0, 0, 5});
        cube.GetTransform().SetParent(&parent.GetTransform(), true);
        Collect();
        EXPECT_EQ(list.meshCount, 1u) << way.name;
        way.off(parent, cube);
        Collect();
        EXPECT_EQ(list.meshCount, 0u) << way.name;
        // A std::function made from nullptr tests as false, so the destroying ways skip this step.
        if (way.on) {
            way.on(parent, cube);
            Collect();
            EXPECT_EQ(list.meshCount, 1u) << way.name << ", then back";
        }
        // Takes the cube with it where it still exists. Each round must end with an empty list, or
        // the next one would start by counting two cubes.
        world->Destroy(&parent);
        Collect();
        EXPECT_EQ(list.meshCount, 0u) << way.name << ", all gone";
    }
}

TEST_F(DrawListTest, LinesAndParticlesBecomeCameraFacingTriangles) {
    MakeCamera(0);
    SceneObject& lineObject = world->CreateObject("Rope");
    auto* line = lineObject.AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vec3>{{0, 0, 5}, {1, 0, 5}, {2, 0, 5}});
    // Equal widths at both ends keep the strip 0.2 wide along its whole length, so the width can
    // be measured at any point.
    line->StartWidth = line->EndWidth = 0.2f;
    SceneObject& sparks = world->CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 0, 5});
    auto* ps = sparks.AddComponent<ParticleSystem>();
    ps->PlayOnAwake = false;
    // No rate emission and no speed: the burst of four is all there is, and it stays at the
    // emitter.
    ps->RateOverTime = 0;
    ps->StartSpeed = 0;
    ps->Emit(4);
    Collect();
    ASSERT_EQ(list.passCount, 1);
    // Two segments of two triangles, four particles of two triangles.
    ASSERT_EQ(list.passes[0].effects.size(), size_t(3 * (2 * 2 + 4 * 2)));
    // The rope's strip spans its width across the view (y), not along the view axis.
    const auto& first = list.passes[0].effects;
    // The first two vertices are the two edges of the rope at its start, so they lie one width
    // apart in y.
    EXPECT_NEAR(std::abs(first[0].position.y - first[1].position.y), 0.2f, 1e-4f);
    EXPECT_NEAR(first[0].position.z, 5.f, 1e-4f);
}

// Quads come out by the canvas's sorting order, each with the clip rectangle it is to be drawn in.
// The canvas with the higher order is created first, so creation order would give the wrong
// result.
TEST_F(DrawListTest, InterfaceInSortingOrderClippedByMasksWithFills) {
    SceneObject& over = world->CreateObject("Over");
    over.AddComponent<Canvas>()->SortingOrder = 2;
    SceneObject& under = world->CreateObject("Under");
    under.AddComponent<Canvas>()->SortingOrder = 1;
    Element(over, "Top", {0, 0}, {1, 1}).Owner().AddComponent<Image>()->SetColor(Color::red);
    // Half of each screen side, so the mask clips its children to 200 by 100.
    RectLayout& viewport = Element(under, "Viewport", {0, 0}, {0.5f, 0.5f});
    viewport.Owner().AddComponent<RectMask>();
    // Anchored to twice the viewport's width, so the bar is 400 wide and runs past the mask.
    RectLayout& bar = Element(viewport.Owner(), "Bar", {0, 0}, {2, 1});
    auto* fill = bar.Owner().AddComponent<Image>();
    fill->Type = ImageType::Filled;
    fill->Fill = FillMethod::Horizontal;
    fill->SetFillAmount(0.25f);
    // A fully transparent image yields no quad: three images are made but two quads are expected.
    Element(under, "Hidden", {0, 0}, {1, 1}).Owner().AddComponent<Image>()->SetAlpha(0.f);
    Collect();
    ASSERT_EQ(list.interface.size(), 2u);
    const InterfaceQuad& barQuad = list.interface[0];  // the lower canvas first
    EXPECT_EQ(barQuad.clip.width, 200.f);
    EXPECT_EQ(barQuad.clip.height, 100.f);
    // The bar is 400 wide; a quarter of it shows from the left.
    EXPECT_FLOAT_EQ(barQuad.corners[0].x, 0.f);
    // The fill is taken from the bar's own width, 0.25 * 400 = 100. Taken from the masked width it
    // would be 50.
    EXPECT_FLOAT_EQ(barQuad.corners[3].x, 100.f);
    EXPECT_EQ(list.interface[1].color.r, 1.f);
    // This image has no mask above it, so its clip is the whole screen.
    EXPECT_EQ(list.interface[1].clip.width, 400.f);
}

// The input is UTF-8 and the result has one byte per character. Known tags go only when rich text
// is on; a character beyond Latin-1 becomes a single question mark however many bytes it took, and
// a broken sequence costs one mark without swallowing the text after it.
TEST(FontAtlasTest, VisibleCharactersDropMarkupAndKeepLatin1) {
    struct Case {
        const char* text;
        bool rich;
        std::string visible;
    };
    const Case cases[] = {
        {"<b>Score</b>: <color=#ff0000>12</color>", true, "Score: 12"},
        {"<b>Score</b>", false, "<b>Score</b>"},
        {"a < b > c", true, "a < b > c"},  // not markup
        {"<unknown>x", true, "<unknown>x"},
        {"caf\xC3\xA9", true, "caf\xE9"},       // é is Latin-1
        {"5 \xE2\x82\xAC", true, "5 ?"},        // € is beyond it
        {"bad \xC3 end", true, "bad ? end"},    // a broken sequence
        {"two\nlines\t", true, "two\nlines"},   // control characters other than the line break go
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::VisibleCharacters(c.text, c.rich), c.visible) << c.text;
}

TEST(FontAtlasTest, TextIsAlignedInItsBox) {
    auto font = FontAtlas::LoadDefault();
    ASSERT_NE(font, nullptr) << "the system font (fonts-dejavu-core) is missing";
    // Spans x from 100 to 400 and y from 100 to 200, with y growing upwards, so "upper" means
    // close to 200.
    const Rect box{100, 100, 300, 100};
    // Lays the text out at the given anchor and returns the smallest rectangle around all its
    // glyph corners.
    auto bounds = [&](BoxAnchor anchor) {
        std::vector<InterfaceQuad> quads;
        font->Layout("Hi you", true, 20.f, anchor, box, Color::white, box, quads);
        EXPECT_EQ(quads.size(), 5u) << "no quad for the space";
        // Starts inside out, with the minimum far above the maximum, so the first corner replaces
        // all four sides.
        Rect r = Rect::MinMax(1e9f, 1e9f, -1e9f, -1e9f);
        for (const auto& q : quads)
            for (const Vec2& c : q.corners) r = Rect::MinMax(std::min(r.x, c.x), std::min(r.y, c.y),
                                                             std::max(r.xMax(), c.x), std::max(r.yMax(), c.y));
        return r;
    };
    const Rect upperLeft = bounds(BoxAnchor::UpperLeft), centre = bounds(BoxAnchor::MiddleCenter),
               lowerRight = bounds(BoxAnchor::LowerRight);
    // The few units of slack allow for the space a glyph leaves beside its outline.
    EXPECT_NEAR(upperLeft.x, 100.f, 3.f);
    EXPECT_GT(upperLeft.yMax(), 180.f);
    EXPECT_LE(upperLeft.yMax(), 200.f);
    EXPECT_NEAR(centre.center().x, 250.f, 3.f);
    // Looser than in x, because the glyphs don't fill the line evenly above and below its middle.
    EXPECT_NEAR(centre.center().y, 150.f, 6.f);
    EXPECT_NEAR(lowerRight.xMax(), 400.f, 3.f);
    EXPECT_LT(lowerRight.yMin(), 110.f);
    EXPECT_GE(lowerRight.yMin(), 100.f - 6.f) << "only descenders reach below the line box";
    // The anchor moves the text but must not change its size.
    EXPECT_NEAR(upperLeft.width, lowerRight.width, 0.01f);
}

// A missing file, one with the wrong contents and an empty one each give null, so callers must
// check the result before using it.
TEST(FontAtlasTest, AFileThatIsNotAFontIsRefused) {
    EXPECT_EQ(FontAtlas::Load("/no/such/font.ttf"), nullptr);
    const std::string folder = testing_support::MakeTempFolder("font");
    testing_support::WriteFile(folder, "bad.ttf", "not a font at all");
    EXPECT_EQ(FontAtlas::Load(folder + "/bad.ttf"), nullptr);
    testing_support::WriteFile(folder, "empty.ttf", "");
    EXPECT_EQ(FontAtlas::Load(folder + "/empty.ttf"), nullptr);
}

}  // namespace
