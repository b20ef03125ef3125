// The store's preview: the dummy dressed in a copy of the player's outfit with the chosen item
// (the player's own loadout untouched), an ability's clothes and model, the camera's glide that
// a second selection of the same view does not restart, a position the room lacks, the swipe's
// spin easing back, and the room shown only while the store is open.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/preview/PreviewManager.h"
#include "tests/game/shell/store/StoreScreenFixture.h"

using namespace game;

namespace {

// Hangs a PreviewManager and its rotator beside the base fixture's store, with a small room of
// named stations for it to look up. Both hats share the hat slot, so putting on one must displace
// the other, while the ability brings the suit along through its related skins. Tests call
// ShowItem directly and read the manager's fields; no store screen is driven.
class PreviewTest : public store_test::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        // The loadout is static and outlives a test's world, so it is reset here and again in
        // TearDown; otherwise one test's hat would be worn in the next.
        PlayerStoreProfile::CurrentLoadout = Loadout();
        oldHat = &Item<GameItemAccessory>("Old hat", 1, ItemsTypes::Accessory);
        oldHat->OccupiedSlots = {SkinSlot::Hat};
        newHat = &Item<GameItemAccessory>("Cap", 2, ItemsTypes::Accessory);
        // Two slots on one item: showing it has to write its ID under both HatID and MaskID.
        newHat->OccupiedSlots = {SkinSlot::Hat, SkinSlot::Mask};
        suit = &Item<GameItemClothes>("Suit", 3, ItemsTypes::Clothes);
        suit->OccupiedSlots = {SkinSlot::Body, SkinSlot::Arms};
        fly = &Item<GameItemFly>("Flight", 4, ItemsTypes::Ability);
        fly->RelatedSkins = {engine::Ref<GameItemSkin>(suit)};
        engine::SceneObject& model = Child(*items, "Wings");
        model.SetActive(false);
        fly->PreviewVariables.PreviewModel.object.Reset(&model);
        // The enumerator starts with a Cyrillic letter, so copy the name rather than type it: with
        // a Latin C it is a different identifier.
        fly->PreviewVariables.ItemPosition = PreviewItemPositions::Сounter;
        fly->PreviewVariables.CameraPosition = PreviewCameraPositions::Wardrobe;
        fly->PreviewVariables.DummyPosition = PreviewDummyPositions::Wardrobe;

        engine::SceneObject& room = world->CreateObject("ShopRoom");
        engine::SceneObject& host = world->CreateObject("Preview");
        // The host stays inactive until every link below is filled, so that the manager and the
        // rotator come up with a complete room. Activate it last when adding fields.
        host.SetActive(false);
        preview = host.AddComponent<PreviewManager>();
        rotator = host.AddComponent<PreviewRotator>();
        engine::SceneObject& counter = Child(room, "Counter");
        counter.GetTransform().SetLocalPosition({5, 0, 0});
        rotator->RotatableTransforms = {engine::Ref<engine::Transform>(&counter.GetTransform())};
        auto station = [&](const char* name, glm::vec3 at) -> engine::Transform& {
            engine::Transform& t = Child(room, name).GetTransform();
            t.SetLocalPosition(at);
            return t;
        };
        // The two views lie ten units apart, so changing between them is a real glide. Garage is
        // left out of all three tables on purpose: the missing-position test counts one error for
        // each.
        preview->CamPositionsToTransforms = {{PreviewCameraPositions::Weaponry, &station("WeaponryView", {0, 1, -4})},
                                             {PreviewCameraPositions::Wardrobe, &station("WardrobeView", {10, 1, -4})}};
        // Tests reach these entries by index; Wardrobe must stay at 1.
        preview->DummyPositionsToTransforms = {{PreviewDummyPositions::Weaponry, &station("Weaponry", {0, 0, 0})},
                                               {PreviewDummyPositions::Wardrobe, &station("Wardrobe", {10, 0, 0})}};
        preview->ItemPositionsToTransforms = {{PreviewItemPositions::Сounter, &counter.GetTransform()}};
        dummy = &world->CreateObject("Dummy");
        dummy->AddComponent<PreviewStuffHelper>();
        dummy->AddComponent<PrevewAnimationController>();
        preview->PreviewDummy.Reset(dummy);
        preview->PreviewCamera.Reset(world->CreateObject("PreviewCamera").AddComponent<engine::Camera>());
        preview->ShopObject.Reset(&room);
        preview->CameraLerpMult = 10.f;
        host.SetActive(true);
        Frames(1);
        // Worn since the loadout was read at the start.
        PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = oldHat->ID;
    }
    void TearDown() override {
        PlayerStoreProfile::CurrentLoadout = Loadout();
        // The base goes last, since it ends the world this fixture's pointers refer to.
        StoreScreenTest::TearDown();
    }
    // Frames until the camera has arrived; how many it took (-1: not within 400).
    int Glide() {
        // The flag is read before each frame, so a camera already in place gives 0 and one that
        // arrives during the nth frame gives n.
        for (int n = 0; n < 400; ++n) {
            if (!preview->needToMove) return n;
            Frames(1);
        }
        // A negative result also fails the callers' "greater than 1" checks, so a glide that never
        // ends is caught there.
        return -1;
    }

    GameItemAccessory *oldHat = nullptr, *newHat = nullptr;
    GameItemClothes* suit = nullptr;
    GameItemFly* fly = nullptr;
    PreviewManager* preview = nullptr;
    PreviewRotator* rotator = nullptr;
    engine::SceneObject* dummy = nullptr;
};

