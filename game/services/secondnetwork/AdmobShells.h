#pragma once
// Services of the second ad network that scenes name but the game does not use: the start-up
// hook nobody raises, the rewarded-interstitial, idle medium-rectangle, low-interstitial and
// app-open services. Each exists once and survives scene loads; none shows an ad.

#include "engine/core/Event.h"
#include "game/runtime/GenericSingletonClass.h"

namespace game {

class AdmobInitlizationManager : public GenericSingletonClass<AdmobInitlizationManager> {
public:
    using admobSDKInitializationAddition = engine::Event<>::Callback;
    // Raised by nothing and heard by nothing; Add and Remove as with any event.
    static inline engine::Event<> admobSdkInitializationAddition;
};

class AdmobRewardedInterstitialManager : public GenericSingletonClass<AdmobRewardedInterstitialManager> {
public:
    bool hasGaveReward = false;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("hasGaveReward", &AdmobRewardedInterstitialManager::hasGaveReward);
    }
};

class IdleMrecManager : public GenericSingletonClass<IdleMrecManager> {};

class LowIntersititialManager : public GenericSingletonClass<LowIntersititialManager> {};

// The second network's app-open ad: nothing loads or shows it.
class AppOpenAdManager {};

class AppOpenAdLauncher : public GenericSingletonClass<AppOpenAdLauncher> {
public:
    void OnEnable() override { Owner().GetWorld().KeepAcrossScenes(Owner()); }
    void OnStart() override {}
    void LoadAd() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("LoadAd", &AppOpenAdLauncher::LoadAd);
    }
};

}  // namespace game
