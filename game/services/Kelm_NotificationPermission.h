#pragma once
// Asks the player for the right to post notifications, which phones on Android 13 (level 33)
// and later want before a push message may show. It asks at the first start of the component
// and at every fifth start after (the starts are counted in "PremissionCount"), unless the
// permission is already granted; coming back from the system's dialog brings no app-open ad.
// Older levels are left alone: nothing is counted or asked.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class Kelm_NotificationPermission : public engine::Component {
public:
    static constexpr const char* CountKey = "PremissionCount";
    static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";
    static constexpr int FirstAskingLevel = 33;

    static int32_t PremissionCount();
    static void SetPremissionCount(int32_t count);

    void OnStart() override;

    int AndroidVersion() const;
    void RequestNotificationPermission();

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("RequestNotificationPermission", &Kelm_NotificationPermission::RequestNotificationPermission);
    }
};

}  // namespace game
