/*
 * Feeds made-up finger touches to the full map's touch area and checks the three gestures it
 * knows: long press, tap and pinch. The fixture adds a screen-wide area with the pad and the pinch
 * on top of the map from MapWorld. A press travels from the input system to the pad, which turns
 * pixels into a map point and either places the user mark or taps what lies there. The pinch
 * instead reports through the virtual axis "MapZoom". Touches act only as frames run, so each
 * change of a finger is followed by at least one frame before its result is read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/map/MapWorld.h"
#include "game/shell/map/MarkButton.h"
#include "game/shell/map/TouchPadForUserMark.h"
#include "game/shell/map/ZoomPinch.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Counts the taps that reach a mark. The override must keep the base method's spelling,
// MarckOnClick, to be called.
struct TappedMark : game::MarkForMiniMap {
    int taps = 0;
    void MarckOnClick() override { ++taps; }
};

// The full map's touch area over the whole screen, with the long-press pad and the pinch.
class MapTouchTest : public map_testing::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        engine::SceneObject& canvas = world->CreateObject("Full Map");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& area = world->CreateObject("Touch Area");
        // Off while the parts are put together, so the pad has its MainRect before it starts.
        area.SetActive(false);
        area.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto* rect = area.AddComponent<engine::RectLayout>();
        rect->FillParent();
        area.AddComponent<engine::Image>()->SetAlpha(0.f);
        pad = area.AddComponent<game::TouchPadForUserMark>();
        pad->MainRect.Reset(rect);
        pinch = area.AddComponent<game::ZoomPinch>();
        area.SetActive(true);
        Frames(1, 0.02f);  // the map's plane joins the physics
    }
    engine::InputSystem& Fingers() { return engine::InputSystem::Of(*world); }
    Vec2 Centre() const { return {engine::Screen::Width() / 2.f, engine::Screen::Height() / 2.f}; }
    // MapWorld creates the user mark switched off, so its own switch tells whether it was placed.
    bool MarkPlaced() const { return map->UserMark->Owner().ActiveSelf(); }

    game::TouchPadForUserMark* pad = nullptr;
    game::ZoomPinch* pinch = nullptr;
};

TEST_F(MapTouchTest, ALongPressOfAHundredFramesPlacesTheUserMarkWhereTheFingerWentDown) {
    // 96 px right of and 54 px above the middle: a tenth of the area's half-width and half-height.
    const Vec2 at = Centre() + Vec2(96.f, 54.f);
    Fingers().BeginTouch(0, at);
    Frames(99);
    EXPECT_FALSE(MarkPlaced()) << "99 frames";
    Frames(1);
    ASSERT_TRUE(MarkPlaced()) << "the 100th frame";
    // 96 px x 240 / 1920 = 12 and 54 px x 240 / 1080 = 12. Up on the screen becomes +z on the map.
    const Vec3 mark = map->UserMark->Position();
    // Twice the map's size of 120 over the area's 1920 x 1080 pixels, on a 1920 x 1080 screen.
    EXPECT_NEAR(mark.x, 12.f, 1e-3f);
    EXPECT_NEAR(mark.z, 12.f, 1e-3f);
    Fingers().EndTouch(0);
    Frames(1);
}

TEST_F(MapTouchTest, APressThatDriftsMoreThanTenPixelsPlacesNothing) {
    struct Case {
        float drift;
        bool placed;
    } cases[] = {{10.f, true}, {11.f, false}};
    for (const Case& c : cases) {
        // The first case places the mark, so it is switched off again or the second case would see
        // the old one.
        map->UserMark->Owner().SetActive(false);
        Fingers().BeginTouch(0, Centre());
        Frames(5);
        Fingers().MoveTouch(0, Centre() + Vec2(0.f, c.drift));
        // With the five frames before the move this makes 125, well past the 100 needed, so only
        // the drift can prevent the mark. Exactly 10 px is still allowed.
        Frames(120);
        EXPECT_EQ(MarkPlaced(), c.placed) << "drift " << c.drift;
        Fingers().EndTouch(0);
        Frames(2);
    }
}

TEST_F(MapTouchTest, LiftingTheFingerTapsTheMarkUnderIt) {
    engine::SceneObject& station = world->CreateObject("Station");
    auto* mark = station.AddComponent<TappedMark>();
    engine::SceneObject& button = world->CreateObject("Station Button");
    button.SetLayer(game::MiniMap::miniMapLayerNumber);
    // The map point under the pixel touched below, by the same sum as in the long-press test. The
    // box is 4 m wide and so covers 10 to 14 on x and z.
    button.GetTransform().SetPosition({12, 5, 12});
    button.AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    button.AddComponent<game::MarkButton>()->Init(mark);
    Frames(1, 0.02f);
    Fingers().BeginTouch(0, Centre() + Vec2(96.f, 54.f));
    // Three frames are far short of a long press, so lifting the finger counts as a tap.
    Frames(3);
    Fingers().EndTouch(0);
    Frames(2);
    EXPECT_EQ(mark->taps, 1);
    EXPECT_FALSE(MarkPlaced()) << "a short tap places no mark";
}

TEST_F(MapTouchTest, APinchFromAHundredToEightyPixelsGivesTheZoomAxisTwenty) {
    const engine::VirtualInput& axes = Fingers().Virtual();
    EXPECT_TRUE(axes.AxisExists("MapZoom"));
    Fingers().BeginTouch(0, Centre() - Vec2(50.f, 0.f));
    Fingers().BeginTouch(1, Centre() + Vec2(50.f, 0.f));
    Frames(2);
    EXPECT_EQ(axes.GetAxis("MapZoom"), 0.f);
    // The fingers go from 100 px apart to 80, and the axis gives old distance minus new: closing
    // is positive, here 20. It holds one frame's change, so it drops to 0 on the next still frame.
    Fingers().MoveTouch(1, Centre() + Vec2(30.f, 0.f));
    Frames(1);
    EXPECT_NEAR(axes.GetAxis("MapZoom"), 20.f, 1e-3f);
    Frames(1);
    EXPECT_EQ(axes.GetAxis("MapZoom"), 0.f) << "still fingers zoom no more";
    Fingers().EndTouch(1);
    Frames(1);
    // Moves the remaining finger by 50 px, which would show on the axis if a lone finger were
    // still measured against the lifted one.
    Fingers().MoveTouch(0, Centre());
    Frames(1);
    EXPECT_EQ(axes.GetAxis("MapZoom"), 0.f) << "one finger does not zoom";
    Fingers().EndTouch(0);
    pinch->Owner().SetActive(false);
    EXPECT_FALSE(axes.AxisExists("MapZoom")) << "the axis goes with the pinch";
}

}  // namespace
