/*
 * Turns the build's CITY_ADS_* macros into the string constants that the ad code reads at run
 * time. They are built during static initialization, so a static initializer in another source
 * file must not count on them being filled yet.
 */
#include "game/services/AdsIds.h"

// The values come from the build (CMakeLists.txt, the CITY_ADS_* cache values).
#ifndef CITY_ADS_BANNER_UNIT
#error "the ad units are build settings: configure with CMake"
#endif

namespace game {

const std::string AdsIds::BannerAdUnitId = CITY_ADS_BANNER_UNIT;
const std::string AdsIds::MRECBannerAdUnitId = CITY_ADS_MREC_UNIT;
const std::string AdsIds::InterstitialAdUnitId = CITY_ADS_INTERSTITIAL_UNIT;
const std::string AdsIds::RewardedAdUnitId = CITY_ADS_REWARDED_UNIT;
const std::string AdsIds::AppOpenAdUnitId_MAX = CITY_ADS_APP_OPEN_UNIT;
const std::string AdsIds::AdmobBannerKey = CITY_ADS_SECOND_BANNER_UNIT;
const std::string AdsIds::SDKKey = CITY_ADS_SDK_KEY;
const std::string AdsIds::TenjinKey = CITY_ADS_ATTRIBUTION_KEY;
const std::string AdsIds::PackageName = CITY_ADS_PACKAGE_NAME;

}  // namespace game
