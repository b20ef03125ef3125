#include "game/services/AdsManager.h"

#include <string>

#include "engine/platform/Log.h"

namespace game {

namespace {

const std::string kFrame = "=======================";

}  // namespace

void AdsManager::ShowRewardedVideo(std::string_view placement, const RewardAction& rewardAction) {
    // No ad controller: the reward is granted at once.
    if (rewardAction) rewardAction();
    engine::Log::Info(kFrame + " SHOW REWARDED AD: " + std::string(placement) + " " + kFrame);
}

void AdsManager::ShowInterstitialAD(std::string_view placement) {
    engine::Log::Info(kFrame + " Show Interstitial: " + std::string(placement) + " " + kFrame);
}

void AdsManager::ShowMRecAD(std::string_view placement) {
    engine::Log::Info(kFrame + " Show Max MREC: " + std::string(placement) + " " + kFrame);
}

void AdsManager::HideMRecAD() { engine::Log::Info(kFrame + " Hide Max MRec " + kFrame); }


void AdsManager::LogEvent(std::string_view name) { engine::Log::Info("Events: " + std::string(name)); }

}  // namespace game
