#pragma once
// The ad units and service keys of this build. They are build settings (CMake's CITY_ADS_*
// cache values), never written in the sources: a build for the local ad network gets the
// local units, a store build its own. An empty unit switches its format off.

#include <string>

namespace game {

class AdsIds {
public:
    static const std::string BannerAdUnitId;
    static const std::string MRECBannerAdUnitId;
    static const std::string InterstitialAdUnitId;
    static const std::string RewardedAdUnitId;
    static const std::string AppOpenAdUnitId_MAX;
    // The second banner network's unit.
    static const std::string AdmobBannerKey;
    // The mediation service's key (read by nothing) and the install-attribution key.
    static const std::string SDKKey;
    static const std::string TenjinKey;
    static const std::string PackageName;
};

}  // namespace game
