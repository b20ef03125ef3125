/*
 * Checks how marks on the minimap choose between icon and arrow, and how the map handles taps and
 * the user mark. MapWorld puts the hero at the origin, so an object's position is also its offset
 * from the centre of the map. Moving the object or changing the map's mode and then running a
 * frame makes the mark choose its picture again, whereas hiding and showing act at once. Map
 * points become hits through physics, so newly added colliders need a frame before the map is
 * tapped.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/shell/map/MarkButton.h"
#include "game/shell/map/MapWorld.h"

using engine::Vec3;
using game::MarkForMiniMap;
using game::MiniMap;

namespace {

class MarkForMiniMapTest : public map_testing::MapWorld {};

// A metro station's mark, as far as taps go.
struct Station : MarkForMiniMap {
    int taps = 0;
    void MarckOnClick() override { ++taps; }
};

TEST_F(MarkForMiniMapTest, TheMapSetsUpItsCameraAndAPlaneUnderTheCityOnTheMapLayer) {
    EXPECT_EQ(MiniMap::Instance(), map);
    ASSERT_EQ(MiniMap::miniMapLayerNumber, engine::Layers::NameToLayer("MiniMap"));
    // The layer serves as a shift count in the mask test below, so it must not be negative.
    EXPECT_GE(MiniMap::miniMapLayerNumber, 0);
    EXPECT_EQ(camera->OrthographicSize, 120.f);
    // MapWorld sets the mask to 0, so this bit can only have been added by the map itself.
    EXPECT_TRUE(camera->CullingMask & (1u << MiniMap::miniMapLayerNumber));
    engine::SceneObject* plane = map->MapPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->Layer(), MiniMap::miniMapLayerNumber);
    EXPECT_EQ(plane->GetTransform().LocalScale(), Vec3(100.f, 0.1f, 100.f));
    const Vec3 forward = plane->GetTransform().Forward();
    EXPECT_NEAR(forward.z, -1.f, 1e-4f) << "turned round about the vertical";
}

TEST_F(MarkForMiniMapTest, AnObjectBeyondTheVisibleRangeShowsAnArrowAtItsEdgeInsteadOfItsIcon) {
    MarkForMiniMap& mark = Marked("Car", {200, 0, 0});
    EXPECT_EQ(mark.visibleRange, 107.f);
    EXPECT_EQ(mark.iconY, 1.f);
    ASSERT_TRUE(mark.drawedIcon);
    EXPECT_EQ(mark.drawedIcon->Name(), "MapIcon");
    EXPECT_EQ(mark.drawedIcon->Layer(), MiniMap::miniMapLayerNumber);
    Frames(2);
    ASSERT_TRUE(mark.drawedArrow);
    EXPECT_EQ(mark.drawedArrow->Name(), "ArrowIcon");
    const Vec3 arrow = mark.drawedArrow->GetTransform().Position();
    // The car is 200 m east, so its arrow is pulled in along the same direction to the visible
    // range of 107 m. That is still inside the camera's half-height of 120.
    EXPECT_NEAR(arrow.x, 107.f, 1e-3f);
    EXPECT_NEAR(arrow.z, 0.f, 1e-3f);
    EXPECT_EQ(arrow.y, 1.f);
    EXPECT_TRUE(Drawn(mark.arrowRenderer));
    EXPECT_FALSE(Drawn(mark.iconRenderer));
    const Vec3 up = mark.drawedArrow->GetTransform().Up(), forward = mark.drawedArrow->GetTransform().Forward();
    EXPECT_NEAR(forward.y, -1.f, 1e-4f) << "laid flat, facing the map camera";
    EXPECT_NEAR(up.x, 1.f, 1e-4f) << "its tip pointing east, at the car";

    // 100 m is within the range of 107, so the icon takes over from the arrow.
    mark.GetTransform().SetPosition({0, 0, 100});
    Frames(1);
    EXPECT_TRUE(Drawn(mark.iconRenderer));
    EXPECT_FALSE(Drawn(mark.arrowRenderer));
    const Vec3 icon = mark.drawedIcon->GetTransform().Position();
    EXPECT_EQ(icon, Vec3(0.f, 1.f, 100.f)) << "the icon follows its object";

    // 400 m would call for an arrow on the small map; the full-screen switch alone makes the icon
    // show.
    mark.GetTransform().SetPosition({0, 0, -400});
    map->IsFullScreen = true;
    Frames(1);
    EXPECT_TRUE(Drawn(mark.iconRenderer)) << "the full map shows every icon";
    EXPECT_FALSE(Drawn(mark.arrowRenderer));
    // 20 + 120 x 0.125 = 35 on each axis.
    EXPECT_EQ(mark.drawedIcon->GetTransform().LocalScale(), Vec3(20.f + 120.f * 0.125f)) << "grown with the map's size";
}

TEST_F(MarkForMiniMapTest, WithoutFullMapArrowsOnlyNearObjectsGetAnArrow) {
    MarkForMiniMap& mark = Marked("Shop", {200, 0, 0});
    mark.FullMapArrow = false;
    // Without full-map arrows, an arrow needs a distance between the visible range of 107 m and
    // this limit. 200 m is past both, while 140 m lies between them.
    mark.NotFullMapVisibleRange = 150.f;
    Frames(2);
    EXPECT_FALSE(Drawn(mark.arrowRenderer)) << "200 m is past its own 150 m";
    mark.GetTransform().SetPosition({140, 0, 0});
    Frames(1);
    EXPECT_TRUE(Drawn(mark.arrowRenderer));
}

TEST_F(MarkForMiniMapTest, HiddenSwitchedOffAndDestroyedMarksTakeTheirPicturesAlong) {
    MarkForMiniMap& mark = Marked("Car", {200, 0, 0});
    Frames(2);
    // No frame runs between hiding, showing and the checks, so both calls must change the tint of
    // the two pictures directly.
    mark.HideIcon();
    EXPECT_FALSE(mark.drawing);
    EXPECT_EQ(mark.iconRenderer->Tint.a, 0.f);
    EXPECT_EQ(mark.arrowRenderer->Tint.a, 0.f);
    mark.ShowIcon();
    EXPECT_EQ(mark.arrowRenderer->Tint.a, 1.f);
    mark.Owner().SetActive(false);
    EXPECT_FALSE(mark.drawing);
    mark.Owner().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Drawn(mark.arrowRenderer)) << "back on, the arrow routine runs again";
    // Copies of the references, because the mark that holds the originals is about to be
    // destroyed. They read as empty once their objects are gone.
    engine::Ref<engine::SceneObject> icon = mark.drawedIcon, arrow = mark.drawedArrow;
    world->Destroy(&mark.Owner());
    Frames(2);  // the pictures go at the end of the frame after
    EXPECT_FALSE(icon.Get());
    EXPECT_FALSE(arrow.Get()) << "no arrow left pointing at nothing";
}

TEST_F(MarkForMiniMapTest, ABlinkingMarkFlipsOnlyWhenShownAfterItsBlinkTime) {
    MarkForMiniMap& mark = Marked("Mission", {10, 0, 0}, false);
    mark.blinkIcon = true;
    struct Step {
        float wait;
        bool visible;
    } steps[] = {{0.6f, true}, {0.1f, true}, {0.6f, false}, {0.6f, true}};
    for (const Step& s : steps) {
        // Turns seconds into whole frames, 0.6 s into 30 and 0.1 s into 5. Adding 0.5 before the
        // cut to int rounds to nearest, so a quotient such as 29.999 does not lose a frame.
        Frames(int(s.wait / 0.02f + 0.5f), 0.02f);
        // Time passing does not flip the mark; this call does, once enough time has gone by.
        mark.ShowIcon();
        EXPECT_EQ(mark.isBlinkVisible, s.visible) << "after " << s.wait;
        EXPECT_EQ(mark.drawing, s.visible);
        EXPECT_EQ(mark.drawedIcon->ActiveSelf(), s.visible);
    }
}

TEST_F(MarkForMiniMapTest, AMarkWithoutAMapDrawsNothing) {
    // The map goes before the mark is made, so the mark has to start without one and leave both
    // pictures empty.
    world->DestroyImmediate(&map->Owner());
    MarkForMiniMap& mark = Marked("Lost", {0, 0, 0});
    Frames(2);
    EXPECT_FALSE(mark.drawedIcon);
    EXPECT_FALSE(mark.drawedArrow);
}

TEST_F(MarkForMiniMapTest, TheUserMarkGoesToTheGroundUnderTheMapPointAndTapsReachClickableMarks) {
    // Lets the map's plane join the physics, without which the user mark would find no ground.
    Frames(1, 0.02f);
    map->LocateUserMark({50, 0, -20});
    ASSERT_TRUE(map->UserMark->Owner().ActiveSelf());
    const Vec3 at = map->UserMark->Position();
    EXPECT_NEAR(at.x, 50.f, 1e-3f);
    EXPECT_NEAR(at.z, -20.f, 1e-3f);
    EXPECT_NEAR(at.y, 0.f, 0.01f);

    engine::SceneObject& o = world->CreateObject("Station");
    o.SetActive(false);
    auto* station = o.AddComponent<Station>();
    o.SetActive(true);
    engine::SceneObject& button = world->CreateObject("Station Button");
    button.SetLayer(MiniMap::miniMapLayerNumber);
    // The button floats 5 m over the ground and covers x from -35 to -25 and z from 25 to 35. The
    // first tap falls within it and the second, 60 m to the east, does not, so one tap is counted.
    button.GetTransform().SetPosition({-30, 5, 30});
    button.AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    button.AddComponent<game::MarkButton>()->Init(station);
    Frames(1, 0.02f);
    map->MarkOnClick({-30, 0, 30});
    map->MarkOnClick({30, 0, 30});  // the bare plane
    EXPECT_EQ(station->taps, 1);
}

}  // namespace
