#pragma once
// Small ad components that scenes name and that do little or nothing: the old rewarded-ad
// button, the health video hook, the loading screen of the in-app store, two editor tools, and
// the mark of functions called back from native code.

#include <typeindex>

#include "engine/core/Component.h"
#include "game/services/OfflineAdsFullscreen.h"

namespace game {

class RewardedAds : public engine::Component {
public:
    // Logs "Show Reward Ad"; no ad is shown.
    void Click();
    // Whether the ad was watched to the end; nothing follows from it.
    void Callback(AdsResult showResult);

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Click", &RewardedAds::Click);
    }
};

class HandleHealthRewardedVideo : public engine::Component {};

class InAppLoadingMenu : public engine::Component {
public:
    // Destroys the root object of the hierarchy it stands in.
    void destroyMe();

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("destroyMe", &InAppLoadingMenu::destroyMe);
    }
};

class FindAdsPluginFolder : public engine::Component {};
class ResourcesTextureOptimization : public engine::Component {};

// Marks a function that native code calls back, with the type of its callback.
struct MonoPInvokeCallbackAttribute {
    explicit MonoPInvokeCallbackAttribute(std::type_index t) : type(t) {}
    std::type_index type;
};

}  // namespace game
