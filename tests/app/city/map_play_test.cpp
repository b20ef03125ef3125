// The demo city's map as a player uses it, in a window with the mouse: the MAP button on the
// mini-map in the top-right corner opens the full map over the screen; holding the button down on it
// for a hundred frames places the user mark on the ground there (its own icon appears on the
// map); CLOSE goes back to the mini-map, which follows the hero again.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/shell/MiniMap.h"
#include "game/shell/map/MarkForMiniMap.h"
#include "support/DesktopEventQueue.h"
#include "DesktopPlayWorld.h"

namespace {

using namespace engine;

class MapPlayTest : public testing_support::DesktopPlayWorld {};

TEST_F(MapPlayTest, TheFullMapOpensFromTheCornerTakesALongPressForTheUserMarkAndCloses) {
    Frames(5);
    game::MiniMap* map = game::MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    Camera* camera = map->MiniMapCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(map->IsFullScreen);
    EXPECT_LT(camera->ViewportRect.width, 0.5f) << "a corner of the screen";
    const glm::vec3 hero = map->Target->GetTransform().Position();
    EXPECT_NEAR(camera->GetTransform().Position().x, hero.x, 0.01f) << "over the hero";
    EXPECT_NEAR(camera->GetTransform().Position().z, hero.z, 0.01f);

    SceneObject* open = world->Find("MapInterface/Open Map");
    ASSERT_NE(open, nullptr);
    Click(*open->GetComponent<Button>());
    ASSERT_TRUE(map->IsFullScreen);
    EXPECT_EQ(camera->ViewportRect.width, 1.f);
    EXPECT_EQ(camera->OrthographicSize, map->FullMapOrthographicSize);
    SceneObject* panel = world->Find("FullMapInterface/Full Map");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());

    // A long press 72 pixels above the middle: the user mark goes on the ground 110 m north of
    // where the map looks, the full map being 1100 m high on 720 pixels.
    ASSERT_FALSE(map->UserMark->Owner().ActiveSelf());
    const glm::vec3 over = camera->GetTransform().Position();
    testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kWidth / 2, kHeight / 2 - 72);
    Frames(99);
    EXPECT_FALSE(map->UserMark->Owner().ActiveSelf()) << "not yet";
    Frames(2);
    testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kWidth / 2, kHeight / 2 - 72);
    Frames(2);
    ASSERT_TRUE(map->UserMark->Owner().ActiveSelf());
    const glm::vec3 mark = map->UserMark->Position();
    const float north = 72.f * 2.f * map->FullMapOrthographicSize / float(kHeight);
    EXPECT_NEAR(mark.x, over.x, 0.5f);
    EXPECT_NEAR(mark.z, over.z + north, 0.5f);
    EXPECT_LT(mark.y, 60.f) << "on the ground or a roof, under the map camera";
    auto* icon = map->UserMark->GetComponentInChildren<game::MarkForMiniMap>();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->drawedIcon) << "the user mark shows on the map";

    Button* close = panel->GetComponentInChildren<Button>();
    ASSERT_NE(close, nullptr);
    Click(*close);
    EXPECT_FALSE(map->IsFullScreen);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(camera->OrthographicSize, map->MiniMapOrthographicSize);
    EXPECT_NEAR(camera->GetTransform().Position().x, map->Target->GetTransform().Position().x, 0.01f);
}

}  // namespace