TEST_F(PreviewTest, TheDummyWearsTheChosenItemOverACopyOfThePlayersOutfit) {
    // The second argument asks for the outfit without the item: false puts the item on, true shows
    // what the player wears.
    preview->ShowItem(newHat, false);
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("HatID"), 2);
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("MaskID"), 2);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 1) << "the player's loadout is not touched";
    // The copy is made afresh on each call. The mask slot falls back to 0, nothing worn, instead
    // of keeping the 2 from the call before.
    preview->ShowItem(newHat, true);
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("HatID"), 1) << "the outfit as it is";
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("MaskID"), 0);
    EXPECT_EQ(preview->PreviewLoadout.Weapons.size(), 6u);

    // The ability has no slots of its own here; the 3 under BodyID is the suit's ID.
    preview->ShowItem(fly, false);
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("BodyID"), 3) << "an ability's clothes";
    ASSERT_NE(preview->currentPreviewObject.Get(), nullptr) << "and its model at the display spot";
    EXPECT_EQ(preview->currentPreviewObject->GetTransform().Parent(), preview->ItemPositionsToTransforms[0].ItemTransform.Get());
    EXPECT_EQ(dummy->GetTransform().Parent(), preview->DummyPositionsToTransforms[1].DummyTransform.Get());
}

TEST_F(PreviewTest, TheCameraGlidesToTheViewAndTheSameViewAgainDoesNotRestartIt) {
    preview->ShowItem(newHat, false);
    ASSERT_TRUE(preview->needToMove);
    const int frames = Glide();
    ASSERT_GT(frames, 1) << "a glide, not a jump";
    // The glide stops when it is close enough, hence a tolerance and not equality.
    EXPECT_LT(glm::distance(preview->PreviewCamera->GetTransform().Position(), glm::vec3(0, 1, -4)), 0.02f);
    // Neither the suit nor the cap sets preview positions, so both use the default view, the one
    // at (0, 1, -4).
    preview->ShowItem(suit, false);
    EXPECT_FALSE(preview->needToMove) << "the same view and distance";
    preview->ShowItem(fly, false);
    EXPECT_TRUE(preview->needToMove);
    EXPECT_GT(Glide(), 1);
}

TEST_F(PreviewTest, APositionTheRoomLacksIsLoggedAndPreviewsNothing) {
    preview->ShowItem(newHat, false);
    // Let the first glide finish, so that needToMove being false at the end means the failed
    // preview started none.
    Glide();
    engine::Transform* station = dummy->GetTransform().Parent();
    fly->PreviewVariables.CameraPosition = PreviewCameraPositions::Garage;
    fly->PreviewVariables.DummyPosition = PreviewDummyPositions::Garage;
    fly->PreviewVariables.ItemPosition = PreviewItemPositions::Garage;
    // Capturing starts after the cap was shown, so the count belongs to the ability alone.
    engine::LogCapture log;
    preview->ShowItem(fly, false);
    int missing = 0;
    // Each matching line adds 1, the comparison's bool taken as a number.
    for (const engine::LogLine& line : log.Lines()) missing += line.text.find(PreviewManager::NoNodeError) != std::string::npos;
    EXPECT_EQ(missing, 3) << "the view, the station and the display spot";
    EXPECT_FALSE(preview->needToMove);
    EXPECT_EQ(dummy->GetTransform().Parent(), station);
    EXPECT_EQ(preview->currentPreviewObject.Get(), nullptr);
}

TEST_F(PreviewTest, ASwipeSpinsTheDisplayAndItEasesBackToTheIdleSpin) {
    engine::VirtualInput& controls = engine::InputSystem::Of(*world).Virtual();
    auto swipe = controls.CreateAxis("Horizontal");
    // A negative axis value gives a positive speed: -0.5 becomes 150 within one frame.
    controls.SetAxis("Horizontal", -0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(rotator->rotationSpeed, 150.f);
    controls.SetAxis("Horizontal", 0.f);
    Frames(50);
    // The return is linear over 100 frames: after 50 the speed is 150 - 149.9 * 0.5 = 75.05, and
    // after 100 it is the idle 0.1.
    EXPECT_NEAR(rotator->rotationSpeed, 150.f + (0.1f - 150.f) * 0.5f, 0.05f);
    Frames(50);
    EXPECT_NEAR(rotator->rotationSpeed, 0.1f, 1e-3f);
    controls.RemoveAxis(swipe);

    preview->OnShopOpening();
    EXPECT_TRUE(preview->ShopObject->ActiveSelf());
    EXPECT_FLOAT_EQ(preview->PreviewCamera->Depth, 2.f);
    // The counter has been turning for a hundred frames; opening sets it to the identity rotation
    // (w first) at once.
    EXPECT_EQ(rotator->RotatableTransforms[0]->LocalRotation(), glm::quat(1, 0, 0, 0)) << "turned back";
    preview->OnShopClosed();
    EXPECT_FALSE(preview->ShopObject->ActiveSelf());
    EXPECT_FLOAT_EQ(preview->PreviewCamera->Depth, -2.f);
}

}  // namespace
