/*
 * Checks where interface elements end up: anchors, pivots and sizes, canvas scaling, grids, aspect
 * ratios and canvases seen through a camera. Tests build elements under the fixture's canvas, then
 * either read the result at once, which makes an element work out its own place, or call Frame()
 * to run the layout pass. Several tests compare these two routes, or a partial pass with a full
 * one, and require equal results. Expected numbers are for a 1920 x 1080 screen with the origin at
 * the bottom left, and an element left at its defaults is anchored to the centre of its parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/math/MathExpect.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayout.h"

using namespace engine;
using engine::test::VecNear;

namespace {

class LayoutTest : public ui_test::InterfaceTest {
protected:
    // Attaches the new object to its parent before the RectLayout is added, so the element has a
    // parent from the start.
    RectLayout& Child(const std::string& name, SceneObject& parent) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return *o.AddComponent<RectLayout>();
    }
    RectLayout& Root() { return *canvas->GetComponent<RectLayout>(); }
};

::testing::AssertionResult CornersAre(const std::array<Vec3, 4>& c, Vec2 min, Vec2 max) {
    // Corner 0 is the bottom left and corner 2 the top right; the two settle an upright rectangle.
    // A depth other than 0 fails too. The first mismatch is returned so that its message reaches
    // the caller.
    auto ok = VecNear(c[0], {min.x, min.y, 0}, 1e-3f);
    if (!ok) return ok;
    return VecNear(c[2], {max.x, max.y, 0}, 1e-3f);
}

TEST_F(LayoutTest, OverlayCanvasCoversTheScreenAtAnyScale) {
    EXPECT_TRUE(CornersAre(Root().WorldCorners(), {0, 0}, {1920, 1080}));
    EXPECT_EQ(Root().Size(), Vec2(1920, 1080));
    canvas->ScaleWithScreenSize = true;
    canvas->ReferenceResolution = {960, 540};
    Frame();
    // 1920 / 960 and 1080 / 540 both give 2, so the match setting has no influence yet.
    EXPECT_FLOAT_EQ(canvas->CurrentScaleFactor(), 2.f);
    EXPECT_EQ(Root().Size(), Vec2(960, 540));
    // The root shrinks to 960 x 540 in its own units, but its scale of 2 keeps it covering the
    // same pixels.
    EXPECT_TRUE(CornersAre(Root().WorldCorners(), {0, 0}, {1920, 1080}));
    // Matching height on a wider screen than the reference.
    canvas->ReferenceResolution = {800, 600};
    canvas->MatchWidthOrHeight = 1.f;
    // Height alone decides: 1080 / 600 = 1.8. No frame runs in between, so the factor follows from
    // the current settings when it is asked for.
    EXPECT_FLOAT_EQ(canvas->CurrentScaleFactor(), 1.8f);
    canvas->MatchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean of the width ratio 2.4 and the height ratio 1.8, about 2.078.
    // The plain average, 2.1, would fail at this tolerance.
    EXPECT_NEAR(canvas->CurrentScaleFactor(), std::sqrt(2.4f * 1.8f), 1e-5f);
}

TEST_F(LayoutTest, AnchorsPivotAndSize) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        // The expected bottom-left and top-right corners, in screen pixels.
        Vec2 min, max;
    };
    // In the first row the anchors meet at (1920, 1080), the pivot lands 10 pixels in at (1910,
    // 1070), and as the pivot is the element's own top-right corner, the 100 x 50 box reaches down
    // to (1810, 1020). In the stretched row the size delta is added to the parent's size: 1920 -
    // 20 = 1900 wide.
    const Case cases[] = {
        // Top-right corner, 10 pixels in.
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1810, 1020}, {1910, 1070}},
        // Centred.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490}, {1060, 590}},
        // Stretched with a 10-pixel margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1910, 1070}},
        // A bottom strip, pivot at its bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 20}, {0, 20}, {1920, 100}},
    };
    for (const Case& c : cases) {
        RectLayout& r = Child("E", canvas->Owner());
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchored);
        // Read straight after the setters, with no frame between, so the corners must reflect all
        // four of them. A failure prints the expected lower corner to tell the cases apart.
        EXPECT_TRUE(CornersAre(r.WorldCorners(), c.min, c.max)) << test::Text(Vec3(c.min, 0));
        world->DestroyImmediate(&r.Owner());
    }
}

TEST_F(LayoutTest, OffsetsAndSizeWithCurrentAnchors) {
    RectLayout& r = Child("Bar", canvas->Owner());
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    // Each offset is measured from its own anchor: the lower corner from (0, 0), the upper from
    // (1920, 1080), giving 1920 - 30 = 1890 and 1080 - 40 = 1040.
    EXPECT_TRUE(CornersAre(r.WorldCorners(), {10, 20}, {1890, 1040}));
    EXPECT_EQ(r.OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(r.OffsetMax(), Vec2(-30, -40));
    // The anchors still span the full width, so a width of 500 needs a size delta of 500 - 1920 =
    // -1420.
    r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_FLOAT_EQ(r.Size().x, 500.f);
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsSize) {
    RectLayout& panel = Child("Panel", canvas->Owner());
    panel.SetSizeDelta({400, 200});
    RectLayout& corner = Child("Close", panel.Owner());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({-10, -10});
    // The panel's top-right corner is at (960 + 200, 540 + 100). The child's centre lies 10 in
    // from it and its half size of 10 reaches back out, so the two corners meet.
    EXPECT_TRUE(VecNear(corner.WorldCorners()[2], {1160 - 10 + 10, 640 - 10 + 10, 0}));
    panel.SetSizeDelta({600, 200});
    Frame();
    // Widening the panel to 600 moves its right edge to 960 + 300. The child follows, though
    // nothing was set on it.
    EXPECT_TRUE(VecNear(corner.GetTransform().Position(), {960 + 300 - 10, 540 + 100 - 10, 0}));
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(-10, -10));
}

TEST_F(LayoutTest, ThePassPlacesADeepChainAsEachElementsOwnReadingDoes) {
    // Two like chains of nested elements, each level with its own anchors, pivot and size. One
    // is brought up to date by the frame's layout pass, the other element by element through
    // its own reading of its parents, after the same change at the top.
    struct Level {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    };
    const Level levels[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -30}, {3, -2}},  {{0.1f, 0.2f}, {0.9f, 0.7f}, {0, 1}, {10, 0}, {5, 5}},
        {{1, 1}, {1, 1}, {1, 1}, {300, 200}, {-7, -9}},      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 12}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.6f}, {50, 25}, {1.5f, 2.5f}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, -4}, {0, 0}},
        {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.5f, 1}, {0, 10}, {0, -1}},
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 8}, {2, 0}},
    };
    // Builds one chain under the canvas, each element being the parent of the next, and returns
    // them from the top down.
    auto chain = [&](const std::string& name) {
        std::vector<RectLayout*> out;
        SceneObject* parent = &canvas->Owner();
        for (const Level& l : levels) {
            RectLayout& r = Child(name, *parent);
            r.SetAnchors(l.anchorMin, l.anchorMax);
            r.SetPivot(l.pivot);
            r.SetSizeDelta(l.sizeDelta);
            r.SetAnchoredPosition(l.anchored);
            out.push_back(&r);
            parent = &r.Owner();
        }
        return out;
    };
    const std::vector<RectLayout*> byPass = chain("ByPass"), byReading = chain("ByReading");
    // Settles both chains first, so that the change below is the only thing left to lay out.
    Frame();
    for (const std::vector<RectLayout*>* c : {&byPass, &byReading}) (*c)[0]->SetSizeDelta({-100, -60});
    std::vector<Vec3> read;
    for (RectLayout* r : byReading) {
        // Goes from the top down before the next frame, so these positions come from the elements'
        // own reading and not from the layout pass.
        r->Sync();
        read.push_back(r->GetTransform().LocalPosition());
    }
    Frame();
    for (size_t i = 0; i < byPass.size(); ++i) {
        // Compared exactly, without a tolerance: both routes have to arrive at the same
        // floating-point values.
        EXPECT_EQ(byPass[i]->GetTransform().LocalPosition(), read[i]) << "level " << i;
        // The pass must also leave alone what the elements had already worked out for themselves.
        EXPECT_EQ(byReading[i]->GetTransform().LocalPosition(), read[i]) << "level " << i;
        EXPECT_EQ(byPass[i]->GetRect().size(), byReading[i]->GetRect().size()) << "level " << i;
    }
    // Guards against a hollow success in which both routes agree because nothing was placed at
    // all.
    EXPECT_NE(read[3], Vec3(0.f));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectLayout& thumb = Child("Thumb", canvas->Owner());
    thumb.SetAnchors({1, 0}, {1, 0});  // from the bottom-right corner
    thumb.GetTransform().SetPosition({1800, 200, 0});
    // The anchor is at (1920, 0), so x is 1800 - 1920 = -120 while y stays 200.
    EXPECT_EQ(thumb.AnchoredPosition(), Vec2(-120, 200));
    Frame();  // the layout pass keeps it there
    EXPECT_TRUE(VecNear(thumb.GetTransform().Position(), {1800, 200, 0}));
    thumb.SetAnchoredPosition({-300, 100});
    // The other direction: 1920 - 300 = 1620, again without waiting for a frame.
    EXPECT_TRUE(VecNear(thumb.GetTransform().Position(), {1620, 100, 0}));
}

TEST_F(LayoutTest, WorldPerLocalAndScreenPoints) {
    canvas->ScaleWithScreenSize = true;
    canvas->ReferenceResolution = {960, 540};
    Frame();
    RectLayout& r = Child("Box", canvas->Owner());
    r.SetSizeDelta({100, 100});  // 200 pixels on screen
    EXPECT_NEAR(r.WorldPerLocal(), 2.f, 1e-5f);
    Vec2 local;
    // The box is centred on (960, 540). The point lies 100 pixels to the right of that, which at 2
    // pixels per unit is 50 units. An overlay canvas needs no camera, hence the null.
    ASSERT_TRUE(r.ScreenPointToLocal({1060, 540}, nullptr, local));
    EXPECT_TRUE(VecNear(Vec3(local, 0), {50, 0, 0}));
    EXPECT_TRUE(r.ContainsScreenPoint({860, 440}, nullptr));    // the bottom-left edge is inside
    EXPECT_FALSE(r.ContainsScreenPoint({1060, 640}, nullptr));  // the top-right edge is not
}

TEST_F(LayoutTest, GridPlacesCellsInOrder) {
    RectLayout& list = Child("List", canvas->Owner());
    list.SetSizeDelta({300, 400});
    auto* grid = list.Owner().AddComponent<GridLayout>();
    grid->CellSize = {100, 50};
    grid->Spacing = {10, 10};
    grid->Pad.Left = 5;
    grid->Pad.Top = 5;
    // With two columns, five cells fill three rows: 0 and 1, 2 and 3, then 4 alone.
    grid->Constraint = GridConstraint::FixedColumnCount;
    grid->ConstraintCount = 2;
    std::vector<RectLayout*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell" + std::to_string(i), list.Owner()));
    Child("Hidden", list.Owner()).Owner().SetActive(false);
    Frame();
    // The list's top-left corner is at (810, 740).
    auto topLeftOf = [](RectLayout& r) { return Vec2(r.WorldCorners()[1]); };
    // The padding moves the first cell to (810 + 5, 740 - 5). The next column starts 100 + 10
    // further right, at 925, and each row 50 + 10 lower, at 675 and 615.
    EXPECT_EQ(topLeftOf(*cells[0]), Vec2(815, 735));
    EXPECT_EQ(topLeftOf(*cells[1]), Vec2(925, 735));
    EXPECT_EQ(topLeftOf(*cells[2]), Vec2(815, 675));
    EXPECT_EQ(topLeftOf(*cells[4]), Vec2(815, 615));
    // The cells were never given a size; the grid imposes its own.
    EXPECT_EQ(cells[3]->Size(), Vec2(100, 50));

    grid->StartCorner = GridCorner::UpperRight;
    grid->ChildAlignment = BoxAnchor::UpperCenter;  // the 210-wide block centred in 295
    Frame();
    // Filling from the right puts cell 0 in the second column. The 295 units left after the
    // padding exceed the 210-wide block by 85, half of which, 42.5, lies to its left; the second
    // column adds 110.
    EXPECT_EQ(topLeftOf(*cells[0]), Vec2(810 + 5 + 42.5f + 110, 735));

    grid->FitContent = true;
    Frame();
    // The list's height of 400 gives way to top padding, three rows of 50 and the two gaps between
    // them: 175.
    EXPECT_FLOAT_EQ(list.Size().y, 5 + 3 * 50 + 2 * 10);
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    // Belongs to no object: GridSize works from the grid's settings and its arguments alone.
    GridLayout grid;
    grid.CellSize = {100, 100};
    grid.Spacing = {10, 0};
    int columns = 0, rows = 0;
    grid.GridSize(7, {320, 0}, columns, rows);  // 3 x 100 + 2 x 10 = 320
    EXPECT_EQ(columns, 3);
    // Seven cells in three columns need a third row for the last one, so the row count rounds up.
    EXPECT_EQ(rows, 3);
    grid.GridSize(7, {319, 0}, columns, rows);
    // One unit short of 320 the third column no longer fits; a partly visible column is not
    // counted.
    EXPECT_EQ(columns, 2);
    grid.GridSize(0, {319, 0}, columns, rows);
    // Without cells there are no rows, not one empty row.
    EXPECT_EQ(rows, 0);
}

TEST_F(LayoutTest, AspectRatioFitter) {
    RectLayout& frame = Child("Frame", canvas->Owner());
    frame.SetSizeDelta({400, 200});
    RectLayout& picture = Child("Picture", frame.Owner());
    auto* fit = picture.Owner().AddComponent<AspectRatioFitter>();
    struct Case {
        AspectMode mode;
        float ratio;
        Vec2 size;
    };
    // The order matters. The first three sizes follow from the 400 x 200 frame, but the last two
    // start from what the previous case left: the width of 400 gives 400 / 2 = 200 in height, then
    // that height gives 200 x 0.5 = 100 in width.
    const Case cases[] = {{AspectMode::FitInParent, 1.f, {200, 200}},
                          {AspectMode::EnvelopeParent, 1.f, {400, 400}},
                          {AspectMode::FitInParent, 4.f, {400, 100}},
                          {AspectMode::WidthControlsHeight, 2.f, {400, 200}},
                          {AspectMode::HeightControlsWidth, 0.5f, {100, 200}}};
    for (const Case& c : cases) {
        fit->Mode = c.mode;
        fit->AspectRatio = c.ratio;
        Frame();
        EXPECT_TRUE(VecNear(Vec3(picture.Size(), 0), Vec3(c.size, 0), 1e-3f)) << EnumName(c.mode);
    }
}

TEST_F(LayoutTest, CameraCanvasFillsTheCamerasViewAndHitsThroughIt) {
    SceneObject& camObject = world->CreateObject("UI Camera");
    auto* cam = camObject.AddComponent<Camera>();
    canvas->RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = cam;
    canvas->PlaneDistance = 10.f;
    Frame();
    const auto corners = Root().WorldCorners();
    // The canvas corners project onto the corners of the screen, and the third component is the
    // distance from the camera, which must equal PlaneDistance.
    EXPECT_TRUE(VecNear(cam->WorldToScreenPoint(corners[0]), {0, 0, 10}, 1e-2f));
    EXPECT_TRUE(VecNear(cam->WorldToScreenPoint(corners[2]), {1920, 1080, 10}, 1e-2f));
    RectLayout& r = Child("Box", canvas->Owner());
    r.SetSizeDelta({100, 100});
    // The box reaches 50 from the screen's centre at (960, 540). This point is 40 away on both
    // axes; the next is 140 to the right and misses.
    EXPECT_TRUE(r.ContainsScreenPoint({1000, 580}, cam));
    EXPECT_FALSE(r.ContainsScreenPoint({1100, 580}, cam));
}

// Counts the passes that lay its element out.
struct PassCounter : Component, LayoutController {
    int passes = 0;
    // Leaves the element and its children as they are, so counting does not disturb the layout
    // being counted.
    void LayoutSelf(RectLayout&) override { ++passes; }
};

TEST_F(LayoutTest, AnIdleFrameLaysOutNothingAndAChangeOnlyWhatItTouches) {
    RectLayout& left = Child("Left", canvas->Owner());
    RectLayout& right = Child("Right", canvas->Owner());
    auto* leftCount = left.Owner().AddComponent<PassCounter>();
    auto* rightCount = right.Owner().AddComponent<PassCounter>();
    RectLayout& inner = Child("Inner", left.Owner());
    auto* innerCount = inner.Owner().AddComponent<PassCounter>();
    Frame();
    // The first frame may take any number of passes, so later checks are relative to these counts.
    const int l = leftCount->passes, r = rightCount->passes, i = innerCount->passes;
    Frame();
    Frame();
    EXPECT_EQ(leftCount->passes, l);
    EXPECT_EQ(rightCount->passes, r);
    EXPECT_EQ(innerCount->passes, i);
    // Moved: laid out with its parent, whose controller (the counter) places its children.
    inner.SetAnchoredPosition({5, 5});
    Frame();
    EXPECT_EQ(innerCount->passes, i + 1);
    EXPECT_EQ(leftCount->passes, l + 1);
    EXPECT_EQ(rightCount->passes, r);
    // Resized: the element and, its rectangle changed, what is below it.
    right.SetSizeDelta({50, 50});
    Frame();
    EXPECT_EQ(rightCount->passes, r + 1);
    // A change on one side of the canvas must not reach the element on the other.
    EXPECT_EQ(leftCount->passes, l + 1);
    left.SetSizeDelta({60, 60});
    Frame();
    EXPECT_EQ(leftCount->passes, l + 2);
    // Nothing was set on the inner element; it is laid out again because its parent's rectangle
    // changed.
    EXPECT_EQ(innerCount->passes, i + 2);
    EXPECT_EQ(rightCount->passes, r + 1);
    Frame();
    EXPECT_EQ(leftCount->passes, l + 2) << "idle again";
    EXPECT_EQ(innerCount->passes, i + 2);
}

// Every element of the tree below `o`: its place, and its size both as kept and as worked out
// afresh from its parents.
struct Placed {
    std::string name;
    Vec3 local;
    // The size the element holds, and the one FreshSize derives without using any held value.
    Vec2 size, freshSize;
};
Vec2 FreshSize(const RectLayout* r) {
    if (!r) return Vec2(0.f);
    // The share of the parent's size between the anchors, plus the size delta. Above the topmost
    // rectangle the size counts as zero, so the canvas contributes its size delta alone. A panel
    // stretched over 1920 x 1080 with a delta of (-100, -60) gives 1820 x 1020.
    return FreshSize(r->ParentRect()) * (r->AnchorMax() - r->AnchorMin()) + r->SizeDelta();
}
void Record(SceneObject& o, std::vector<Placed>& out) {
    // An inactive object leaves out everything below it as well.
    if (!o.ActiveInHierarchy()) return;
    if (auto* r = o.GetComponent<RectLayout>())
        out.push_back({o.Name(), o.GetTransform().LocalPosition(), r->Size(), FreshSize(r)});
    // An object without a RectLayout adds no entry but its children are still visited. Walking in
    // child order lets two recordings of the same tree be compared by index.
    for (Transform* child : o.GetTransform().Children()) Record(child->Owner(), out);
}

TEST_F(LayoutTest, AChangeAnywhereLaysOutWhatDependsOnItAsAFullLayoutWould) {
    struct Tree {
        RectLayout *panel, *grid, *a, *b, *c, *inner, *deep, *side;
        GridLayout* cells;
        AspectRatioFitter* fit;
        std::vector<RectLayout*> cell;
    };
    // Each case gets a new tree, since some changes destroy, move or switch off parts of it.
    auto build = [&]() {
        Tree t{};
        t.panel = &Child("Panel", canvas->Owner());
        t.panel->FillParent();
        t.panel->SetSizeDelta({-100, -60});
        t.grid = &Child("Grid", t.panel->Owner());
        t.grid->SetSizeDelta({400, 300});
        t.cells = t.grid->Owner().AddComponent<GridLayout>();
        t.cells->CellSize = {80, 40};
        t.cells->Constraint = GridConstraint::FixedColumnCount;
        t.cells->ConstraintCount = 2;
        for (int i = 0; i < 4; ++i) t.cell.push_back(&Child("Cell" + std::to_string(i), t.grid->Owner()));
        t.a = &Child("A", t.panel->Owner());
        t.a->FillParent();
        t.a->SetSizeDelta({-10, -10});
        t.b = &Child("B", t.a->Owner());
        t.b->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        t.b->SetPivot({0, 1});
        t.c = &Child("C", t.b->Owner());
        t.fit = t.c->Owner().AddComponent<AspectRatioFitter>();
        t.fit->Mode = AspectMode::FitInParent;
        t.fit->AspectRatio = 2.f;
        // A plain object without a RectLayout, standing between the panel and the elements below
        // it.
        SceneObject& plain = world->CreateObject("Plain");
        plain.GetTransform().SetParent(&t.panel->GetTransform(), false);
        t.inner = &Child("Inner", plain);
        t.deep = &Child("Deep", t.inner->Owner());
        t.deep->SetAnchors({0, 0}, {0, 0});
        // Lies outside the panel and serves as the new parent in the cases that move something.
        t.side = &Child("Side", canvas->Owner());
        t.side->SetAnchors({1, 1}, {1, 1});
        t.side->SetSizeDelta({120, 90});
        return t;
    };
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
    };
    // Changes arrive by different ways: through setters, through fields written directly, such as
    // CellSize, through the object tree, and through the shared device and canvas. Each has to be
    // noticed by the next ordinary frame.
    const Case cases[] = {
        {"the panel's size", [](Tree& t) { t.panel->SetSizeDelta({-300, -200}); }},
        {"anchors in the middle", [](Tree& t) { t.b->SetAnchors({0, 0}, {0.5f, 1}); }},
        {"a pivot in the middle", [](Tree& t) { t.b->SetPivot({0.5f, 0.5f}); }},
        {"an anchored position deep down", [](Tree& t) { t.c->SetAnchoredPosition({7, -3}); }},
        {"the grid's cell size", [](Tree& t) { t.cells->CellSize = {100, 30}; }},
        {"the grid's columns", [](Tree& t) { t.cells->ConstraintCount = 3; }},
        {"a cell switched off", [](Tree& t) { t.cell[1]->Owner().SetActive(false); }},
        {"a cell moved by code", [](Tree& t) { t.cell[2]->GetTransform().SetPosition({5, 5, 0}); }},
        {"a cell put first", [](Tree& t) { t.cell[3]->GetTransform().SetAsFirstSibling(); }},
        {"a cell destroyed", [&](Tree& t) { world->DestroyImmediate(&t.cell[0]->Owner()); }},
        {"a cell added", [&](Tree& t) { Child("Added", t.grid->Owner()); }},
        {"an element moved to another parent", [](Tree& t) { t.c->GetTransform().SetParent(&t.side->GetTransform(), false); }},
        {"an element switched off moved to another parent", [](Tree& t) {
             t.b->SetEnabled(false);
             t.b->GetTransform().SetParent(&t.side->GetTransform(), false);
         }},
        {"the aspect ratio", [](Tree& t) { t.fit->AspectRatio = 0.5f; }},
        {"the fitter switched off", [](Tree& t) {
             t.fit->SetEnabled(false);
             t.c->SetSizeDelta({10, 10});
         }},
        {"below a plain object", [](Tree& t) { t.inner->SetSizeDelta({33, 44}); }},
        {"below a plain object then moved to another parent", [](Tree& t) {
             t.inner->SetSizeDelta({33, 44});
             // The plain object is what moves, taking Inner and Deep along.
             t.inner->GetTransform().Parent()->SetParent(&t.side->GetTransform(), false);
         }},
        {"the screen's size", [](Tree&) { Device().screenWidth = 1280; }},
        {"the canvas's scale", [&](Tree&) { canvas->ScaleFactor = 1.5f; }},
        {"a size set while switched off", [](Tree& t) {
             // The panel changes while A is off, and A is back on before the next frame, so it has
             // to catch up with a change made in its absence.
             t.a->Owner().SetActive(false);
             t.panel->SetSizeDelta({-500, -20});
             t.a->Owner().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Undoes what the screen and scale cases leave behind, as both settings outlive the tree.
        Device().screenWidth = 1920;
        canvas->ScaleFactor = 1.f;
        Tree t = build();
        // Lays out the new tree completely, so that the frame after the change has only that
        // change to deal with.
        Frame();
        c.apply(t);
        Frame();
        std::vector<Placed> changed, full;
        Record(canvas->Owner(), changed);
        // Repeats the layout for the whole canvas without any shortcut; its result is the measure
        // for the recording above.
        canvas->LayoutEverything();
        Record(canvas->Owner(), full);
        // Stops here if the counts differ, because the loop indexes both lists.
        ASSERT_EQ(changed.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(changed[i].name, full[i].name);
            EXPECT_EQ(changed[i].local, full[i].local) << full[i].name;
            EXPECT_EQ(changed[i].size, full[i].size) << full[i].name;
            // An independent check: the partial and the full pass could agree on a wrong size, but
            // not with one derived from the anchors alone.
            EXPECT_EQ(changed[i].size, changed[i].freshSize) << full[i].name;
        }
        world->DestroyImmediate(&t.panel->Owner());
        // Takes along whatever a case moved below Side, which destroying the panel does not reach.
        world->DestroyImmediate(&t.side->Owner());
    }
}

}  // namespace
