#pragma once
// An older analytics service that scenes still reference: one per game, kept across scenes.
// None of its reports sends anything and nothing in the game calls them; their argument
// kinds stay for the scenes that name them.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Enum.h"
#include "game/runtime/GenericSingletonClass.h"

namespace game {

class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
public:
    enum class rewardedstate : int32_t {
        FREE_COINS = 0,
        EXTRA_LIFE = 1,
        POWER_INCREASE = 2,
        HEALTH_INCREASE = 3,
        UNLOCK_LEVEL = 4,
        NO_VIDEO = 5,
        UNLOCK_PLAYER = 6,
        DOUBLE_COINS = 7,
    };
    enum class levelState : int32_t { LEVEL_STARTED = 0, LEVEL_ENDED = 1, HIGH_LEVEL_STARTED = 2, HIGH_LEVEL_ENDED = 3, OTHER_MODES = 4 };

    bool TimeSpentAnalytics = true;

    void MoreGamesQuit() {}
    void MoreGamesCancel() {}
    void MoreGamesMore() {}
    void PrivacyPolicyConsentYes() {}
    void PrivacyPolicyConsentNo() {}
    void PrivacyPolicyDocumentReading() {}
    void HouseAdsNameEvent(std::string_view) {}
    void HouseAds_SpecificGameEvent_Click(std::string_view, std::string_view) {}
    void otherads(std::string_view) {}
    void adsServed(std::string_view) {}
    void currentVersion() {}
    void GameStartStatus() {}
    void InternetConnection(bool) {}
    void characterUnlock(int32_t) {}
    void characterDeath(int32_t, int32_t) {}
    void miniEvents(std::string_view, std::string_view) {}
    void userTimeSpent() {}
    void rewarded_watch(rewardedstate, int32_t, int32_t) {}
    void LevelStatus(levelState, int32_t) {}
    void rateus() {}
    void moregames() {}
    void AdsLoadStatus(std::string_view) {}
    void InHouseLoadStatus(std::string_view) {}
    void languageSelect(std::string_view) {}
    void AutoFire(std::string_view, bool) {}
    void MatchesWon() {}
    void MatchesLoss() {}
    void crossPromotionAnalysis(bool) {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TimeSpentAnalytics", &AnalyticsManager::TimeSpentAnalytics);
    }
};

inline constexpr engine::EnumEntry<AnalyticsManager::rewardedstate> kRewardedStateNames[] = {
    {AnalyticsManager::rewardedstate::FREE_COINS, "FREE_COINS"},         {AnalyticsManager::rewardedstate::EXTRA_LIFE, "EXTRA_LIFE"},
    {AnalyticsManager::rewardedstate::POWER_INCREASE, "POWER_INCREASE"}, {AnalyticsManager::rewardedstate::HEALTH_INCREASE, "HEALTH_INCREASE"},
    {AnalyticsManager::rewardedstate::UNLOCK_LEVEL, "UNLOCK_LEVEL"},     {AnalyticsManager::rewardedstate::NO_VIDEO, "NO_VIDEO"},
    {AnalyticsManager::rewardedstate::UNLOCK_PLAYER, "UNLOCK_PLAYER"},   {AnalyticsManager::rewardedstate::DOUBLE_COINS, "DOUBLE_COINS"}};
constexpr std::span<const engine::EnumEntry<AnalyticsManager::rewardedstate>> EnumMembers(AnalyticsManager::rewardedstate) {
    return kRewardedStateNames;
}

inline constexpr engine::EnumEntry<AnalyticsManager::levelState> kLevelStateNames[] = {
    {AnalyticsManager::levelState::LEVEL_STARTED, "LEVEL_STARTED"},
    {AnalyticsManager::levelState::LEVEL_ENDED, "LEVEL_ENDED"},
    {AnalyticsManager::levelState::HIGH_LEVEL_STARTED, "HIGH_LEVEL_STARTED"},
    {AnalyticsManager::levelState::HIGH_LEVEL_ENDED, "HIGH_LEVEL_ENDED"},
    {AnalyticsManager::levelState::OTHER_MODES, "OTHER_MODES"}};
constexpr std::span<const engine::EnumEntry<AnalyticsManager::levelState>> EnumMembers(AnalyticsManager::levelState) {
    return kLevelStateNames;
}

}  // namespace game
