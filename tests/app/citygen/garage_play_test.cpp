// The garage behind the spawn in the shipped city: its bay holds the garage car at first; the
// sedan bought in the store by fingers takes its place at once, and after a restart the bay
// holds the sedan again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectLayout.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "game/vehicles/garage/GarageManager.h"
#include "GameSceneFixture.h"
#include "tests/game/shell/store/StoreDays.h"

namespace {

using namespace engine;

class GaragePlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("garage-play", 3u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
    }
    // The name of the template the bay's vehicle is a copy of.
    std::string InBay() {
        game::GarageManager* garage = game::GarageManager::Instance();
        if (!garage || !garage->MainRespawner.Get()) return "no garage";
        SceneObject* out = garage->MainRespawner->GetControlledObject();
        SceneObject* prefab = out ? game::PoolManager::Instance().PrefabOf(out) : nullptr;
        return prefab ? prefab->Name() : "nothing";
    }
};

TEST_F(GaragePlayTest, TheSedanBoughtInTheStoreStandsInTheBayAndStaysAfterARestart) {
    EXPECT_EQ(InBay(), "GarageCar");
    store_test::NoSalesToday();
    game::PlayerInfoManager::SetMoney(500);
    Tap("UI/Canvas/Game/StoreButton");
    Tap("UI/Canvas/Shop/Categories/Vehicles");
    Tap("UI/Canvas/Shop/Elements/Vehicles/Viewport/Content/Sedan");
    Tap("UI/Canvas/Shop/BuyPanel/BuyButton");
    EXPECT_EQ(game::PlayerInfoManager::Money(), 400);
    Tap("UI/Canvas/Shop/Close");
    Frames(60);
    EXPECT_EQ(InBay(), "GarageSedan") << "the bay was free: at once";
    EXPECT_EQ(game::GarageManager::MainVehicleId(), 7001);

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    Frames(30);
    EXPECT_EQ(InBay(), "GarageSedan");
}

}  // namespace
