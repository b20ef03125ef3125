#pragma once
// A full-screen house-ad card whose click opens its address in the browser.

#include <string>

#include "game/services/OfflineAdsFullscreen.h"

namespace game {

class ExternalLinkFullscreen : public OfflineAdsFullscreen {
public:
    std::string ExternalLink;

    void Click() override;

    template <class V>
    static void DescribeFields(V& v) {
        OfflineAdsFullscreen::DescribeFields(v);
        v.Field("ExternalLink", &ExternalLinkFullscreen::ExternalLink);
    }
};

}  // namespace game
