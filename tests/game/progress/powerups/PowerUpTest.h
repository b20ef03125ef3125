#pragma once
// Power-ups on a held wall clock: a store with the item bought, a StuffManager for the running
// list, and seconds of play run as frames of physics steps.

#include <chrono>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"
#include "game/progress/ProgressTest.h"

namespace progress_test {

class PowerUpTest : public ProgressTest {
protected:
    static constexpr int32_t kId = 42;

    void SetUp() override {
        ProgressTest::SetUp();
        engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'714'564'800));
        game::ShopManager::LoadBI();  // this test's fresh store
        MakeStuffManager();
    }
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        engine::Time::SetTimeScale(1.f);
        ProgressTest::TearDown();
    }

    void MakeStuffManager() { world->CreateObject("Stuff").AddComponent<game::StuffManager>(); }

    // A power-up of `units` bought units, given to the player.
    template <class T = game::GameItemPowerUp>
    T& Bought(int32_t units = 2, int32_t id = kId) {
        T& item = *world->CreateObject("PowerUp" + std::to_string(id)).template AddComponent<T>();
        item.ID = id;
        game::ShopManager::SetBIValue(id, units);
        item.OnBuy();
        return item;
    }

    // Seconds of play in frames of 0.1 s (five physics steps each).
    void Play(float seconds) { Frames(int(seconds * 10.f + 0.5f), 0.1f); }
    static void WallSeconds(int seconds) { engine::WallClock::Advance(std::chrono::seconds(seconds)); }

    static int32_t StoredDuration(int32_t id = kId) { return game::BaseProfile::GetValue<int32_t>("duration" + std::to_string(id)); }
    static int64_t StoredCdStart(int32_t id = kId) { return game::BaseProfile::GetValue<int64_t>("cdStart" + std::to_string(id)); }
    static bool Running(const game::GameItemPowerUp& item) {
        for (const auto& ref : game::StuffManager::ActivePowerUps())
            if (ref.Get() == &item) return item.isActive;
        return false;
    }
};

}  // namespace progress_test
