/*
 * Checks when the item that changes the hero's body may be equipped: the hero must be alive, have
 * enough free height above, and the item must have time left or its cooldown over. The fixture
 * sets up a hero on the ground with one bought changer, a state that allows equipping, and the
 * tests then take conditions away.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/progress/powerups/GameItemPlayerChanger.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace hero_testing {
namespace {

class PlayerChangerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        engine::Log::SetQuiet(true);
        // The clock is held before OnBuy stores its times, and the unit count is set before OnBuy
        // turns it into a duration.
        engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'714'564'800));
        game::ShopManager::LoadBI();
        world->CreateObject("Stuff").AddComponent<game::StuffManager>();
        Ground();
        PlayerHero();
        changer = world->CreateObject("Changer").AddComponent<game::GameItemPlayerChanger>();
        changer->ID = 5;
        game::ShopManager::SetBIValue(5, 1);
        changer->OnBuy();
    }
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        PlayerTest::TearDown();
        engine::Preferences().Close();
    }
    // A slab on the obstacle layer whose underside is `height` above the hero's feet.
    void Ceiling(float height) {
        // Takes the lowest layer set in the mask: 0x500 gives layer 8. An empty mask runs to 32
        // and is caught by the assertion.
        const uint32_t mask = controller->ObstaclesLayerMask;
        int layer = 0;
        while (layer < 32 && !(mask & (1u << layer))) ++layer;
        ASSERT_LT(layer, 32);
        // The box is placed by its centre and is 0.5 thick, hence the 0.25: for 1.9 the centre is
        // at 2.15 and the underside at 1.9.
        engine::SceneObject& slab = Box("Ceiling", {0.f, height + 0.25f, 0.f}, {4.f, 0.5f, 4.f});
        slab.SetLayer(layer);
        physics->SyncTransforms();
    }

    game::GameItemPlayerChanger* changer = nullptr;
};

TEST_F(PlayerChangerTest, TheOtherBodyNeedsRoomAboveTheHero) {
    EXPECT_TRUE(changer->CanBeEquiped());
    Ceiling(2.1f);  // beyond the 2 the other body needs up
    EXPECT_TRUE(changer->CanBeEquiped());
    Ceiling(1.9f);
    EXPECT_FALSE(changer->CanBeEquiped());
}

TEST_F(PlayerChangerTest, ADeadHeroCannotChange) {
    player->Dead = true;
    EXPECT_FALSE(changer->CanBeEquiped());
}

TEST_F(PlayerChangerTest, WithNoTimeLeftDuringItsCooldownItIsRefusedAnywhere) {
    changer->RemainingDuration = 0;
    changer->cdStartTime = game::TimeManager::Now();
    EXPECT_FALSE(changer->CanBeEquiped());
    // Running, it needs no room check.
    changer->RemainingDuration = 30;
    changer->isActive = true;
    Ceiling(1.f);
    EXPECT_TRUE(changer->CanBeEquiped());
}

}  // namespace
}  // namespace hero_testing
