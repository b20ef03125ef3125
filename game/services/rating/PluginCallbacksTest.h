#pragma once
// The menu's answer to the ad controller's calls: a rating prompt opens the rating dialog
// (the portrait or the landscape one, by the screen), and the reward and remote-settings
// calls are logged. One lives on the persistent services object; a second copy goes at once.
// The remote settings' arrival also sets `dummyDefaultRemoteValue` from the entry whose key
// `dummyRemoteKey` holds, a check that remote values reach the game.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PluginCallbacksTest : public engine::Component {
public:
    static constexpr const char* LandscapeDialog = "NativeAndroidRateDialogMenu";
    static constexpr const char* PortraitDialog = "PotraitNativeAndroidRateDialogMenu";

    static inline engine::Ref<PluginCallbacksTest> instance;
    std::string dummyRemoteKey;
    int32_t dummyDefaultRemoteValue = 0;

    // The registered copy; logs an error when there is none.
    static PluginCallbacksTest* Instance();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void promptReviewDialog();
    void NoRewardedVideo();
    void CancelRewardedAd();
    void EarnedReward();
    void OnRemoteDataFetched(const std::map<std::string, std::string>& values);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("dummyRemoteKey", &PluginCallbacksTest::dummyRemoteKey);
        v.Field("dummyDefaultRemoteValue", &PluginCallbacksTest::dummyDefaultRemoteValue);
        v.Method("promptReviewDialog", &PluginCallbacksTest::promptReviewDialog);
    }

private:
    bool subscribed_ = false;
};

}  // namespace game
